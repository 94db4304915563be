#include "VXCocoaPackage/painted/blur.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>

#include <algorithm>
#include <cmath>

QImage blurredImage(const QImage& image, double radius) {
    if (image.isNull() || radius <= 1) return image;
    // Worked in device pixels: a picture of a ratio 2 window drawn at its logical size would fill
    // a quarter of it.
    const double ratio = image.devicePixelRatio();
    QImage plain = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    plain.setDevicePixelRatio(1);
    const double pixels = radius * ratio;
    // The blur fades into the transparency around its source, so the source gets a margin of
    // itself stretched (close to its own edge colours) and the margin is cut off afterwards.
    const int margin = static_cast<int>(std::ceil(pixels * 2));
    QImage padded(plain.width() + 2 * margin, plain.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&padded);
        painter.drawImage(padded.rect(), plain);
        painter.drawImage(margin, margin, plain);
    }
    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(padded));
    auto* blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(pixels);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    scene.addItem(item);
    QImage soft(plain.size(), QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
        QPainter painter(&soft);
        scene.render(&painter, QRectF(soft.rect()), QRectF(QPointF(margin, margin), QSizeF(plain.size())));
    }
    soft.setDevicePixelRatio(ratio);
    return soft;
}

namespace {

bool isLeftOut(const QWidget* widget, const std::vector<const QWidget*>& leaveOut) {
    return std::find(leaveOut.begin(), leaveOut.end(), widget) != leaveOut.end();
}

// Paints `widget` (without its children), then its children bottom to top, each at its place in
// `top`'s coordinates less `origin`; stops at `below`. True once `below` was reached.
bool paintStack(QPainter& painter, QWidget& top, QWidget& widget, QPoint origin, const QRect& area,
                const QWidget* below, const std::vector<const QWidget*>& leaveOut) {
    const QPoint at = widget.mapTo(&top, QPoint()) - origin;
    const QRegion own = QRegion(area.translated(-widget.mapTo(&top, QPoint()))) & QRegion(widget.rect());
    // Only the window fills its background unasked: the others paint theirs when they fill it.
    const QWidget::RenderFlags flags = &widget == &top ? QWidget::DrawWindowBackground : QWidget::RenderFlags();
    if (!own.isEmpty()) widget.render(&painter, at + own.boundingRect().topLeft(), own, flags);
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden() || isLeftOut(child, leaveOut)) continue;
        if (child == below) return true;
        if (below && child->isAncestorOf(below)) {
            if (paintStack(painter, top, *child, origin, area, below, leaveOut)) return true;
            continue;
        }
        if (leaveOut.empty() || std::none_of(leaveOut.begin(), leaveOut.end(),
                                             [&](const QWidget* out) { return child->isAncestorOf(out); })) {
            const QPoint childAt = child->mapTo(&top, QPoint());
            const QRegion part = QRegion(area.translated(-childAt)) & QRegion(child->rect());
            if (!part.isEmpty())
                child->render(&painter, childAt - origin + part.boundingRect().topLeft(), part,
                              QWidget::DrawChildren);
        } else if (paintStack(painter, top, *child, origin, area, below, leaveOut)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QImage pictureOfWindow(QWidget& window, QRect area, const QWidget* below, const std::vector<const QWidget*>& leaveOut) {
    area &= window.rect();
    if (area.isEmpty()) return {};
    const double ratio = window.devicePixelRatioF();
    QImage picture((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintStack(painter, window, window, area.topLeft(), area, below, leaveOut);
    painter.end();
    return picture;
}
