/*
 * Turns a pending privileged rename of the bundle into an alert and carries out the answer. The
 * decision is made at the call, the alert follows from the main queue, and its answer may store a
 * suppression flag, start the rename, or both. A rename reported as successful leads on to the
 * relaunch and the quit. Each waiting step captures a shared pointer to the offer, so an offer has
 * to be owned by a shared_ptr before it is presented. Two presenters translate one configuration
 * into different alert widgets and reduce the result to the same two booleans.
 */
#include "VXCommonCocoaControls/bundle_rename/app_bundle_rename_offer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QMetaObject>

#include "VXCommonCocoaControls/bundle_rename/app_bundle_rename_localizable.h"
#include "foundation/string_helpers.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/run_loop.h"
#include "platform/user_defaults.h"

namespace {

// "/Apps/Sample 6.app" gives "Sample 6", the form used both in the alert text and in the
// suppression key.
std::string nameWithoutExtension(const std::string& path) { return StringExtension::fileNameWithoutExtension(path); }

}  // namespace

void AppBundleRenameVXAlertPresenter::present(const AppBundleRenameAlertConfiguration& configuration, QObject* window,
                                              std::function<void(AppBundleRenameAlertResponse)> completion) {
    std::shared_ptr<VXAlertProtocol> alert = VXAlertFactory::makeAlert();
    if (!alert) return;
    alert->setMessageText(configuration.title);
    alert->setInformativeText(configuration.message);
    // Rename has to be added first, because the handler recognises it by kFirstButtonReturn and
    // not by its title.
    alert->addButtonWithTitle(configuration.renameButtonTitle);
    alert->addButtonWithTitle(configuration.laterButtonTitle);
    alert->setShowsSuppressionButton(true);
    if (VXAlertSuppressionButton* box = alert->suppressionButton()) box->setTitle(configuration.suppressionTitle);
    // The handler holds the alert until it has been read.
    alert->beginSheetModalForWindow(window, [alert, completion = std::move(completion)](long response) {
        VXAlertSuppressionButton* box = alert->suppressionButton();
        // A response other than the first button counts as Later; a missing check box counts as
        // not suppressed.
        completion({response == VXAlertProtocol::kFirstButtonReturn, box && box->state() == 1});
    });
}

void AppBundleRenameSystemAlertPresenter::present(const AppBundleRenameAlertConfiguration& configuration, QObject* window,
                                                  std::function<void(AppBundleRenameAlertResponse)> completion) {
    auto* box = new QMessageBox(qobject_cast<QWidget*>(window));
    // The box lives on the heap because open() returns at once; closing it deletes it, so callers
    // must not keep a pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setText(QString::fromStdString(configuration.title));
    box->setInformativeText(QString::fromStdString(configuration.message));
    QPushButton* rename = box->addButton(QString::fromStdString(configuration.renameButtonTitle), QMessageBox::AcceptRole);
    box->addButton(QString::fromStdString(configuration.laterButtonTitle), QMessageBox::RejectRole);
    box->setDefaultButton(rename);
    box->setCheckBox(new QCheckBox(QString::fromStdString(configuration.suppressionTitle)));
    // Using the box as context object ends the connection with it. The captured pointers are read
    // while finished is being emitted, before the deferred deletion takes place.
    QObject::connect(box, &QMessageBox::finished, box, [box, rename, completion = std::move(completion)](int) {
        completion({box->clickedButton() == rename, box->checkBox()->isChecked()});
    });
    box->open();
}

bool AppBundleRenameOfferUserDefaults::isSuppressed(const std::string& name) const {
    return userDefaults_->boolForKey(kKeyPrefix + name);
}

// For "Sample 6" this sets "suppressAlertRenameAppBundle_Sample 6"; "Sample 7" has a key of its
// own and stays unaffected.
void AppBundleRenameOfferUserDefaults::suppress(const std::string& name) {
    userDefaults_->setBool(true, kKeyPrefix + name);
    userDefaults_->synchronize();
}

AppBundleRenameOffer::AppBundleRenameOffer(std::shared_ptr<AppBundleRenaming> renamer,
                                           std::shared_ptr<AppBundleRenameOfferSettings> settings,
                                           std::shared_ptr<AppBundleRenameAlertPresenting> alertPresenter,
                                           std::function<void()> willRelaunch, Terminate terminate)
    : renamer_(std::move(renamer)),
      settings_(std::move(settings)),
      alertPresenter_(std::move(alertPresenter)),
      willRelaunch_(std::move(willRelaunch)),
      terminate_(terminate ? std::move(terminate) : Terminate([] {
          // Used when no terminate callable is passed. The queued call lets the current handler
          // return before the application is told to quit.
          QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
      })) {}

void AppBundleRenameOffer::presentIfNeeded(QObject* window) {
    const std::optional<std::string> target = renamer_->privilegedRenameTargetURL();
    // Suppression is looked up under the target's file name, not the display name; handleResponse
    // stores it under the same name, and the two must stay in step.
    if (!target || settings_->isSuppressed(nameWithoutExtension(*target))) return;
    // The window is held weakly, since it may be destroyed before the task runs; in that case the
    // alert is dropped. The strong self keeps the offer alive after the caller has released it.
    platform::RunLoop::main().post([self = shared_from_this(), target = *target, window = QPointer<QObject>(window)] {
        if (window) self->presentAlert(target, window);
    });
}

AppBundleRenameAlertConfiguration AppBundleRenameOffer::makeAlertConfiguration(const std::string& target) const {
    const std::string shownName = nameWithoutExtension(renamer_->currentBundleURL());
    // Falls back to the target's file name when the renamer has no display name, so the message
    // still has a new name to show.
    const std::string displayName = renamer_->displayName().value_or(nameWithoutExtension(target));
    return {AppBundleRenameLocalizable::alertTitle(),
            AppBundleRenameLocalizable::alertMessageWithShownName(shownName, displayName),
            AppBundleRenameLocalizable::renameButtonTitle(), AppBundleRenameLocalizable::laterButtonTitle(),
            AppBundleRenameLocalizable::suppressionCheckboxTitle()};
}

void AppBundleRenameOffer::presentAlert(const std::string& target, QObject* window) {
    alertPresenter_->present(makeAlertConfiguration(target), window,
                             [self = shared_from_this(), target](AppBundleRenameAlertResponse response) {
                                 self->handleResponse(response, target);
                             });
}

void AppBundleRenameOffer::handleResponse(AppBundleRenameAlertResponse response, const std::string& target) {
    // The check box counts with either button, so it is stored before the early return for Later.
    // It also stays stored if the rename then fails.
    if (response.suppress) settings_->suppress(nameWithoutExtension(target));
    if (!response.rename) return;
    renamer_->renameWithPrivileges(target, [self = shared_from_this(), target](bool succeeded) {
        self->finishRename(succeeded, target);
    });
}

// A failure ends here, with the application still running. After a success the order is relaunch,
// willRelaunch, terminate; willRelaunch is optional and may be empty.
void AppBundleRenameOffer::finishRename(bool succeeded, const std::string& target) {
    if (!succeeded) return;
    (void)renamer_->relaunch(target);
    if (willRelaunch_) willRelaunch_();
    terminate_();
}

void AppBundleRenameCoordinator::presentOfferIfNeeded(QObject* window, bool enableAutorename,
                                                      std::shared_ptr<AppBundlePrivilegedRenaming> privilegedRenamer,
                                                      std::shared_ptr<AppBundleRenameAlertPresenting> alertPresenter,
                                                      std::shared_ptr<AppBundleRenameOfferSettings> settings,
                                                      std::function<void()> willRelaunch) {
    if (!window) return;
    auto normalizer = std::make_shared<AppBundleNameNormalizer>(platform::Bundle::main(), enableAutorename,
                                                                std::move(privilegedRenamer));
    // A shared_ptr is required because presentIfNeeded calls shared_from_this. This temporary
    // pointer is gone after the statement; from then on a posted task is what keeps the offer
    // alive.
    std::make_shared<AppBundleRenameOffer>(normalizer, std::move(settings), std::move(alertPresenter),
                                           std::move(willRelaunch))
        ->presentIfNeeded(window);
}
