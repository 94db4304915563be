#pragma once

// Shadows of the chart whose shape is a disc (the view's and the root disc's). A disc's blur
// depends on the distance from its centre alone, so the image is made from one profile of that
// distance (the blur of paintShadow(), without blurring an image: a scan's first frame and every
// change of the ring count need a new one). Each caller's image is kept and made again only when
// the radius, blur, colour, offset or pixel ratio change. Main thread only.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

class DiscShadow {
public:
    // Paints the shadow of the disc of `radius` around `centre` (the painter's coordinates, the
    // offset too), outside the disc only.
    void paint(QPainter& painter, QPointF centre, double radius, const QColor& color, double blur, QPointF offset);
    // How often the image was made (for tests).
    int renders() const { return renders_; }

private:
    void render(double radius, const QColor& color, double blur, QPointF offset, double half, qreal ratio);

    QImage image_;
    double radius_ = -1, blur_ = -1;
    QColor color_;
    QPointF offset_;
    qreal ratio_ = 0;
    int renders_ = 0;
};

// The shadow of a stroked outline (hover and selection), painted each time.
void paintStrokeShadow(QPainter& painter, const QPainterPath& outline, double lineWidth, const QColor& color,
                       double blur);
