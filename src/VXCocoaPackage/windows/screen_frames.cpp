/*
 * Turns Qt's screen and window rectangles, whose y runs down, into y-up frames and back. Calls go
 * through ScreenSource::current(), which is the real source unless setCurrent has put in another.
 * Window frames are flipped about the height of that source's first screen, so a replaced source
 * moves them too.
 */
#include "VXCocoaPackage/windows/screen_frames.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "VXCocoaPackage/views/flip.h"
#include "VXCocoaPackage/views/screen_extension.h"

namespace {

const ScreenSource*& override() {
    static const ScreenSource* source = nullptr;
    return source;
}

bool hasScreens() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && !QGuiApplication::screens().isEmpty();
}

// Qt's y runs down from the top of the primary screen; ours up from its bottom.
double flipHeight() {
    const std::vector<ScreenFrames> screens = ScreenSource::current().screens();
    return screens.empty() ? 0 : screens.front().frame.height();
}

ScreenFrames framesOf(const QScreen* screen) {
    // Each screen is flipped about the primary screen's height, not its own, so that they share
    // one coordinate system.
    const double height = QGuiApplication::primaryScreen()->geometry().height();
    return {screen, yUpRectToQt(screen->geometry(), height), yUpRectToQt(screen->availableGeometry(), height)};
}

}  // namespace

std::vector<ScreenFrames> ScreenSource::screens() const {
    std::vector<ScreenFrames> result;
    if (!hasScreens()) return result;
    result.push_back(framesOf(QGuiApplication::primaryScreen()));
    for (const QScreen* screen : QGuiApplication::screens()) {
        // The primary screen is in the list already; it must stay first, as flipHeight() reads the
        // front.
        if (screen != QGuiApplication::primaryScreen()) result.push_back(framesOf(screen));
    }
    return result;
}

std::optional<ScreenFrames> ScreenSource::mainScreen() const {
    if (!hasScreens()) return std::nullopt;
    if (const QScreen* screen = vxActiveScreen()) return framesOf(screen);
    return std::nullopt;
}

std::optional<ScreenFrames> ScreenSource::screenOf(const QWidget* window) const {
    if (!hasScreens() || !window) return std::nullopt;
    if (const QScreen* screen = window->screen()) return framesOf(screen);
    return std::nullopt;
}

const ScreenSource& ScreenSource::current() {
    static const ScreenSource real;
    return override() ? *override() : real;
}

void ScreenSource::setCurrent(const ScreenSource* source) { override() = source; }

// The same flip works both ways: on a 900 high screen a window 560 high at Qt y 315 has y-up 900 -
// 315 - 560 = 25.
QRectF windowFrame(const QWidget* window) { return yUpRectToQt(QRectF(window->geometry()), flipHeight()); }

void setWindowFrame(QWidget* window, const QRectF& frame) {
    window->setGeometry(yUpRectToQt(frame, flipHeight()).toRect());
}
