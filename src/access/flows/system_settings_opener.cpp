/*
 * Turns a settings address into the start of a desktop settings program, after a delay. The
 * delayed path checks the address, waits on the scheduler and then calls open(), which looks the
 * program up in PATH at that moment and starts it detached. A failed start is not reported on this
 * path, since the result of open() is dropped there.
 */
#include "access/flows/system_settings_opener.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "foundation/permission_state.h"
#include "foundation/workspace_helpers.h"
#include "platform/dispatch.h"
#include "platform/system_version.h"

namespace {

bool isInPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (true) {
        const std::size_t colon = rest.find(':');
        // Without a further colon substr() takes the whole rest, so in "/usr/bin:/bin" the last
        // folder is tested too before the loop ends.
        const std::string_view folder = rest.substr(0, colon);
        // Empty entries are skipped, although a shell would read them as the current folder.
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/" + std::string(program);
            if (::access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (colon == std::string_view::npos) return false;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

SystemSettingsOpener::SystemSettingsOpener()
    : SystemSettingsOpener([](double seconds, std::function<void()> work) {
          platform::DispatchQueue::main().asyncAfter(platform::Seconds(seconds), std::move(work));
      }) {}

SystemSettingsOpener::SystemSettingsOpener(Scheduler scheduler) : scheduler_(std::move(scheduler)) {}

std::optional<std::vector<std::string>> SystemSettingsOpener::commandFor(const QUrl& url) {
    if (!url.isValid() || url.scheme() != QLatin1String("x-apple.systempreferences")) return std::nullopt;
    if (isInPath("gnome-control-center")) return std::vector<std::string>{"gnome-control-center", "privacy"};
    if (isInPath("systemsettings")) return std::vector<std::string>{"systemsettings"};
    return std::nullopt;
}

bool SystemSettingsOpener::open(const QUrl& url) {
    const std::optional<std::vector<std::string>> command = commandFor(url);
    return command && VXWorkspace::launcher()->spawnDetached(*command);
}

void SystemSettingsOpener::openFullDiskAccessSettings() const {
    openLater(SecurityAndPrivacyAccessManager::settingsURL(SecuryAndPrivacyPermissionType::fullDisk));
}

void SystemSettingsOpener::openLater(const std::string& address) const {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid()) return;
    // The delayed work holds its own copies of the scheduler and the URL, so it does not need the
    // opener to be alive any more.
    Scheduler scheduler = scheduler_;
    scheduler_(kFirstDelay, [url, scheduler] {
        open(url);
        if (platform::SystemVersion::isAtLeast(15)) scheduler(kSecondDelay, [url] { open(url); });
    });
}
