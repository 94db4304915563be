#pragma once

// Tests only: colours for sample sheets, and a widget and its children as painted into an image.

#include <QColor>
#include <QImage>
#include <QWidget>

#include "foundation/color.h"

// A colour from two 0xRRGGBB values, one for the light look and one for the dark.
inline Color lightDarkColor(int light, int dark) {
    auto parts = [](int v) {
        return Color::Components{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, 1};
    };
    return Color(parts(light), parts(dark));
}

// The widget and its children painted into an image of `ratio` device pixels per logical pixel,
// over `background`.
inline QImage renderAt(QWidget& widget, double ratio, const QColor& background = Qt::transparent) {
    QImage image(QSize(int(widget.width() * ratio), int(widget.height() * ratio)), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
