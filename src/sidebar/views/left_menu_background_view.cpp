/*
 * Paints a rounded panel in one of two looks and casts its shadow through a graphics effect. The
 * fills are looked up at each paint, but the shadow's colour is copied into the effect, so the
 * effect is rebuilt when the look, the palette or the style changes.
 */
#include "sidebar/views/left_menu_background_view.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

std::vector<FigmaColor> LeftMenuBackgroundView::fills(bool collapsed) {
    if (collapsed) return {FigmaColor::varTokenGlobal9, FigmaColor::varContentsBg, FigmaColor::varHeaderBg};
    return {FigmaColor::leftsidebarBg1Gradientcomponent0};
}

LeftMenuBackgroundView::Shadow LeftMenuBackgroundView::shadow(bool collapsed) {
    QColor color;
    if (collapsed) {
        color = FigmaColor::varIconDropdownIconOpenShadow1.color().qColor();
        // Replaces the token's own alpha; a quarter of 255 comes out as 64.
        color.setAlphaF(0.25F);
    } else {
        color = FigmaColor::varIconDropdownIconOpen2Shadow1.color().qColor();
    }
    return {5.9, QPointF(2, 2), color};
}

LeftMenuBackgroundView::LeftMenuBackgroundView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    updateShadow();
}

void LeftMenuBackgroundView::setIsCollapsed(bool collapsed) {
    isCollapsed_ = collapsed;
    update();
    updateShadow();
}

void LeftMenuBackgroundView::updateShadow() {
    shadow_ = shadow(isCollapsed_);
    auto* effect = new QGraphicsDropShadowEffect(this);
    effect->setBlurRadius(shadow_.blurRadius);
    effect->setOffset(shadow_.offset);
    effect->setColor(shadow_.color);
    setGraphicsEffect(effect);  // replaces (and deletes) the previous shadow
}

bool LeftMenuBackgroundView::event(QEvent* event) {
    // The base class goes first, so the shadow's colour is looked up after the widget has taken in
    // the change.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) updateShadow();
    return handled;
}

void LeftMenuBackgroundView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // Later fills are blended over earlier ones, so their order shows wherever a colour is
    // translucent.
    for (const FigmaColor fill : fills(isCollapsed_)) painter.fillPath(path, fill.color().qColor());
}
