#pragma once

// How the user picks another folder to scan, and the tests a path passes before it becomes a
// location. The main window controller makes one with its window and is its only caller.
//
// - The panel is window-modal on the active window, else on the application's first window;
//   with no window at all there is no panel and the completion gets no path at once.
// - A completion runs once, on the main thread, and never after the controller is gone. A
//   second panel replaces the first, whose completion then gets no path.
// - The chosen path is tested again when the panel ends, off the main thread: a folder removed
//   meanwhile, or a name the panel could not give back as bytes, gives no path. One that does
//   not answer within the path look's limit gives no path and is named to the folder-does-not-
//   answer hook; its late answer is dropped.
// - Folder tests follow links; processUserAddedPath runs under the location queries' time
//   limit, so a dead network mount answers no at once.
// - The access check answers yes before it returns: Linux has no per-folder grant to ask for.
// - Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "access/checks/open_dialog_mode.h"
#include "sidebar/folders/open_panel.h"

class LocationQueries;
class QWidget;

class ChooseFolderController {
public:
    using PanelFactory = std::function<std::unique_ptr<OpenPanel>(const OpenDialogMode& mode)>;
    using Completion = std::function<void(std::optional<std::string> path)>;
    using FolderDoesNotAnswer = std::function<void(const std::string& path)>;

    // Without a factory no panel is shown: every choice ends with no path.
    explicit ChooseFolderController(PanelFactory makePanel = {}, LocationQueries* queries = nullptr);
    ~ChooseFolderController();
    ChooseFolderController(const ChooseFolderController&) = delete;
    ChooseFolderController& operator=(const ChooseFolderController&) = delete;

    void chooseFolderToScanWithCompletion(Completion completion);
    // Told of a chosen folder that did not answer, before its caller gets no path.
    void setFolderDoesNotAnswer(FolderDoesNotAnswer tell) { folderDoesNotAnswer_ = std::move(tell); }
    // Whether the path names a folder (a link to one counts).
    bool processUserAddedPath(const std::string& path) const;
    void checkAccessFor(const std::string& path, bool isVolume, const std::function<void(bool)>& completion) const;

    // The panel shown last; none before the first.
    OpenPanel* openPanel() const { return openPanel_.get(); }
    // Where a panel goes: the active window, else the first shown window; none without one.
    static QWidget* sheetWindow();

private:
    // Hands `completion` the chosen folder once it is looked at.
    void endWithChosenPath(OpenPanel::Response response, Completion completion);

    PanelFactory makePanel_;
    LocationQueries& queries_;
    FolderDoesNotAnswer folderDoesNotAnswer_;
    std::unique_ptr<OpenPanel> openPanel_;
    // The completion of the panel shown last, until that panel ends.
    std::shared_ptr<Completion> pending_;
    // Panels' endings hold it weakly: once it is gone, they call nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
