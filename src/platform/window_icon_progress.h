#pragma once

// The window icon's progress and the launcher entry's.
// On Linux: there is no dock tile, so the window icon shows the composed tile and, when a session
// bus exists, the freedesktop launcher entry carries the progress of the first bar over D-Bus.
//
// - savedIcon() is the application icon at the tile's first use, scaled to 128 x 128; restoreIcon()
//   puts exactly that icon back.
// - setLauncherProgress() sends "com.canonical.Unity.LauncherEntry.Update" for the app URI
//   "application://<bundle identifier>.desktop"; none sends "progress-visible" false. Without a
//   session bus nothing is sent.
// - Main thread only.

#include <QImage>
#include <QString>

#include <optional>

namespace platform {

class WindowIconProgress {
public:
    static WindowIconProgress& shared();

    QImage savedIcon();
    void setImage(const QImage& image);
    void restoreIcon();
    void setLauncherProgress(std::optional<double> fraction);

    // "application://" + the main bundle's identifier + ".desktop" (the program's name without one).
    static QString appUri();

private:
    WindowIconProgress() = default;
    void saveIconOnce();

    bool saved_ = false;
    QImage savedIcon_;
};

}  // namespace platform
