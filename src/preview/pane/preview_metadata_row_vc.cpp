/*
 * Lays out one name, status and value row and fits the value's text to the width it gets.
 * configure() stores the type, the line limit and the full text, and showValue() derives from them
 * what the field displays, again on every resize. A path is wrapped and cut by measured height,
 * while other values are elided to one line by width. A click lifts the line limit and runs the
 * same fitting again. value_ stays whole throughout, so a text already cut is never the source of
 * the next fit.
 */
#include "preview/pane/preview_metadata_row_vc.h"

#include <QFontMetricsF>
#include <QHBoxLayout>

#include <cmath>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/appearance_follower.h"
#include "design_tokens/figma_color.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/figma_text_style.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

// Both have to be raw values that FigmaColor knows, since styled() dereferences the result of
// fromRaw().
constexpr FigmaColor::RawValue kLabelColor = 1064;
constexpr FigmaColor::RawValue kValueColor = 1066;

AttributedString styled(const std::string& text, FigmaTextStyle style, FigmaColor::RawValue color,
                        Alignment alignment, LineBreak lineBreak) {
    const auto bridge =
        TextStyleApplierGenerator::makeStyledTextBridge(style, *FigmaColor::fromRaw(color), alignment, lineBreak);
    return bridge->attributedString(StyledTextBridge::prepareString(text));
}

// The value field is a plain label: the style's font, kern and colour go onto the widget and
// the text stays plain, so a name such as "<b>" shows as written.
void applyValueStyle(ClickableTextField& field, FigmaTextStyle style) {
    const AppTextStyleData& data = style.textStyleData();
    QFont font = data.font().qFont();
    if (data.kern) font.setLetterSpacing(QFont::AbsoluteSpacing, *data.kern);
    field.setFont(font);
    const Color value = FigmaColor::color(kValueColor);
    setAppearancePalette(field, {{QPalette::WindowText, value}, {QPalette::Text, value}});
}

// The style's own line height wins; the font's metrics stand in only for a style that sets none.
double lineHeight(FigmaTextStyle style) {
    const AppTextStyleData& data = style.textStyleData();
    return data.lineHeight.value_or(QFontMetricsF(data.font().qFont()).height());
}

}  // namespace

PreviewMetadataRowVC::PreviewMetadataRowVC(QWidget* parent)
    : QWidget(parent),
      nameField_(new AttributedLabel(this)),
      valueField_(new ClickableTextField(this)),
      statusField_(new AttributedLabel(this)),
      layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(4);
    layout_->addWidget(nameField_, 0, Qt::AlignTop);
    layout_->addWidget(statusField_, 0, Qt::AlignTop);
    layout_->addWidget(valueField_, 1);
    nameField_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    statusField_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    valueField_->setTextFormat(Qt::PlainText);
    // Ignored keeps a long value from asking for its full width: the field takes what the other
    // two fields leave, and the text is fitted to that.
    valueField_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusField_->hide();

    setAccessibilityIdentifier(nameField_, std::string(UIAccessibilityID::previewMetadataRowNameLabel));
    setAccessibilityIdentifier(valueField_, std::string(UIAccessibilityID::previewMetadataRowValueLabel));
    setAccessibilityIdentifier(statusField_, std::string(UIAccessibilityID::previewMetadataRowStatusLabel));
}

void PreviewMetadataRowVC::configure(PreviewMetadataType type, const std::string& value,
                                     const std::optional<std::string>& status) {
    // The type and the line limit are set before anything is measured, because applyLineLimit()
    // and showValue() read both.
    type_ = type;
    const bool isPath = type == PreviewMetadataType::path;
    if (isPath) {
        valueField_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        valueField_->setWordWrap(true);
        valueField_->setClickDelegate(this);
        maximumLines_ = kPathMaximumLines;
    } else {
        maximumLines_ = 1;
    }
    setStatus(status);

    nameField_->setAttributedString(styled(previewMetadataLabel(type), FigmaTextStyle::footnote3, kLabelColor,
                                           Alignment::left, LineBreak::byTruncatingTail));

    const FigmaTextStyle valueStyle = isPath ? FigmaTextStyle::footnote2 : FigmaTextStyle::callout;
    applyValueStyle(*valueField_, valueStyle);
    valueField_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The length is passed along, so the text does not end at an embedded zero byte; bytes that
    // are not valid UTF-8 become replacement characters.
    value_ = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    // A path may be cut on screen, so its tooltip carries the whole of it. Other types clear the
    // tooltip, as the row may have held a path before.
    valueField_->setToolTip(isPath ? value_ : QString());
    valueTop_ = isPath ? 1 : -1;
    valueField_->setContentsMargins(0, isPath ? 1 : 0, 0, 0);
    applyLineLimit();
    // This fills the field for the one-line types; for a path applyLineLimit() has already done
    // so. The font must be set by now, since eliding measures with it.
    showValue();
}

void PreviewMetadataRowVC::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showValue();
}

void PreviewMetadataRowVC::showValue() {
    if (type_ == PreviewMetadataType::path) {
        valueField_->setText(value_);
        // As many lines as the path needs at this width, up to the limit.
        const int width = std::max(valueField_->width(), 1);
        const double needed = valueField_->heightForWidth(width);
        const double line = lineHeight(FigmaTextStyle::footnote2);
        const double shown = maximumLines_ > 0 ? std::min(needed, line * maximumLines_) : needed;
        const int height = std::max(static_cast<int>(std::ceil(shown)) + 1, 18);
        // A path longer than its lines ends in an ellipsis on the last one, not in half a line.
        if (needed > shown + 1) {
            // Binary search for the longest prefix that fits with its ellipsis. fits only moves to
            // lengths that measured short enough, over to lengths that were too tall, and the loop
            // ends when they are neighbours. For 100 characters it tries 50 first, then 75 if that
            // fitted or 25 if not.
            qsizetype fits = 0, over = value_.size();
            while (over - fits > 1) {
                const qsizetype mid = (fits + over) / 2;
                valueField_->setText(value_.left(mid) + QChar(0x2026));
                (valueField_->heightForWidth(width) <= shown + 1 ? fits : over) = mid;
            }
            // The last length tried may have been too tall, so the text is set once more from
            // fits.
            valueField_->setText(value_.left(fits) + QChar(0x2026));
        }
        // A new minimum height can resize the row and bring control back here through
        // resizeEvent(); acting only on a change lets that settle.
        if (minimumHeight() != height) {
            setMinimumHeight(height);
            updateGeometry();
        }
        return;
    }
    // Before the first layout there may be no width to elide to, so the whole value is set and a
    // later resize cuts it.
    const int width = valueField_->contentsRect().width();
    valueField_->setText(width > 0 ? valueField_->fontMetrics().elidedText(value_, Qt::ElideRight, width) : value_);
}

void PreviewMetadataRowVC::setStatus(const std::optional<std::string>& status) {
    if (status) {
        statusField_->setAttributedString(styled("(" + *status + ")", FigmaTextStyle::footnote3, kValueColor,
                                                 Alignment::left, LineBreak::byTruncatingTail));
        statusField_->show();
        statusTrailingActive_ = true;
    } else {
        statusField_->hide();
        statusTrailingActive_ = false;
    }
}

void PreviewMetadataRowVC::clickableTextFieldClicked(ClickableTextField* field) {
    if (field != valueField_) return;
    // Nothing here restores the limit; the next configure() does.
    maximumLines_ = 0;
    applyLineLimit();
}

void PreviewMetadataRowVC::applyLineLimit() {
    const bool isPath = type_ == PreviewMetadataType::path;
    const double line = lineHeight(isPath ? FigmaTextStyle::footnote2 : FigmaTextStyle::callout);
    if (!isPath) {
        // One line, cut at the end by the label's width.
        valueField_->setWordWrap(false);
        valueField_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else if (maximumLines_ > 0) {
        // Uses the same rounding as the minimum height in showValue(): three lines of 16.5 make
        // 49.5, rounded up to 50, plus 1.
        valueField_->setMaximumHeight(static_cast<int>(std::ceil(line * maximumLines_)) + 1);
    } else {
        valueField_->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    if (isPath) showValue();
    updateGeometry();
}

QSize PreviewMetadataRowVC::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    return {hint.width(), std::max(hint.height(), 18)};
}
