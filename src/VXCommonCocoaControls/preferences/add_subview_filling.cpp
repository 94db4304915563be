/*
 * Both forms end in addPinnedSubview(); the one without attributes names height, width, left and
 * top, which fix all four edges.
 */
#include "VXCommonCocoaControls/preferences/add_subview_filling.h"

#include "VXCommonCocoaControls/base/pinned_subview.h"

void addSubviewFilling(QWidget* view, QWidget* subview) {
    addSubviewFilling(view, subview,
                      {LayoutAttribute::height, LayoutAttribute::width, LayoutAttribute::left, LayoutAttribute::top});
}

void addSubviewFilling(QWidget* view, QWidget* subview, const std::set<LayoutAttribute>& attributes) {
    addPinnedSubview(view, subview, attributes);
}
