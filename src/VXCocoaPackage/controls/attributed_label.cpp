/*
 * Shows attributed text by building a fresh AttributedTextLayout for each measurement and each
 * paint, so no layout is cached that could go stale. All of them start from laidOutText(), the
 * label's font and its layout direction; only the width differs, unbounded for the size hint and
 * given for the rest. Both setters therefore need no more than updateGeometry() for the new size
 * and update() for the new pixels.
 */
#include "VXCocoaPackage/controls/attributed_label.h"

#include <QPainter>

#include <cmath>

#include "VXCocoaPackage/painted/shadow_blur.h"
#include "foundation/text/attributed_text_layout.h"

AttributedLabel::AttributedLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AttributedLabel::setAttributedString(AttributedString text) {
    text_ = std::move(text);
    updateGeometry();
    update();
}

void AttributedLabel::setLineBreakMode(std::optional<ParagraphStyle::LineBreakMode> mode) {
    lineBreakMode_ = mode;
    updateGeometry();
    update();
}

// Loops over the runs of text_ while changing a copy, so the runs being walked stay as they were.
// Each run keeps its own paragraph style, or gets the default one, with just the line break mode
// replaced; alignment and line heights survive.
AttributedString AttributedLabel::laidOutText() const {
    if (!lineBreakMode_) return text_;
    AttributedString text = text_;
    for (const AttributedString::Run& run : text_.runs()) {
        TextAttributes mode;
        mode.paragraphStyle = run.attributes.paragraphStyle.value_or(ParagraphStyle::defaultParagraphStyle());
        mode.paragraphStyle->lineBreakMode = *lineBreakMode_;
        text.addAttributes(mode, run.start, run.length);
    }
    return text;
}

QSize AttributedLabel::sizeHint() const {
    const QSizeF size = AttributedTextLayout(laidOutText(), AttributedTextLayout::unbounded, font(), layoutDirection()).size();
    // Rounded up because a truncated 40.2 would give 40, narrower than the text, which could then
    // wrap or be elided.
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

QSize AttributedLabel::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

int AttributedLabel::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(AttributedTextLayout(laidOutText(), width, font(), layoutDirection()).size().height()));
}

QString AttributedLabel::shownText() const {
    return AttributedTextLayout(laidOutText(), width(), font(), layoutDirection()).shownText();
}

void AttributedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    const AttributedTextLayout layout(laidOutText(), width(), font(), layoutDirection());
    const QRectF area(QPointF(0, 0), QSizeF(size()));
    QPainterPath everywhere;
    everywhere.addRect(area);
    for (const auto& [shadow, shape] : layout.shadowShapes(QPointF(0, 0))) {
        // Shadow offsets are y-up while this painter is y-down, hence the negated y: (6, -6) is
        // painted 6 right and 6 down. Shadows come before the text so that they stay behind it.
        paintShadow(painter, shape, everywhere, area, shadow.color.qColor(), shadow.blurRadius,
                    QPointF(shadow.offset.x(), -shadow.offset.y()));
    }
    layout.draw(painter, QPointF(0, 0));
}
