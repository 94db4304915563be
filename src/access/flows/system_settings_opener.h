#pragma once

// SystemSettingsOpener: what the grant-access pane's button does, opening the system's settings
// where full disk access is given.
//
// - Linux has no full-disk-access list: the settings address goes to the desktop's settings
//   program, started by argument vector through the workspace launcher: "gnome-control-center
//   privacy" when that program is in PATH, else "systemsettings", else nothing (no error).
// - The opening runs 0.2 s after the button; on an emulated macOS 15 or later once more 0.5 s
//   after that (the settings may not be up yet the first time). Nothing else is run.
// - Main thread; the delays run on the main queue unless a test drives them.

#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SystemSettingsOpener {
public:
    // Runs `work` after `seconds` on the main thread.
    using Scheduler = std::function<void(double seconds, std::function<void()> work)>;

    static constexpr double kFirstDelay = 0.2;
    static constexpr double kSecondDelay = 0.5;

    SystemSettingsOpener();
    explicit SystemSettingsOpener(Scheduler scheduler);

    // The settings program that shows `url`: none for an address that is not the system's
    // settings, or when no settings program is in PATH.
    static std::optional<std::vector<std::string>> commandFor(const QUrl& url);
    // One start of that program; false when there is none or it could not be started.
    static bool open(const QUrl& url);

    // The button's action for the full-disk-access list.
    void openFullDiskAccessSettings() const;
    void openLater(const std::string& address) const;

private:
    Scheduler scheduler_;
};
