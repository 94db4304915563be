/*
 * Paints the popup chrome in layers: background, header band, gradient border, solid border, all
 * under one rounded clip. The setters change stored values and request a repaint, and paintEvent
 * reads them afresh. The solid border width is also adjusted to the screen, both when it is set
 * and when the view is shown or changes screens.
 */
#include "VXCocoaPackage/drawing/popup_window_main_view.h"

#include <QEvent>

#include <cmath>

#include "VXCocoaPackage/drawing/orx_drawer.h"
#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/painted/graphics_context.h"
#include "VXCocoaPackage/painted/outline_path.h"
#include "VXCocoaPackage/painted/paint_scale.h"
#include "design_tokens/figma_color.h"

// borderColor_ copies solidBorder_, so it has to stay declared after it.
PopupWindowMainView::PopupWindowMainView(QWidget* parent)
    : NSViewWindowDraggable(parent),
      headerHeight_(ORXUIConstants::popupHeaderHeight),
      headerColor_(FigmaColor::varPopupsHeader.color()),
      backgroundColor_(FigmaColor::varPopupsBackground.color()),
      cornerRadius_(ORXUIConstants::popupCornerRadius),
      solidBorder_(FigmaColor::varPopupsStroke.color()),
      borderColor_(solidBorder_) {}

void PopupWindowMainView::setHeaderHeight(double height) {
    headerHeight_ = height;
    update();
}

void PopupWindowMainView::setDrawHeader(bool draw) {
    drawHeader_ = draw;
    update();
}

void PopupWindowMainView::setHeaderColor(const Color& color) {
    headerColor_ = color;
    update();
}

void PopupWindowMainView::setBackgroundColor(const Color& color) {
    backgroundColor_ = color;
    update();
}

void PopupWindowMainView::setDrawPopupBackground(bool draw) {
    drawPopupBackground_ = draw;
    update();
}

void PopupWindowMainView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void PopupWindowMainView::setGradientBorderConfig(std::optional<PopupGradientBorderConfig> config) {
    gradientBorderConfig_ = std::move(config);
    update();
}

void PopupWindowMainView::setSolidBorder(std::optional<Color> color) {
    solidBorder_ = std::move(color);
    // Given none, solidBorder() reports none while borderColor_ stays, so nothing visible changes
    // and no repaint is needed.
    if (solidBorder_) {
        borderColor_ = solidBorder_;
        update();
    }
}

void PopupWindowMainView::setSolidBorderWidth(double width) {
    // This check also ends the recursion with adjustBorderWidthToScreen, which calls back here. On
    // a ratio 1 screen, 0.5 is stored, then raised to 1; the next pass asks for 1 again and
    // returns.
    if (width == solidBorderWidth_) return;
    solidBorderWidth_ = width;
    update();
    adjustBorderWidthToScreen();
}

std::optional<double> PopupWindowMainView::screenScale() const { return widgetScale(this); }

void PopupWindowMainView::adjustBorderWidthToScreen() {
    const std::optional<double> scale = screenScale();
    const bool dense = !scale || *scale > 1;
    if (!dense) setSolidBorderWidth(std::ceil(solidBorderWidth_));
}

bool PopupWindowMainView::event(QEvent* event) {
    const bool handled = NSViewWindowDraggable::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) adjustBorderWidthToScreen();
    return handled;
}

void PopupWindowMainView::paintEvent(QPaintEvent*) {
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty()) return;
    ViewPaint paint(this);
    QPainter& painter = paint.painter();
    const QPainterPath outline = outlinePath(bounds, cornerRadius_);
    painter.setClipPath(outline);

    painter.fillRect(bounds, backgroundColor_.qColor());
    if (drawHeader_) {
        // y runs upwards here, so the band hangs from the high edge: in a view 300 tall with a 40
        // header it covers y 260 to 300. Line width 0 means no stroke and no inset, leaving the
        // band at full width.
        const QRectF band(0, bounds.height() - headerHeight_, bounds.width(), headerHeight_);
        ORXDrawer::drawRoundedTopShape(painter, Color(), headerColor_, Color(), band, 0, {}, cornerRadius_);
    }
    if (gradientBorderConfig_) {
        ORXDrawer::drawGradientBorder(painter, gradientBorderConfig_->firstColor, gradientBorderConfig_->secondColor,
                                      bounds, gradientBorderConfig_->lineWidth, cornerRadius_);
    }
    if (borderColor_ && solidBorderWidth_ > 0) {
        // The ring is filled, not stroked: the clip would cut away the outer half of a stroke
        // centred on the outline.
        painter.fillPath(ringPath(bounds, solidBorderWidth_, cornerRadius_), borderColor_->qColor());
    }
}
