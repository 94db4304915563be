#pragma once

// What a location's content view is handed: the listener of its overview, the children it owns
// (a test hands in stand-ins) and how going to a folder moves the diagram.

#include <functional>
#include <memory>

#include "diagram/results/animation_group.h"
#include "lists/biggest_files_controller.h"
#include "lists/outline_root_browser.h"
#include "search/search_panel_presenter.h"

class FolderSystemItem;

class NoScannedVolumeViewControllerListener {
public:
    virtual ~NoScannedVolumeViewControllerListener() = default;
    // The user asked to scan the shown location from its overview.
    virtual void rightPanelStartScanSelectedItem() = 0;
};

// How going to a folder moves the diagram: a drill into a folder below its root or out to one
// above it, with what runs when the drill ends.
using DiagramDrill = std::function<void(FolderSystemItem* folder, std::function<void()> completion)>;

// The children the controller owns; each left empty is made as the placeholder of its kind.
struct NoScannedVolumeChildren {
    std::unique_ptr<OutlineRootBrowser> outline;
    std::shared_ptr<BiggestFilesList> biggest;
    std::unique_ptr<SearchPanelPresenter> searchPanel;
    // Empty: runAnimationGroup() on the root view.
    AnimationGroupRunner animationRunner;
    // Empty: the diagram's own drill animations.
    DiagramDrill drillIn;
    DiagramDrill drillOut;
};
