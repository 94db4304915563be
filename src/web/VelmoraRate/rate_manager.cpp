/*
 * Turns removals into decisions and page actions into the next page. A removal is logged first and
 * may then start a decision: the first page is checked on the calling thread, and its script is
 * read, unpacked and run on a background queue that shares the logs but not the manager. A yes
 * comes back to the main queue, where the page is presented and logged if the manager still
 * exists. Actions arrive through the presenter's listeners, are logged, close the sheet and choose
 * the next page from a fixed table.
 */
#include "web/VelmoraRate/rate_manager.h"

#include <QPointer>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dispatch.h"

namespace {

// The file's bytes, none when it cannot be read or holds more than `limit`.
std::optional<std::string> readFileUpTo(const std::string& path, std::size_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // One byte more than the limit tells a full file from one too large without reading the rest:
    // with a limit of 1048576, a count of 1048577 is refused and 1048576 passes.
    std::string bytes(limit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets the eof and fail bits, which is the normal case here, so
    // only the bad bit counts as a failure.
    if (file.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > limit) {
        std::fprintf(stderr, "Rate: the decision script %s is larger than %zu bytes, not read\n", path.c_str(), limit);
        return std::nullopt;
    }
    return bytes;
}

// On the decision's queue: everything it needs is handed over, nothing of the manager.
bool requestDecision(const std::string& scriptPath, const RateDataDecompressor* decompressor,
                     const UserActionsAnalyticsManager& logs, const TimeSource& time, const JSHandler& jsHandler) {
    const std::optional<std::string> packed = readFileUpTo(scriptPath, RateDataDecompressor::kMaxScriptSize);
    if (!packed || !decompressor) return false;
    const std::optional<std::string> script = decompressor->decompress(*packed);
    if (!script) return false;
    // In the order shouldDisplay takes them: the logs, then the seconds since 1970. The logs are
    // gathered now, not when the removal was reported, so later entries may be among them.
    const std::vector<RateDictionary> arguments{logs.dictionary(), RateDictionary(time.timeIntervalSince1970())};
    return jsHandler.callShouldDisplay(*script, arguments);
}

}  // namespace

RateSources RateManager::defaultSources() {
    return {std::make_shared<RealTimeSource>(), std::make_shared<VersionSourceImp>(),
            std::make_shared<RealDispatchStrategy>()};
}

std::shared_ptr<RateManager> RateManager::make(std::shared_ptr<RateManagerFactory> factory,
                                               std::shared_ptr<RateHTMLPresenter> presenter, RateSources sources,
                                               JSHandler jsHandler) {
    auto manager = std::make_shared<RateManager>(Private{}, std::move(factory), std::move(presenter),
                                                 std::move(sources), jsHandler);
    manager->preloadLoaders();
    // A weak pointer needs a shared owner, which does not exist inside the constructor, so
    // listening starts here. Factory and presenter must not be null.
    manager->presenter_->listeners().append(std::weak_ptr<RateHTMLPresenterListener>(manager));
    return manager;
}

// Members are set in the header's order, and this list depends on it: decompressor_ reads the
// factory parameter before factory_ moves it away, and analyticsManager_ needs factory_ and
// sources_ already filled.
RateManager::RateManager(Private, std::shared_ptr<RateManagerFactory> factory,
                         std::shared_ptr<RateHTMLPresenter> presenter, RateSources sources, JSHandler jsHandler)
    : loaders_(factory),
      jsHandler_(jsHandler),
      presenter_(std::move(presenter)),
      decompressor_(factory->decompressor()),
      factory_(std::move(factory)),
      sources_(std::move(sources)),
      analyticsManager_(std::make_shared<UserActionsAnalyticsManager>(factory_->logsDirectory(), sources_)) {}

// Weak pointers to this object have expired by now, so the entry is named by its address.
RateManager::~RateManager() { presenter_->listeners().remove(static_cast<const RateHTMLPresenterListener*>(this)); }

void RateManager::preloadLoaders() {
    std::vector<std::string> rawValues;
    for (WindowIdentifier identifier : factory_->windows()) rawValues.emplace_back(rawValue(identifier));
    loaders_.preloadLoaders(rawValues);
}

std::shared_ptr<RateUniversalHTMLLoader> RateManager::loader(WindowIdentifier identifier) {
    return loaders_.loader(std::string(rawValue(identifier)));
}

void RateManager::onDidFinishLaunch() { analyticsManager_->launchActions().add(); }

void RateManager::onRecoveryUsed() { analyticsManager_->recoveryActions().add(); }

void RateManager::onRemoveCompletedWithSuccess(bool success, bool containsPL, bool containsRegularFiles,
                                               QObject* contextWindow, bool canAutoShowInTheContext) {
    // Logged before the decision starts, so that the script finds this removal in its logs.
    analyticsManager_->addRemoveAction(success, containsPL, containsRegularFiles);
    if (canAutoShowInTheContext) showIfNeeded(contextWindow);
}

void RateManager::showIfNeeded(QObject* contextWindow) {
    const std::shared_ptr<RateUniversalHTMLLoader> first = loader(factory_->initialWindow());
    if (!first || !first->isActive()) return;
    std::optional<std::string> scriptPath = first->pathToJS();
    if (!scriptPath) return;
    // With a queue of their own, two quick removals decide side by side; the presenter then
    // accepts just one of two yeses.
    const platform::DispatchQueue queue =
        platform::DispatchQueue::serial(kDecisionQueueLabel, platform::QualityOfService::Background);
    // The manager is captured weakly and everything else as a copy or shared pointer, so a
    // decision can outlive it. QPointer turns null if the window is destroyed meanwhile, and a
    // later observer does not reach a decision already started.
    queue.async([weak = weak_from_this(), path = std::move(*scriptPath), decompressor = decompressor_,
                 logs = analyticsManager_, time = sources_.timeSource, jsHandler = jsHandler_,
                 window = QPointer<QObject>(contextWindow), observer = decisionObserver_] {
        const bool answer = requestDecision(path, decompressor.get(), *logs, *time, jsHandler);
        if (observer) observer(answer);
        if (!answer) return;
        // The manager is locked only on the main queue, so the background queue never holds the
        // last reference and never destroys it.
        platform::DispatchQueue::main().async([weak, window] {
            if (auto self = weak.lock()) self->presentInitialWindow(window.data());
        });
    });
}

void RateManager::presentInitialWindow(QObject* contextWindow) {
    const std::shared_ptr<RateUniversalHTMLLoader> first = loader(factory_->initialWindow());
    // A refused presentation leaves no entry; an accepted one is logged under the bare page name,
    // such as "in".
    if (!first || !presenter_->present(first, contextWindow)) return;
    logKey(first->typeIdentifier());
}

void RateManager::logKey(const std::string& key) {
    KeyedEmptyActionsSyncContainers& rate = analyticsManager_->rateActions();
    EmptyActionsSyncContainer* container = nullptr;
    {
        // The lock covers the lookup only. The add runs after it is released, so the container
        // must stay where it is once made.
        std::lock_guard lock(rate.containersLock());
        container = rate.container(key);
    }
    container->add();
}

void RateManager::presentPage(WindowIdentifier identifier) {
    // Without a window: over the parent of the page just closed.
    if (std::shared_ptr<RateUniversalHTMLLoader> page = loader(identifier)) presenter_->present(page, nullptr);
}

void RateManager::didReceiveAction(const std::string& action, const std::shared_ptr<RateUniversalHTMLLoader>& loader) {
    if (!loader) return;
    const std::string page = loader->typeIdentifier();
    // Logged before the page is recognised, so an action of an unknown page "zz" is still counted
    // under "zz-<action>" but closes nothing.
    logKey(page + "-" + action);
    const std::optional<WindowIdentifier> identifier = windowIdentifierFromRawValue(page);
    if (!identifier) return;
    // Must come before the next page, because the presenter refuses a page while another is up.
    presenter_->close();
    switch (*identifier) {
    case WindowIdentifier::likeDislike:
        if (action == "action_in_dislike") presentPage(WindowIdentifier::complaint);
        else if (action == "action_in_like") presentPage(WindowIdentifier::rate);
        else if (action == "action_in_likeFour") presentPage(WindowIdentifier::rateFour);
        break;
    case WindowIdentifier::complaint:
        if (action == "action_cm_contactus" && contactUsPresenter_) {
            // The copy keeps the callable alive should it replace the stored one, or let the
            // manager go, while it runs.
            const std::function<void()> contactUs = contactUsPresenter_;
            contactUs();
        }
        break;
    case WindowIdentifier::rate:
    case WindowIdentifier::rateFour: break;
    }
}
