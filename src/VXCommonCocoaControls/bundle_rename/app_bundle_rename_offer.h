#pragma once

// The offer to rename an outdated bundle that the user's own rights cannot rename: an alert
// sheet on the main window, once per launch, until the user suppresses it for that name.
//
// - Rename asks for administrator rights; after a rename that really happened the renamed
//   program is started and the application quits. A failed rename says nothing: the offer comes
//   again at the next launch unless suppressed.
// - The suppression is kept per new name, so the next major version offers again.
// - Main thread only. The offer keeps itself alive through its pending alert and rename.
// - On Linux: a package manager installs the program under its own name; the offer is kept and
//   tested but no install makes an outdated folder name.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "VXCommonCocoaControls/bundle_rename/app_bundle_name_normalizer.h"

namespace platform {
class UserDefaults;
}

struct AppBundleRenameAlertConfiguration {
    std::string title;
    std::string message;
    std::string renameButtonTitle;
    std::string laterButtonTitle;
    std::string suppressionTitle;
};

struct AppBundleRenameAlertResponse {
    bool rename = false;    // closed with the first button
    bool suppress = false;  // the check box was on
};

class AppBundleRenameAlertPresenting {
public:
    virtual ~AppBundleRenameAlertPresenting() = default;
    virtual void present(const AppBundleRenameAlertConfiguration& configuration, QObject* window,
                         std::function<void(AppBundleRenameAlertResponse)> completion) = 0;
};

// Through the alert the alert factory makes (the maker's alert in the application).
class AppBundleRenameVXAlertPresenter : public AppBundleRenameAlertPresenting {
public:
    void present(const AppBundleRenameAlertConfiguration& configuration, QObject* window,
                 std::function<void(AppBundleRenameAlertResponse)> completion) override;
};

// Through the platform's standard message box, as a sheet on the window; the application uses the
// maker's alert.
class AppBundleRenameSystemAlertPresenter : public AppBundleRenameAlertPresenting {
public:
    void present(const AppBundleRenameAlertConfiguration& configuration, QObject* window,
                 std::function<void(AppBundleRenameAlertResponse)> completion) override;
};

class AppBundleRenameOfferSettings {
public:
    virtual ~AppBundleRenameOfferSettings() = default;
    virtual bool isSuppressed(const std::string& name) const = 0;
    virtual void suppress(const std::string& name) = 0;
};

// "suppressAlertRenameAppBundle_<name>", only ever set to true.
class AppBundleRenameOfferUserDefaults : public AppBundleRenameOfferSettings {
public:
    static constexpr const char* kKeyPrefix = "suppressAlertRenameAppBundle_";

    explicit AppBundleRenameOfferUserDefaults(std::shared_ptr<platform::UserDefaults> userDefaults)
        : userDefaults_(std::move(userDefaults)) {}
    bool isSuppressed(const std::string& name) const override;
    void suppress(const std::string& name) override;

private:
    std::shared_ptr<platform::UserDefaults> userDefaults_;
};

class AppBundleRenameOffer : public std::enable_shared_from_this<AppBundleRenameOffer> {
public:
    // How the application is asked to quit; the ordinary quit of the Qt application by default.
    using Terminate = std::function<void()>;

    AppBundleRenameOffer(std::shared_ptr<AppBundleRenaming> renamer, std::shared_ptr<AppBundleRenameOfferSettings> settings,
                         std::shared_ptr<AppBundleRenameAlertPresenting> alertPresenter, std::function<void()> willRelaunch,
                         Terminate terminate = {});

    // Decides now; the alert, when due, shows from the main queue after this returns.
    void presentIfNeeded(QObject* window);
    AppBundleRenameAlertConfiguration makeAlertConfiguration(const std::string& target) const;

private:
    void presentAlert(const std::string& target, QObject* window);
    void handleResponse(AppBundleRenameAlertResponse response, const std::string& target);
    void finishRename(bool succeeded, const std::string& target);

    std::shared_ptr<AppBundleRenaming> renamer_;
    std::shared_ptr<AppBundleRenameOfferSettings> settings_;
    std::shared_ptr<AppBundleRenameAlertPresenting> alertPresenter_;
    std::function<void()> willRelaunch_;
    Terminate terminate_;
};

class AppBundleRenameCoordinator {
public:
    static bool relaunchIfRenamedWithEnableAutorename(bool enableAutorename) {
        return AppBundleNameNormalizer::relaunchIfRenamedWithEnableAutorename(enableAutorename);
    }
    // For the main bundle; nothing without a window.
    static void presentOfferIfNeeded(QObject* window, bool enableAutorename,
                                     std::shared_ptr<AppBundlePrivilegedRenaming> privilegedRenamer,
                                     std::shared_ptr<AppBundleRenameAlertPresenting> alertPresenter,
                                     std::shared_ptr<AppBundleRenameOfferSettings> settings,
                                     std::function<void()> willRelaunch);
};
