/*
 * Carries a folder choice from panel to caller: a window is picked, the panel ends, the chosen
 * path is looked at, and then the completion runs. The completion sits in a shared holder that is
 * emptied as it is called, so a replacement, the panel's ending and the look's timeout may all
 * reach for it and the first one wins.
 */
#include "sidebar/folders/choose_folder_controller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <utility>

#include "platform/path_lookup.h"
#include "scan/locations/location_queries.h"

ChooseFolderController::ChooseFolderController(PanelFactory makePanel, LocationQueries* queries)
    : makePanel_(std::move(makePanel)), queries_(queries ? *queries : LocationQueries::shared()) {}

ChooseFolderController::~ChooseFolderController() {
    // Before the panel goes, so that nothing it reports on its way out reaches a caller.
    alive_.reset();
}

void ChooseFolderController::chooseFolderToScanWithCompletion(Completion completion) {
    // Made before anything is replaced: a factory that gives no panel leaves an earlier panel open
    // and its caller still waiting.
    std::unique_ptr<OpenPanel> panel = makePanel_ ? makePanel_(OpenDialogMode::chooseFolder()) : nullptr;
    if (!panel) {
        if (completion) completion(std::nullopt);
        return;
    }
    auto once = std::make_shared<Completion>(std::move(completion));
    std::shared_ptr<Completion> replaced = std::exchange(pending_, once);
    // The replaced panel closes silently when it goes; its caller learns here that it chose nothing.
    std::unique_ptr<OpenPanel> previous = std::exchange(openPanel_, std::move(panel));
    // Emptying the holder before the call means a late ending of the old panel finds nothing to
    // run.
    if (replaced && *replaced) std::exchange(*replaced, {})(std::nullopt);
    // Gone before the window is picked: the replaced panel may be the active window.
    previous.reset();

    QWidget* window = sheetWindow();
    if (!window) {
        pending_.reset();
        if (*once) std::exchange(*once, {})(std::nullopt);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    openPanel_->beginSheetModalForWindow(*window, [this, alive, once](OpenPanel::Response response) {
        // The weak flag is tested before any member is touched, since the controller may be gone.
        // An empty holder means this panel was replaced or has already ended.
        if (alive.expired() || !*once) return;
        Completion completion = std::exchange(*once, {});
        if (pending_ == once) pending_.reset();
        endWithChosenPath(response, std::move(completion));
    });
}

void ChooseFolderController::endWithChosenPath(OpenPanel::Response response, Completion completion) {
    // This is still the panel that ended, because the ending of a replaced one stops at its empty
    // holder.
    const std::vector<std::string> urls = openPanel_ ? openPanel_->urls() : std::vector<std::string>{};
    if (urls.empty() || urls.back().empty() || response != OpenPanel::Response::ok) {
        if (completion) completion(std::nullopt);
        return;
    }
    const std::string path = urls.back();
    auto once = std::make_shared<Completion>(std::move(completion));
    std::weak_ptr<bool> alive = alive_;
    // The answer and the timeout share one holder, so whichever comes second finds it empty and
    // returns.
    platform::PathLookup::run<bool>(
        "folder:" + path, [path] { return LocationQueries::isFolderNow(path); },
        [once, alive, path](bool folder) {
            if (alive.expired() || !*once) return;
            std::exchange(*once, {})(folder ? std::optional(path) : std::nullopt);
        },
        [this, once, alive, path] {
            if (alive.expired() || !*once) return;
            if (folderDoesNotAnswer_) folderDoesNotAnswer_(path);
            std::exchange(*once, {})(std::nullopt);
        });
}

bool ChooseFolderController::processUserAddedPath(const std::string& path) const {
    // No answer in time counts as not a folder.
    return !path.empty() && queries_.isFolder(path).value_or(false);
}

void ChooseFolderController::checkAccessFor(const std::string&, bool, const std::function<void(bool)>& completion) const {
    if (completion) completion(true);
}

QWidget* ChooseFolderController::sheetWindow() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    // The widgets' own list has no order; the windows' list is in the order they were made.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    // The windows' list gives the order and the widgets' list only leads from a handle to its
    // widget. Popups, tool tips and the like are passed over by their type.
    for (QWindow* handle : QGuiApplication::topLevelWindows()) {
        for (QWidget* widget : widgets) {
            if (widget->windowHandle() != handle || !widget->isVisible()) continue;
            const Qt::WindowType type = widget->windowType();
            if (type == Qt::Window || type == Qt::Dialog) return widget;
        }
    }
    return nullptr;
}
