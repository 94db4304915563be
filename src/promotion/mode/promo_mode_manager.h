#pragma once

// PromoModeManager: whether the hidden promotion test mode is on, and what changes with it.
//
// - The mode is on exactly when any value is stored under kTestModeKey in the standard user
//   defaults. Only the two hidden shortcuts change it (src/promotion/views/), and every change
//   ends the run after an alert, so that the next start runs wholly in the new mode.
// - Test mode moves every address on the download server into its "/beta" area (idempotent) and
//   keeps the downloaded pages in a folder of their own, "test-promo" inside the normal one.
// - The normal cache folder is the application's own data folder, shared with other files: its
//   reset removes only direct entries named like the promotion caches, a link as a link, nothing
//   on another file system, and keeps everything it cannot list. Removal failures are skipped.
// - The alerts come from VXAlertFactory, as sheets of the window the host names; quitting is a
//   queued quit of the Qt event loop. Tests replace both.
// - Main thread only.

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

// What the manager needs of the update-feed test switch; the views part hands in the kit's.
class PromoUpdateFeedSwitch {
public:
    virtual ~PromoUpdateFeedSwitch() = default;
    virtual bool isEnabled() const = 0;
    virtual std::optional<std::string> mappedURL(const std::string& baseURL) const = 0;
    // Forgets the switch.
    virtual void reset() = 0;
};

class PromoModeManager {
public:
    static constexpr const char* kTestModeKey = "IsPromoTestModeTurnedOnKey";
    static constexpr const char* kTestModeValue = "TestMode";
    static constexpr const char* kDefaultKeysPrefix = "PROMO_MANAGER";
    static constexpr const char* kTestModeFolderName = "test-promo";

    using Terminate = std::function<void()>;
    using AlertWindow = std::function<QObject*()>;

    // Made on first use.
    static PromoModeManager& shared();

    PromoModeManager();

    void configWithKeysPrefix(const std::string& prefix) { keysPrefix_ = prefix; }
    const std::string& keysPrefix() const { return keysPrefix_; }

    // The update-feed switch; none until the views part installs it.
    void setUpdateTo10000Manager(std::shared_ptr<PromoUpdateFeedSwitch> feedSwitch);
    PromoUpdateFeedSwitch* updateTo10000Manager() const { return updateTo10000Manager_.get(); }

    // How the application ends and where alerts show; defaults: a queued quit, no window.
    void setTerminate(Terminate terminate);
    void setAlertWindow(AlertWindow window);

    bool isTestMode() const;
    // The two menu actions.
    void onTestModeStateChange() { setTestMode(!isTestMode()); }
    // In test mode: removes the test mode's data and quits at once; in normal mode nothing.
    void resetTestModeData();
    // Stores the wanted state, removes the data of the mode that is left, tells the user, quits.
    void setTestMode(bool testMode);
    // Removes the stored promotion data of one mode; entries of the normal folder it does not know
    // each get an alert and stay.
    void resetData(bool testMode);

    // <Application Support>/<bundle identifier>, with "test-promo" in test mode; none without
    // the application folder.
    static std::optional<std::string> promoCacheFolderPathWithTestMode(bool testMode);

    // In test mode "<download host>/pro-support" becomes "<download host>/beta/pro-support";
    // otherwise, and for other addresses, the URL as it is.
    QUrl updateURLAccordingToTestModeStateWithUrl(const QUrl& url) const;

    // The update feed of the bundle's information list ("SUFeedURL"), when it forms a URL.
    std::optional<std::string> feedURLBaseStirng() const;
    // The feed handed to the updater in test mode: the switch's test feed, else the rewritten one.
    std::optional<std::string> feedURLStirng() const;

private:
    struct AlertText {
        std::string message;
        std::string informative;
    };
    // Removes what resetData() removes and answers the entries it left for an alert.
    std::vector<AlertText> removeData(bool testMode);
    // One alert after the other, then `done`.
    void showAlerts(std::vector<AlertText> alerts, std::function<void()> done);
    void quit();

    std::string keysPrefix_;
    std::shared_ptr<PromoUpdateFeedSwitch> updateTo10000Manager_;
    Terminate terminate_;
    AlertWindow alertWindow_;
};

// The URL through the shared manager's rewriting.
QUrl urlAccordingToTestModeState(const QUrl& url);
