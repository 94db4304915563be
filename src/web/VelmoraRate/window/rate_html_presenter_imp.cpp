/*
 * Shows a rate page as a sheet in three steps: present() checks its input and claims the
 * presenter, a block on the main queue hands the loader to the dialogue, and a delayed block calls
 * beginSheet(). The blocks hold the presenter weakly, and a presentation number ties the last step
 * to the call that queued it. As the dialogue's delegate, the presenter then hears of page actions
 * and of a window that closed by itself.
 */
#include "web/VelmoraRate/window/rate_html_presenter_imp.h"

#include <sys/stat.h>

#include <iostream>
#include <utility>
#include <vector>

#include "VXCocoaPackage/sheets/window_sheets.h"
#include "platform/dispatch.h"
#include "web/VelmoraRate/window/rate_window_controller.h"

namespace {

// A static inside a function is built at first use, so it does not depend on the start-up order of
// other files.
std::function<QWidget*()>& mainWindowProvider() {
    static std::function<QWidget*()> provider;
    return provider;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Null, or an object that is not a widget, gives null, which sends present() on to its next choice
// of parent.
QWidget* topLevelOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? widget->window() : nullptr;
}

}  // namespace

void RateHTMLPresenterImp::setMainWindowProvider(std::function<QWidget*()> provider) {
    mainWindowProvider() = std::move(provider);
}

QWidget* RateHTMLPresenterImp::mainWindow() { return mainWindowProvider() ? mainWindowProvider()() : nullptr; }

const std::shared_ptr<RateDialogue>& RateHTMLPresenterImp::sharedDialogue() {
    // Never destroyed: its window must not outlive the application object.
    static auto* dialogue = new std::shared_ptr<RateDialogue>(std::make_shared<VelmoraRate::RateWindowController>());
    return *dialogue;
}

RateHTMLPresenterImp::RateHTMLPresenterImp(std::shared_ptr<RateDialogue> dialogue) : dialogue_(std::move(dialogue)) {}

RateDialogue& RateHTMLPresenterImp::dialogue() {
    if (!dialogue_) dialogue_ = sharedDialogue();
    return *dialogue_;
}

// The checks that can refuse come before any state changes, so a refused call leaves the last
// parent and a running presentation as they were.
bool RateHTMLPresenterImp::present(const std::shared_ptr<RateUniversalHTMLLoader>& loader, QObject* window) {
    QWidget* parent = topLevelOf(window);
    if (!parent) parent = sheetParent_;
    if (!parent) parent = mainWindow();
    if (!parent || !loader) return false;
    const std::optional<std::string> path = loader->pathToHTML();
    if (!path) {
        std::cerr << "App tried to present html for " << loader->typeIdentifier() << ", but file not found" << std::endl;
        return false;
    }
    if (!fileExists(*path)) {
        std::cerr << "App tried to present html for " << loader->typeIdentifier() << ", but file at path \"" << *path
                  << "\" does not exist" << std::endl;
        return false;
    }
    if (isPresented_.load()) return false;
    isPresented_.store(true);
    sheetParent_ = parent;
    // Needs a shared_ptr owner, since otherwise the weak pointer is empty and the queued blocks do
    // nothing. It is set at every presentation because presenters may share one dialogue.
    dialogue().setDelegate(weak_from_this());
    const int presentation = ++presentation_;
    const std::weak_ptr<RateHTMLPresenterImp> weak = weak_from_this();
    platform::DispatchQueue::main().async([weak, page = std::weak_ptr<RateUniversalHTMLLoader>(loader), presentation] {
        auto self = weak.lock();
        if (!self) return;
        self->dialogue().setLoader(page.lock());
        platform::DispatchQueue::main().asyncAfter(platform::Seconds(kSheetDelaySeconds), [weak, presentation] {
            if (auto presenter = weak.lock()) presenter->beginSheet(presentation);
        });
    });
    return true;
}

void RateHTMLPresenterImp::beginSheet(int presentation) {
    // Example: presentation 1 is closed and 2 starts within the second. The block of 1 finds
    // presentation_ at 2 and leaves, so the sheet waits for the full delay of 2.
    if (presentation != presentation_ || !isPresented_.load()) return;
    QWidget* parent = sheetParent_;
    if (!parent) {
        // The parent went within the second: nothing to show over.
        isPresented_.store(false);
        return;
    }
    QWidget* window = dialogue().window();
    // Recorded first, so a close reported while the sheet is beginning is already recognised.
    sheetWindow_ = window;
    vx_beginSheet(parent, window);
}

void RateHTMLPresenterImp::close() {
    // Asks for the window as it stands; window() would create one just to close it.
    QWidget* window = dialogue_ ? dialogue_->currentWindow() : nullptr;
    if (!window) return;
    // Cleared before the sheet ends, so a close reported from within that call no longer matches
    // and does not end the sheet again.
    sheetWindow_ = nullptr;
    vx_endSheet(window);
    isPresented_.store(false);
}

void RateHTMLPresenterImp::dialogueWindowDidClose(RateDialogue&, const QWidget* window, bool destroyed) {
    if (!window || window != sheetWindow_) return;
    sheetWindow_ = nullptr;
    isPresented_.store(false);
    // Closed past the sheet layer: the parent must not stay covered.
    if (!destroyed) vx_endSheet(const_cast<QWidget*>(window));
}

void RateHTMLPresenterImp::didReceiveAction(RateDialogue& dialogue, const std::string& action) {
    const std::shared_ptr<RateUniversalHTMLLoader> loader = dialogue.loader();
    if (!loader) return;
    // Last added first; the list is walked as it was, dead entries dropped afterwards.
    const std::vector<VXWeakObjectWrapper<RateHTMLPresenterListener>> entries = listeners_.objects();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (std::shared_ptr<RateHTMLPresenterListener> listener = it->value()) listener->didReceiveAction(action, loader);
    }
    listeners_.compact();
}

std::shared_ptr<RateManager> makeRateManagerWithWindows(std::shared_ptr<RateManagerFactory> factory) {
    return RateManager::make(std::move(factory), std::make_shared<RateHTMLPresenterImp>());
}
