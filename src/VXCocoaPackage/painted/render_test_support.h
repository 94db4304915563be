#pragma once

// Tests only: a widget and its children as painted into an image of `ratio` device pixels per
// logical pixel, over `background`.

#include <QColor>
#include <QImage>
#include <QWidget>

inline QImage renderAt(QWidget& widget, double ratio, const QColor& background = Qt::transparent) {
    QImage image(QSize(int(widget.width() * ratio), int(widget.height() * ratio)), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
