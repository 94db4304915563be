/*
 * Keeps a stored test-mode setting, deletes the preferences and cached pages of a mode, and
 * rewrites download and feed addresses while test mode is on. A switch stores the new state,
 * removes the data of the mode left, and quits from the handler of the last alert. Deletion runs
 * through removeData(), which returns alert texts rather than showing them, so its callers decide
 * what the user sees. The mode is read from the user defaults on each query and not held in a
 * member, so address rewriting follows a change at once.
 */
#include "promotion/mode/promo_mode_manager.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <vector>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "foundation/described_links.h"
#include "foundation/paths_generator.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/user_defaults.h"

namespace fs = std::filesystem;

namespace {

// Entries of the normal folder by the beginning of their names: the kept ones are tested first.
constexpr const char* kKeptPrefixes[] = {"Usage", "Amplitude", "Removed", ".DS_Store", "SkippedIdentifiers"};
// Matching is by case and by beginning: "News3_en" and "NewsSuite" both fall under "News", while
// "test-promo" is in neither list and counts as unknown.
constexpr const char* kRemovedPrefixes[] = {"Ambry", "News", "Rate", "ExtraTools"};

bool beginsWithOneOf(const std::string& name, const auto& prefixes) {
    for (const char* prefix : prefixes) {
        if (name.starts_with(prefix)) return true;
    }
    return false;
}

// Removes `path` and, for a real folder, what it holds; a link goes as a link, and nothing on
// another file system than `device` (a mount point inside) is entered or removed.
void removeWithin(const fs::path& path, dev_t device) {
    struct stat status {};
    // lstat() describes a link itself, so a link to a folder fails the S_ISDIR test below and only
    // the link is removed.
    if (::lstat(path.c_str(), &status) != 0 || status.st_dev != device) return;
    std::error_code error;
    if (S_ISDIR(status.st_mode)) {
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
            removeWithin(it->path(), device);
        }
    }
    // Only an empty folder can be removed here. If something inside was skipped or could not be
    // deleted, the call fails quietly and the folder stays, as do the folders above it.
    fs::remove(path, error);
}

void removeFolder(const fs::path& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) == 0) removeWithin(folder, status.st_dev);
}

}  // namespace

PromoModeManager& PromoModeManager::shared() {
    static PromoModeManager manager;
    return manager;
}

PromoModeManager::PromoModeManager() : keysPrefix_(kDefaultKeysPrefix) {}

void PromoModeManager::setUpdateTo10000Manager(std::shared_ptr<PromoUpdateFeedSwitch> feedSwitch) {
    updateTo10000Manager_ = std::move(feedSwitch);
}

void PromoModeManager::setTerminate(Terminate terminate) { terminate_ = std::move(terminate); }

void PromoModeManager::setAlertWindow(AlertWindow window) { alertWindow_ = std::move(window); }

bool PromoModeManager::isTestMode() const {
    return platform::UserDefaults::standard()->objectForKey(kTestModeKey).has_value();
}

void PromoModeManager::resetTestModeData() {
    if (!isTestMode()) return;
    // The result can be dropped because test mode never yields unknown entries. The mode itself
    // stays on: its key does not begin with the default prefix.
    removeData(true);
    quit();
}

void PromoModeManager::quit() {
    if (terminate_) {
        terminate_();
    } else if (QCoreApplication* application = QCoreApplication::instance()) {
        // Queued, so the code that asked for the quit, such as an alert handler, returns first.
        QMetaObject::invokeMethod(application, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void PromoModeManager::setTestMode(bool testMode) {
    // Read before the key changes, since both the removal and the alert text depend on the mode
    // being left.
    const bool wasTestMode = isTestMode();
    if (wasTestMode == testMode) return;
    auto defaults = platform::UserDefaults::standard();
    if (testMode) {
        defaults->setObject(platform::PlistValue(kTestModeValue), kTestModeKey);
    } else {
        defaults->removeObjectForKey(kTestModeKey);
    }
    defaults->synchronize();
    // Turning the mode on clears the normal caches; turning it off removes the "test-promo"
    // folder.
    std::vector<AlertText> alerts = removeData(wasTestMode);
    // Added last, so quitting waits for the unknown entries too: two of them make three alerts.
    alerts.push_back({wasTestMode ? "Test mode turned off" : "Test mode turned on",
                      "Application will be closed to apply changes"});
    showAlerts(std::move(alerts), [this] { quit(); });
}

void PromoModeManager::resetData(bool testMode) { showAlerts(removeData(testMode), {}); }

std::vector<PromoModeManager::AlertText> PromoModeManager::removeData(bool testMode) {
    auto defaults = platform::UserDefaults::standard();
    for (const auto& [key, value] : defaults->persistentDomain()) {
        // The prefixed keys go in either mode; only the folder work below depends on testMode. The
        // prefix must not be empty, as every key begins with an empty string, the test mode's own
        // included.
        if (key.starts_with(keysPrefix_)) defaults->removeObjectForKey(key);
    }
    defaults->synchronize();
    if (updateTo10000Manager_) updateTo10000Manager_->reset();

    const std::optional<std::string> folder = promoCacheFolderPathWithTestMode(testMode);
    if (!folder) return {};
    if (testMode) {
        removeFolder(*folder);
        return {};
    }
    // The folder may be a link the user made; what it holds is still only entered on its own
    // file system.
    struct stat status {};
    // stat() follows a link, unlike the lstat() in the helpers, so st_dev is the device of the
    // folder that is really listed.
    if (::stat(folder->c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {};
    std::vector<fs::path> entries;
    std::error_code error;
    // Paths are collected first, so nothing is deleted until the whole listing has succeeded and
    // the iterator never walks a folder that is being changed.
    for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    // A listing that fails part-way keeps every entry.
    if (error) return {};

    std::vector<AlertText> unknown;
    for (const fs::path& entry : entries) {
        const std::string name = entry.filename().string();
        if (beginsWithOneOf(name, kKeptPrefixes)) continue;
        if (beginsWithOneOf(name, kRemovedPrefixes)) {
            // Compared with the folder's device: an entry that is itself a mount point stays,
            // without an alert.
            removeWithin(entry, status.st_dev);
        } else {
            unknown.push_back({"We have to handle this url: " + entry.string(), ""});
        }
    }
    return unknown;
}

void PromoModeManager::showAlerts(std::vector<AlertText> alerts, std::function<void()> done) {
    if (alerts.empty()) {
        if (done) done();
        return;
    }
    // Copied, because the erase below destroys the front element. The shortened list then travels
    // in the handler: for A and B, closing A shows B, and closing B runs `done`.
    const AlertText next = alerts.front();
    alerts.erase(alerts.begin());
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    // Without the alert package nothing can be shown; the steps after it still run.
    if (!alert) return showAlerts(std::move(alerts), std::move(done));
    alert->setMessageText(next.message);
    if (!next.informative.empty()) alert->setInformativeText(next.informative);
    // Asked again for each alert, so a later one may attach to a different window.
    QObject* window = alertWindow_ ? alertWindow_() : nullptr;
    // The handler keeps the alert alive while it is shown.
    alert->beginSheetModalForWindow(window, [this, keep = alert, rest = std::move(alerts), done = std::move(done)](long) mutable {
        keep.reset();
        showAlerts(std::move(rest), std::move(done));
    });
}

std::optional<std::string> PromoModeManager::promoCacheFolderPathWithTestMode(bool testMode) {
    std::optional<std::string> folder = PathsGenerator::GetInstance().buildApplicationFolderPathInApplicationSupport();
    if (!folder || !testMode) return folder;
    return (fs::path(*folder) / kTestModeFolderName).string();
}

QUrl PromoModeManager::updateURLAccordingToTestModeStateWithUrl(const QUrl& url) const {
    if (!isTestMode()) return url;
    const QString host = QString::fromStdString(VelmoraSite::downloadServerHost());
    QString text = url.toString(QUrl::FullyEncoded);
    // The match needs the path right after the host. Once "/beta" stands between them it no longer
    // matches, so a second pass changes nothing.
    text.replace(host + QStringLiteral("/pro-support"), host + QStringLiteral("/beta/pro-support"), Qt::CaseInsensitive);
    const QUrl rewritten(text, QUrl::StrictMode);
    // A text that no longer parses strictly falls back to the address passed in.
    return rewritten.isValid() ? rewritten : url;
}

std::optional<std::string> PromoModeManager::feedURLBaseStirng() const {
    const std::optional<QUrl> feed = SparkleUpdateLink().url();
    if (!feed) return std::nullopt;
    return feed->toString(QUrl::FullyEncoded).toStdString();
}

std::optional<std::string> PromoModeManager::feedURLStirng() const {
    const std::optional<std::string> base = feedURLBaseStirng();
    if (!base) return std::nullopt;
    if (isTestMode() && updateTo10000Manager_ && updateTo10000Manager_->isEnabled()) {
        // An enabled switch may still have no mapping for this feed; the "/beta" rewriting below
        // then applies.
        if (std::optional<std::string> mapped = updateTo10000Manager_->mappedURL(*base)) return mapped;
    }
    return updateURLAccordingToTestModeStateWithUrl(QUrl(QString::fromStdString(*base)))
        .toString(QUrl::FullyEncoded)
        .toStdString();
}

QUrl urlAccordingToTestModeState(const QUrl& url) {
    return PromoModeManager::shared().updateURLAccordingToTestModeStateWithUrl(url);
}
