/*
 * Paints the menu's shadow into the margin around it and passes a close on to the owner. Nothing
 * is painted until setShadow() turns the shadow on, stores the radius and asks for a repaint.
 */
#include "VXCommonCocoaControls/context_menu/vx_context_menu_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPainterPath>

#include "VXCocoaPackage/painted/shadow_blur.h"

namespace {

// The inset of the shadow's shape: only the shadow shows around the menu.
constexpr double kShadowShapeInset = 2;
constexpr double kShadowBlur = 10;
const QColor kShadowColor = QColor::fromRgbF(0, 0, 0, 0.28F);

}  // namespace

VXContextMenuWindow::VXContextMenuWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void VXContextMenuWindow::setShadow(bool shadow, double cornerRadius) {
    hasShadow_ = shadow;
    cornerRadius_ = cornerRadius;
    update();
}

void VXContextMenuWindow::paintEvent(QPaintEvent*) {
    if (!hasShadow_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // In a 228 by 118 window the menu is 200 by 90 at (14, 14), and this shape 196 by 86 at (16,
    // 16).
    const QRectF shape = QRectF(menuRect()).adjusted(kShadowShapeInset, kShadowShapeInset, -kShadowShapeInset,
                                                     -kShadowShapeInset);
    if (shape.isEmpty()) return;
    QPainterPath path;
    path.addRoundedRect(shape, cornerRadius_, cornerRadius_);
    // The window's area without the shape, so that no shadow is painted under the menu's middle.
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    // Down by 3 on screen.
    paintShadow(painter, path, outside.subtracted(path), QRectF(rect()), kShadowColor, kShadowBlur, QPointF(0, 3));
}

void VXContextMenuWindow::closeEvent(QCloseEvent* event) {
    // Empty once the controller has taken its callback off.
    if (onClose_) onClose_();
    event->accept();
}
