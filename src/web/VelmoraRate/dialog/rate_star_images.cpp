/*
 * Paints a star on a transparent pixmap, in gold or silver. The outline is computed from the
 * requested side, so the shape keeps its proportions at any size; the name selects only the
 * colours of the gradient and the border.
 */
#include "web/VelmoraRate/dialog/rate_star_images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A five-pointed star filling a square of the given side, points up.
QPainterPath starPath(qreal side) {
    const qreal outer = side * 0.48;
    const qreal inner = outer * 0.45;
    // The centre sits a little low because the bottom tips reach less far than the top one. At
    // side 36 the outer radius is 17.28 and the centre's y is 19.08, which leaves 1.8 above the
    // star and about 2.9 below.
    const QPointF centre(side / 2, side / 2 + side * 0.03);
    QPainterPath path;
    // Ten corners, 36 degrees apart, starting straight up at -90 degrees: even ones are tips, odd
    // ones the notches between them.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

QPixmap RateStarImages::image(const QString& name, int side, qreal devicePixelRatio) {
    const bool gold = name == kGold;
    // Allocated in device pixels, 72 by 72 for side 36 at ratio 2. Setting the ratio before the
    // painter is made lets all drawing below use logical units from 0 to side.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, so it has to be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = starPath(side);
    QLinearGradient fill(0, 0, 0, side);
    fill.setColorAt(0, gold ? QColor(0xFF, 0xD8, 0x4D) : QColor(0xE6, 0xE8, 0xEC));
    fill.setColorAt(1, gold ? QColor(0xF2, 0xA1, 0x00) : QColor(0xB8, 0xBE, 0xC6));
    painter.setBrush(fill);
    painter.setPen(QPen(gold ? QColor(0xC2, 0x7C, 0x00) : QColor(0x8E, 0x96, 0xA0), side / 24.0, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    return pixmap;
}
