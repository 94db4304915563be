/*
 * Only hands a new NSUnsmoothableTextView to the base container and adds no behaviour itself.
 */
#include "VXCommonCocoaControls/text_views/vx_unsmoothable_text_view_container.h"

#include "VXCommonCocoaControls/text_views/ns_unsmoothable_text_view.h"

VXUnsmoothableTextViewContainer::VXUnsmoothableTextViewContainer(QWidget* parent)
    : VXTextViewContainer(parent, new NSUnsmoothableTextView) {}
