/*
 * Adds a tag-expanding step to the base container's layout. New text reaches the view through
 * applyText, still tagged; layoutContents then runs the base pass and refreshDecorations, which
 * applies the tags and compares the result with what was there before.
 */
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"

VXDecorativeTextViewContainer::VXDecorativeTextViewContainer(QWidget* parent)
    : VXTextViewContainer(parent, new VXDecorativeTextView) {}

VXDecorativeTextView* VXDecorativeTextViewContainer::decorativeTextView() const {
    return qobject_cast<VXDecorativeTextView*>(textView());
}

void VXDecorativeTextViewContainer::setStyle(const VXDecorativeTextViewTagStyle& style, const std::string& tag) {
    if (VXDecorativeTextView* view = decorativeTextView()) view->setStyle(style, tag);
}

void VXDecorativeTextViewContainer::setTextContainerInset(const QSizeF& inset) {
    if (VXDecorativeTextView* view = decorativeTextView()) view->setCustomTextContainerInset(inset);
}

void VXDecorativeTextViewContainer::refreshDecorations() {
    VXDecorativeTextView* view = decorativeTextView();
    if (!view) return;
    const AttributedString before = view->attributedString();
    const QSizeF insetBefore = view->textContainerInset();
    view->applyTags();
    // Invalidating queues another layout pass, which comes back here. Doing so only on a change
    // lets the cycle end: once the markers are out, the next pass finds text and inset as they
    // were and stops.
    if (!(view->attributedString() == before) || view->textContainerInset() != insetBefore) invalidateTextSize();
}

void VXDecorativeTextViewContainer::applyText() {
    if (VXDecorativeTextView* view = decorativeTextView()) view->setCachedStringWithTags(std::nullopt);
    VXTextViewContainer::applyText();
}

void VXDecorativeTextViewContainer::layoutContents() {
    VXTextViewContainer::layoutContents();
    refreshDecorations();
}
