#include "VXCocoaPackage/painted/shadow_blur.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VXCocoaPackage/painted/paint_scale.h"

namespace {

// One box pass of `box` pixels along a row or a column of an 8-bit alpha image.
void boxPass(QImage& image, int box, bool horizontal) {
    if (box < 2) return;
    const int width = image.width(), height = image.height();
    const int lines = horizontal ? height : width, count = horizontal ? width : height;
    const int before = box / 2, after = box - before - 1;
    std::vector<int> line(static_cast<std::size_t>(count));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uchar& {
            return horizontal ? image.scanLine(l)[i] : image.scanLine(i)[l];
        };
        for (int i = 0; i < count; ++i) line[std::size_t(i)] = at(i);
        int sum = 0;
        for (int i = -before; i <= after; ++i) sum += (i >= 0 && i < count) ? line[std::size_t(i)] : 0;
        for (int i = 0; i < count; ++i) {
            at(i) = uchar((sum + box / 2) / box);
            const int out = i - before, in = i + after + 1;
            if (out >= 0) sum -= line[std::size_t(out)];
            if (in < count) sum += line[std::size_t(in)];
        }
    }
}

void blurAlpha(QImage& alpha, double sigma) {
    if (!(sigma > 0)) return;
    // Three equal boxes of width w have the variance of a Gaussian of sigma when w^2 = 4 sigma^2 + 1;
    // the width is rounded to an odd one, since an even box moves the image by half a pixel.
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    const int box = 2 * int(std::lround((ideal - 1) / 2)) + 1;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(alpha, box, true);
        boxPass(alpha, box, false);
    }
}

}  // namespace

void paintShadow(QPainter& painter, const QPainterPath& shape, const QPainterPath& clip, const QRectF& area,
                 const QColor& color, double radius, QPointF offset) {
    if (color.alpha() == 0 || shape.isEmpty() || !(area.width() > 0) || !(area.height() > 0)) return;
    if (!std::isfinite(radius) || !std::isfinite(offset.x()) || !std::isfinite(offset.y())) return;
    radius = std::max(radius, 0.0);
    const double scale = paintScale(&painter).value_or(1);
    const QTransform toWidget = painter.transform();
    // The area in the painter's untransformed coordinates, in whole device pixels.
    const QRectF target = toWidget.mapRect(area);
    const QRect pixels(int(std::floor(target.x() * scale)), int(std::floor(target.y() * scale)),
                       int(std::ceil(target.width() * scale)) + 1, int(std::ceil(target.height() * scale)) + 1);
    // A margin so that shape parts just outside the area still blur into it.
    const int margin = int(std::ceil(2 * radius * scale)) + 1;
    const QRect canvas = pixels.adjusted(-margin, -margin, margin, margin);

    QImage alpha(canvas.size(), QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter shapePainter(&alpha);
        shapePainter.setRenderHint(QPainter::Antialiasing);
        shapePainter.setTransform(toWidget * QTransform::fromScale(scale, scale) *
                                  QTransform::fromTranslate(-canvas.x(), -canvas.y()));
        shapePainter.fillPath(shape.translated(offset), Qt::black);
    }
    blurAlpha(alpha, radius / 2 * scale);

    QImage shadow(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    {
        QPainter tint(&shadow);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, alpha);
    }
    shadow.setDevicePixelRatio(scale);

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.resetTransform();
    painter.drawImage(QPointF(canvas.x() / scale, canvas.y() / scale), shadow);
    painter.restore();
}
