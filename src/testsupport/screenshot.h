#pragma once

// Tests only: the one naming of the pictures of windows and controls that tests write for people
// to look at, in build/screenshots.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "foundation/appearance.h"

// The looks every screenshot is written in, each with the suffix that ends its file name.
struct ScreenshotLook {
    Appearance appearance;
    const char* suffix;
};
inline constexpr ScreenshotLook kScreenshotLooks[] = {{Appearance::light, ""}, {Appearance::dark, "-dark"}};

// Saves `image` as build/screenshots/NAME SUFFIX.png, or NAME SUFFIX@2x.png when it has two device
// pixels per logical pixel; NAME may start with a sub-folder, which is made.
inline bool saveScreenshot(const QImage& image, const QString& name, const char* suffix = "") {
    const QString path = QStringLiteral(ORDWELL_SCREENSHOT_DIR "/") + name + QString::fromUtf8(suffix) +
                         (image.devicePixelRatio() == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path);
}
