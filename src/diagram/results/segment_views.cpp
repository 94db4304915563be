/*
 * Paints the plate, pills and backdrop of the switch by hand. The two pill classes differ only in
 * the colours they pass to their shared base, which fills one rounded path and strokes it when it
 * was given a border. The backdrop paints its own shape and leaves the shadow to a graphics effect
 * set up once in its constructor.
 */
#include "diagram/results/segment_views.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "design_tokens/figma_color.h"

SegmentControllerBackgroundView::SegmentControllerBackgroundView(QWidget* parent) : ColoredView(parent) {
    setBorderWidth(1);
    setCornerRadius(18);
    setBorderColor(FigmaColor::varIconDropdownIconSwitcherStroke.color());
    setBackgroundColor(FigmaColor::varIconDropdownIconSwitcherBgMain.color());
}

SegmentPillView::SegmentPillView(QWidget* parent, Color fill, std::optional<Color> border)
    : QWidget(parent), fill_(fill), border_(border) {
    // Clicks and hovers go through to the widget beneath, so a pill lying over a segment doesn't
    // take its input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SegmentPillView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border lies inside the bounds, as a layer's does.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    // A pen of width 1 reaches 0.5 to each side of the path. On a pill 100 wide the path runs from
    // 0.5 to 99.5 and the stroke covers 0 to 100, with an outer radius of 15.
    path.addRoundedRect(bounds, kCornerRadius - 0.5, kCornerRadius - 0.5);
    painter.fillPath(path, fill_.qColor());
    if (border_) {
        painter.setPen(QPen(border_->qColor(), 1));
        painter.drawPath(path);
    }
}

SelectedSegmentView::SelectedSegmentView(QWidget* parent)
    : SegmentPillView(parent, FigmaColor::varIconDropdownIconSwitcherBgSelect.color(),
                      FigmaColor::varIconDropdownIconSwitcherStrokeSelect.color()) {}

SegmentHoverEffectView::SegmentHoverEffectView(QWidget* parent)
    : SegmentPillView(parent, FigmaColor::varIconDropdownIconSwitcherBgHover.color(), std::nullopt) {}

TopbarViewWithShadow::TopbarViewWithShadow(QWidget* parent) : QWidget(parent) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    // The offset's height counts upwards where the look was drawn: -2 there is 2 down here.
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(11.3);
    shadow->setColor(FigmaColor::varIconDropdownIconSwitcherShadow1.color().qColor());
    // The widget takes ownership of the effect, which derives the shadow from what the widget
    // paints.
    setGraphicsEffect(shadow);
}

void TopbarViewWithShadow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // Each fill lies over the one before, so the order shows wherever a colour is translucent.
    for (const FigmaColor token : {FigmaColor::varTokenGlobal9, FigmaColor::varContentsBg, FigmaColor::varHeaderBg})
        painter.fillPath(path, token.color().qColor());
}
