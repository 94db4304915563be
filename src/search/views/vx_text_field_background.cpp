/*
 * Paints a rounded outline over an optional fill, from fields that are read afresh at each paint;
 * setOpacity alone among the setters asks for the repaint itself.
 */
#include "search/views/vx_text_field_background.h"

#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"

VXTextFieldBackground::VXTextFieldBackground(QWidget* parent)
    : QWidget(parent),
      borderColor_(FigmaColor::varHeaderSearchStroke.color()),
      bgColor_(FigmaColor::varHeaderSearchBgHover.color()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VXTextFieldBackground::setOpacity(double opacity) {
    if (opacity_ == opacity) return;
    opacity_ = opacity;
    update();
}

void VXTextFieldBackground::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_);
    QPainterPath shape;
    shape.addRoundedRect(borderRect(QSizeF(size()), borderWidth_), cornerRadius_, cornerRadius_);
    if (fillBackground_) painter.fillPath(shape, bgColor_.qColor());
    // Stroked after the fill, which would otherwise cover the line's inner half. The width test
    // matters because a QPen of width 0 still draws a one-pixel line.
    if (borderWidth_ > 0) painter.strokePath(shape, QPen(borderColor_.qColor(), borderWidth_));
}
