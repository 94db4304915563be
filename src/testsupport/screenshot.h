#pragma once

// Tests only: the one naming of the pictures of windows and controls that tests write for people
// to look at, in build/screenshots.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "foundation/appearance.h"
#include "platform/appearance_service.h"

// The looks every screenshot is written in, each with the suffix that ends its file name.
struct ScreenshotLook {
    Appearance appearance;
    const char* suffix;
};
inline constexpr ScreenshotLook kScreenshotLooks[] = {{Appearance::light, ""}, {Appearance::dark, "-dark"}};

// A look as a user who chose it has it, for its lifetime: colours resolve under it on this thread,
// and the program follows it too (palettes, widgets that follow the look), as when the user picks it.
class ScopedScreenshotLook {
public:
    explicit ScopedScreenshotLook(Appearance look)
        : current_(look), previous_(platform::AppearanceService::shared().forcedMode()) {
        platform::AppearanceService::shared().setForcedMode(look == Appearance::dark ? platform::AppearanceMode::dark
                                                                                     : platform::AppearanceMode::light);
    }
    ~ScopedScreenshotLook() { platform::AppearanceService::shared().setForcedMode(previous_); }
    ScopedScreenshotLook(const ScopedScreenshotLook&) = delete;
    ScopedScreenshotLook& operator=(const ScopedScreenshotLook&) = delete;

private:
    ScopedCurrentAppearance current_;
    platform::AppearanceMode previous_;
};

// Saves `image` as build/screenshots/NAME SUFFIX.png, or NAME SUFFIX@2x.png when it has two device
// pixels per logical pixel; NAME may start with a sub-folder, which is made.
inline bool saveScreenshot(const QImage& image, const QString& name, const char* suffix = "") {
    const QString path = QStringLiteral(ORDWELL_SCREENSHOT_DIR "/") + name + QString::fromUtf8(suffix) +
                         (image.devicePixelRatio() == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(path).path());
    return image.save(path);
}
