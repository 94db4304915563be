/*
 * Measures a text by refilling one shared document, laying it out at the given width and reading
 * back the used rectangle. Both entry points end in sizeOfText, which sets font, contents and
 * width anew each time.
 */
#include "VXCommonCocoaControls/text_views/vx_text_view_container_size_calculator.h"

#include <cmath>

#include "VXCocoaPackage/controls/text_view.h"
#include "foundation/text/attributed_document.h"

namespace {

// Qt lays lines out in 26.6 fixed point: wider than this is no width at all.
constexpr double kWidestLayout = 8'000'000;

}  // namespace

VXTextViewContainerSizeCalculator::VXTextViewContainerSizeCalculator() {
    document_.setUndoRedoEnabled(false);
    // Qt's default margin would take room from the lines, so text would wrap before the width
    // asked for.
    document_.setDocumentMargin(0);
}

QSizeF VXTextViewContainerSizeCalculator::sizeOfTextInTextView(const VXTextView& textView, double width) {
    return sizeOfText(textView.attributedString(), width, textView.textContainerInset().height(), textView.font());
}

QSizeF VXTextViewContainerSizeCalculator::sizeOfText(const AttributedString& text, double width, double insetHeight,
                                                     const QFont& fallbackFont) {
    ++measurementCount_;
    document_.setDefaultFont(fallbackFont);
    fillDocument(document_, text);
    // NaN and infinity count as unlimited too; -1 is QTextDocument's value for no wrapping.
    const bool unlimited = !std::isfinite(width) || width > kWidestLayout;
    document_.setTextWidth(unlimited ? -1 : std::max(0.0, width));
    const QRectF used = documentUsedRect(document_);
    // Rounded after adding the insets: height 30.5 with inset 5.25 gives 41.
    return QSizeF(std::ceil(used.width()), std::ceil(used.height() + 2 * insetHeight));
}
