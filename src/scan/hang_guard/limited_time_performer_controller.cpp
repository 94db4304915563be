/*
 * Sets up the hang guard, tracks the cloud folders its calls are tested against, and turns the
 * watchdog's stuck reports into skip-list changes and an alert. A report arrives on the checker
 * queue, is posted to the main thread, and there updateFrozenIdentifiers() compares it with the
 * previous one; the alert's answer comes back through handleResponse(). The cloud-folder list is
 * read by walker threads while a scan start replaces it, so it is published as an immutable list
 * with a generation number.
 */
#include "scan/hang_guard/limited_time_performer_controller.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "foundation/app_info.h"
#include "foundation/paths_generator.h"
#include "foundation/string_helpers.h"
#include "platform/dispatch.h"
#include "platform/mounted_volumes.h"
#include "scan/hang_guard/safe_mode_texts.h"

namespace {

// Strips repeated slashes too, but keeps the root: "/mnt/a//" becomes "/mnt/a" and "/" stays "/".
// The prefix tests need this form, since "/mnt/a/" would not match the path "/mnt/a" itself.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// The holder is allocated once and never deleted, so the controller is not destroyed at process
// exit, when worker threads may still be calling it.
LimitedTimePerformerController& LimitedTimePerformerController::shared() {
    static auto* instance = new std::shared_ptr<LimitedTimePerformerController>(create(Options{}));
    return **instance;
}

// Registration has to follow make_shared: inside the constructor no shared_ptr owns the object
// yet, so weak_from_this() would be empty and a report arriving then would be lost.
std::shared_ptr<LimitedTimePerformerController> LimitedTimePerformerController::create(Options options) {
    auto controller = std::make_shared<LimitedTimePerformerController>(Private{}, std::move(options));
    controller->manager_->listeners().add(std::static_pointer_cast<LimitedTimePerformerManagerListener>(controller));
    return controller;
}

LimitedTimePerformerController::LimitedTimePerformerController(Private, Options options)
    : manager_(options.manager ? options.manager : &LimitedTimePerformerManager::shared()),
      mobileDataPerformer_(options.mobileDataPerformer ? std::move(options.mobileDataPerformer)
                                                       : std::make_shared<LimitedTimePerformer>()),
      postToMain_(std::move(options.postToMain)),
      alertFactory_(std::move(options.alertFactory)),
      reportInputs_(std::move(options.reportInputs)) {
    // Where Linux applications keep what they keep in the Library elsewhere: $XDG_DATA_HOME.
    userLibrary_ = withoutTrailingSlash(options.userLibrary
                                            ? *options.userLibrary
                                            : PathsGenerator::GetInstance().buildUserApplicationSupportDirectory());
    fixedCloudFolders_ = std::move(options.cloudFolders);
    // Needs fixedCloudFolders_ set just above; otherwise the mount table would be read even when
    // the options name the folders.
    readCloudFolders();
    if (!postToMain_) {
        postToMain_ = [](double delay, std::function<void()> block) {
            if (delay > 0) {
                platform::DispatchQueue::main().asyncAfter(platform::Seconds(delay), std::move(block));
            } else {
                platform::DispatchQueue::main().async(std::move(block));
            }
        };
    }
    if (!alertFactory_) alertFactory_ = [] { return VXAlertFactory::make(); };
    if (!reportInputs_) reportInputs_ = [] { return SafeModeReport::gatherSystemInputs(); };
    if (options.appName) {
        appName_ = *options.appName;
    } else {
        appName_ = BundleExtension::appName().value_or(kFallbackAppName);
    }
}

LimitedTimePerformerController::~LimitedTimePerformerController() { manager_->listeners().remove(this); }

void LimitedTimePerformerController::reset() {
    manager_->setIsSafe(false);
    std::error_code ec;
    // The error_code overload keeps a missing or undeletable file from throwing.
    std::filesystem::remove(manager_->failedIdentifiersURL(), ec);
}

bool LimitedTimePerformerController::isSafe() const { return manager_->isSafe(); }

void LimitedTimePerformerController::switchIsSafe() { manager_->setIsSafe(!manager_->isSafe()); }

std::optional<std::string> LimitedTimePerformerController::safeStateDescription() const {
    return manager_->safeStateDescription();
}

const std::string& LimitedTimePerformerController::failedIdentifiersURL() const {
    return manager_->failedIdentifiersURL();
}

void LimitedTimePerformerController::onScanStarted() {
    {
        // perform() holds this lock for the whole of a cloud-folder call, so a scan start waits
        // here until a running one returns or times out.
        std::lock_guard guard(mobileDataPerformerLock_);
        mobileDataFrozenFolders_.clear();
    }
    readCloudFolders();
    manager_->onScanStarted();
}

void LimitedTimePerformerController::readCloudFolders() {
    std::vector<std::string> folders =
        fixedCloudFolders_ ? *fixedCloudFolders_ : platform::MountedVolumes().remoteMountPoints();
    for (std::string& folder : folders) folder = withoutTrailingSlash(std::move(folder));
    // Shared by all controllers, because the list a thread caches in isInCloudFolder() is too. If
    // one controller gets generation 1 and another 2, a thread moving between them sees the
    // difference and takes the right list. Numbers start at 1, so a thread's initial 0 never
    // matches.
    static std::atomic<std::uint64_t> generations{0};
    auto list = std::make_shared<const std::vector<std::string>>(std::move(folders));
    {
        std::lock_guard guard(cloudFoldersMutex_);
        // Swapping leaves the old list in the local pointer, so it is released after the lock;
        // threads that still hold it keep it alive.
        cloudFolders_.swap(list);
    }
    // Stored after the swap, with release order: a thread that sees the new number also finds the
    // new list. In the reverse order it could cache the old list under the new number and keep it
    // for the whole scan.
    cloudFoldersGeneration_.store(generations.fetch_add(1) + 1, std::memory_order_release);
}

std::shared_ptr<const std::vector<std::string>> LimitedTimePerformerController::takeCloudFolders() const {
    std::lock_guard guard(cloudFoldersMutex_);
    return cloudFolders_;
}

std::vector<std::string> LimitedTimePerformerController::cloudFolders() const { return *takeCloudFolders(); }

bool LimitedTimePerformerController::isInCloudFolder(const std::string& scanItemId) const {
    struct Taken {
        std::uint64_t generation = 0;
        std::shared_ptr<const std::vector<std::string>> folders;
    };
    thread_local Taken taken;
    const std::uint64_t generation = cloudFoldersGeneration_.load(std::memory_order_acquire);
    // The lock is taken only when the number has changed; otherwise a call costs one atomic load
    // and the prefix tests. The first call on a thread always comes through here, so folders is
    // not null below.
    if (taken.generation != generation) taken = Taken{generation, takeCloudFolders()};
    for (const std::string& folder : *taken.folders) {
        if (startsWith(scanItemId, folder)) return true;
    }
    return false;
}

// Unlike the cloud-folder test, this one respects path components: with "/mnt/a/x" frozen,
// "/mnt/a/x" and "/mnt/a/x/y" match but "/mnt/a/xy" does not.
bool LimitedTimePerformerController::isInFrozenFolder(const std::string& path) const {
    for (const std::string& frozen : mobileDataFrozenFolders_) {
        if (startsWith(path, frozen) && (path.size() == frozen.size() || path[frozen.size()] == '/')) return true;
    }
    return false;
}

void LimitedTimePerformerController::makeOnlyNextScanSafe() { manager_->makeOnlyNextScanSafe(); }

void LimitedTimePerformerController::disableMakeOnlyNextScanSafe() { manager_->disableMakeOnlyNextScanSafe(); }

bool LimitedTimePerformerController::performWithMaxTime(double maxTime, const std::string& identifier,
                                                        const std::string& scanItemId,
                                                        const std::function<void()>& block) {
    // The block is captured by copy because a timed-out call may still be running it after this
    // method has returned. The constant true only marks completion; a refusal or timeout leaves
    // the optional empty.
    return perform<bool>(maxTime, identifier, scanItemId, [block] {
               block();
               return true;
           }).has_value();
}

std::int64_t LimitedTimePerformerController::calculateIntWithMaxTime(
    double maxTime, std::int64_t defaultValue, const std::string& identifier, const std::string& scanItemId,
    const std::function<std::int64_t()>& block, const std::function<void(std::int64_t)>& onLateResult) {
    std::function<void(std::int64_t&&)> late;
    // Left empty when no handler was given, so that no wrapper around an empty function is ever
    // called.
    if (onLateResult) late = [onLateResult](std::int64_t&& v) { onLateResult(v); };
    return perform<std::int64_t>(maxTime, identifier, scanItemId, block, late).value_or(defaultValue);
}

void LimitedTimePerformerController::limitedTimePerformerManager(LimitedTimePerformerManager& manager,
                                                                 const std::vector<std::string>& stuckIdentifiers) {
    // Runs under the watchdog's registry lock: only the safe flag is read here.
    if (manager.isCurrentlyScanSafe()) return;
    // The update is posted because it calls back into the watchdog, whose registry lock is held
    // during this report. The block holds the controller weakly and the identifiers by copy, so it
    // does nothing if the controller is gone by then.
    std::weak_ptr<LimitedTimePerformerController> weak = weak_from_this();
    postToMain_(0, [weak, stuckIdentifiers] {
        if (auto strong = weak.lock()) strong->updateFrozenIdentifiers(stuckIdentifiers);
    });
}

void LimitedTimePerformerController::updateFrozenIdentifiers(const std::vector<std::string>& stuckIdentifiers) {
    const std::vector<std::string> old = frozenIdentifiers_;
    const std::set<std::string> oldSet(old.begin(), old.end());
    const std::set<std::string> newSet(stuckIdentifiers.begin(), stuckIdentifiers.end());
    // Only differences touch the skip list. From {a, b} to {b, c}, c is added, a is removed and b
    // is left alone; the sets also collapse duplicates.
    for (const std::string& id : newSet)
        if (!oldSet.count(id)) manager_->addFailedIdentifier(id);
    for (const std::string& id : oldSet)
        if (!newSet.count(id)) manager_->removeFailedIdentifier(id);
    // Set before the alert is shown or ended, since handleResponse() and the report read this
    // list.
    frozenIdentifiers_ = stuckIdentifiers;
    // Only the change from none to some shows the alert; further calls getting stuck leave it as
    // it is.
    if (old.empty() && !stuckIdentifiers.empty()) {
        showAlert();
    } else if (!old.empty() && stuckIdentifiers.empty()) {
        if (frozenIdentifiersAlert_) {
            frozenIdentifiersAlert_->endSheetModal();
            frozenIdentifiersAlert_.reset();
        }
    }
}

void LimitedTimePerformerController::forceShowAlert() { showAlert(); }

void LimitedTimePerformerController::showAlert() {
    // Without a window nothing is shown, yet the calls stay recorded as stuck, and
    // forceShowAlert() can try again.
    if (!getWindowForAlert_) return;
    QObject* window = getWindowForAlert_();
    if (!window) return;
    // An alert that is still held is reused with its texts and check box state; a new one is built
    // only after the last was ended and dropped.
    if (!frozenIdentifiersAlert_) {
        std::shared_ptr<VXAlertProtocol> alert = alertFactory_();
        if (!alert) return;
        alert->setMessageText(LimitedTimePerformerControllerLocalizable::safeModeAlertTitle());
        alert->setInformativeText(LimitedTimePerformerControllerLocalizable::safeModeAlertDescriptionWithAppName(appName_));
        alert->addButtonWithTitle(LimitedTimePerformerControllerLocalizable::safeModeAlertContinueButton());
        alert->addButtonWithTitle(LimitedTimePerformerControllerLocalizable::safeModeAlertWaitButton());
        alert->setShowsSuppressionButton(true);
        // Asked for only after the button was switched on, and it may still be null. State 1 ticks
        // the box in advance, so the report is sent unless the user clears it.
        if (VXAlertSuppressionButton* box = alert->suppressionButton()) {
            box->setState(1);
            box->setTitle(LimitedTimePerformerControllerLocalizable::safeCheckBoxTitle());
        }
        frozenIdentifiersAlert_ = std::move(alert);
    }
    std::weak_ptr<LimitedTimePerformerController> weakSelf = weak_from_this();
    std::weak_ptr<VXAlertProtocol> weakAlert = frozenIdentifiersAlert_;
    // Both held weakly: the alert keeps the handler, and either may be gone by the answer.
    frozenIdentifiersAlert_->beginSheetModalForWindow(window, [weakSelf, weakAlert](long response) {
        auto self = weakSelf.lock();
        auto alert = weakAlert.lock();
        if (self && alert) self->handleResponse(response, *alert);
    });
}

void LimitedTimePerformerController::handleResponse(long response, VXAlertProtocol& alert) {
    // Once nothing is stuck the answer no longer matters, which also covers a handler called while
    // the sheet is being ended.
    if (frozenIdentifiers_.empty()) return;
    // Comes before the branches so that the next scan's mode is set before any relaunch.
    manager_->makeOnlyNextScanSafe();
    VXAlertSuppressionButton* box = alert.suppressionButton();
    const bool send = box && box->state() == 1;
    if (response == VXAlertProtocol::kFirstButtonReturn) {
        if (additionalRestartAction_) additionalRestartAction_();
        if (send) {
            if (createEmail_) createEmail_(buildDiagnosticReport());
            // The hook is copied, so the delayed relaunch does not depend on this controller still
            // existing. It comes 3 seconds after the e-mail hook was called; without a report it
            // runs at once.
            Action relaunch = relaunchBlock_;
            postToMain_(3.0, [relaunch] {
                if (relaunch) relaunch();
            });
        } else if (relaunchBlock_) {
            relaunchBlock_();
        }
    } else {
        // Any response other than the first button counts as waiting.
        if (additionalWaitAction_) additionalWaitAction_();
        if (send && createEmail_) createEmail_(buildDiagnosticReport());
    }
}

std::string LimitedTimePerformerController::buildDiagnosticReport() const {
    HangReportInputs inputs = reportInputs_();
    // Replaces whatever the provider put there, so the report names the calls this controller
    // holds as stuck.
    inputs.frozenIdentifiers = frozenIdentifiers_;
    return SafeModeReport::diagnosticReport(inputs);
}
