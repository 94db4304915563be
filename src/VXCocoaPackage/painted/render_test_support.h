#pragma once

// Tests only: colours for sample sheets, a widget and its children as painted into an image, and
// the sheet the screenshot tests lay their samples out on.

#include <QColor>
#include <QImage>
#include <QLabel>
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

// The sample sheets' window and caption colours.
inline const Color kSampleWindow = lightDarkColor(0xF4F5F7, 0x1E1F22);
inline const Color kSampleMuted = lightDarkColor(0x6B6F78, 0x9A9EA8);

// A sheet of samples on the window colour, with small muted captions.
struct SampleSheet {
    QWidget root;

    void caption(const char* text, int x, int y, int width,
                 Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop) {
        auto* label = new QLabel(text, &root);
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kSampleMuted.qColor());
        label->setPalette(palette);
        label->setGeometry(x, y, width, 16);
        label->setAlignment(alignment);
    }

    QImage render(double ratio) { return renderAt(root, ratio, kSampleWindow.qColor()); }
};
