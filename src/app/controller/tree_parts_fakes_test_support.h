/*
 * Lets a test drive the main window's controller and then read what it did. The fakes count or
 * store the controller's calls in public fields, which the test checks afterwards. Replies the
 * controller needs come from other public fields set beforehand, such as the yes or no given to an
 * alert. Unless the test holds the missing-folder answers, alert completions run inside the call
 * itself, so their follow-up work is done when the call returns.
 */
#pragma once

// For tests of the main window controller: recording fakes of the parts the window hands it
// (tree_controller_parts.h) and a sidebar table that counts its rebuilds.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/tree_controller_parts.h"
#include "diagram/radial_controller.h"
#include "diagram/volume_folder_protocol.h"
#include "sidebar/volumes_table_controller.h"

namespace treetest {

class FakeBiggest : public TreeBiggestFiles {
public:
    void initScannningWithRoot(const ItemRef<FolderSystemItem>&) override { ++started; }
    void stopScanning() override { ++stopped; }
    int started = 0;
    int stopped = 0;
};

class FakeRightPanel : public TreeRightPanel {
public:
    struct Update {
        std::string path;
        bool rescan;
    };
    // The diagram's controller is a real one, held by value, so the shell and roots set through it
    // take effect instead of being merely recorded.
    RadialController& radialViewController() override { return radial; }
    void setMainWindowShell(DiagramShell* shell) override { radial.setTreeController(shell); }
    TreeBiggestFiles& biggestVC() override { return biggest; }
    void refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& location) override { ++refreshes; }
    // A null root is accepted and recorded as an empty path, so a test can check that the panel
    // was told to show nothing.
    void updateWith(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) override {
        updates.push_back({root ? root->getFullPath() : "", rescan});
    }
    // Unlike `updateWith`, this dereferences the root unchecked, so the controller must pass one.
    void animateSwitchToScannedState(const std::shared_ptr<VolumeFolderProtocol>& root) override {
        animated.push_back(root->getFullPath());
    }
    // The test's callback runs before the path is recorded: inside it `removedVolumes` still lacks
    // this path, and the controller can be inspected in the middle of its removal.
    void volumeWasRemoved(const std::string& path) override {
        if (onVolumeRemoved) onVolumeRemoved(path);
        removedVolumes.push_back(path);
    }
    void makeActive() override { ++activations; }

    RadialController radial;
    FakeBiggest biggest;
    int refreshes = 0;
    std::vector<Update> updates;
    std::vector<std::string> animated;
    std::vector<std::string> removedVolumes;
    std::function<void(const std::string&)> onVolumeRemoved;
    int activations = 0;
};

class FakeCollection : public TreeCollection {
public:
    // Appends to `out` without clearing it. The answer depends on the fake's own `paths` alone:
    // with `paths` empty it is false even if `out` already held entries.
    bool getPathsArray(std::vector<std::string>& out) override {
        out.insert(out.end(), paths.begin(), paths.end());
        return !paths.empty();
    }
    void updateState() override { ++stateUpdates; }
    std::vector<std::string> paths;
    int stateUpdates = 0;
};

class FakeAlerts : public TreeAccessAlerts {
public:
    struct Shown {
        std::vector<std::string> folders;
        std::vector<std::string> unanswered;
        bool showSuppress;
    };
    // The question is recorded first, then either answered at once with `answerYes` or kept
    // unanswered, which lets a test change things while the alert is still up.
    void askToRemoveMissingFolder(const std::string& path, std::function<void(bool)> completion) override {
        missingAsked.push_back(path);
        if (holdMissingAnswers)
            heldMissingAnswers.push_back(std::move(completion));
        else
            completion(answerYes);
    }
    void showFolderReplacedBeforeScan(const std::string& path) override { replaced.push_back(path); }
    // Closes immediately, and calls `closed` without checking it, so the caller must pass a
    // callable one.
    void showFolderDoesNotAnswer(const std::string& path, double, std::function<void()> closed) override {
        notAnswering.push_back(path);
        closed();
    }
    bool shouldAskToGrantAccessForPath(const std::string&) override { return true; }
    std::vector<std::string> inaccessibleFoldersIn(const FolderSystemItem&, const std::vector<RefusedFolder>&) override {
        return inaccessible;
    }
    // Puts the limit into the text so a test can check which one was passed: "/a" with 20 seconds
    // gives "/a after 20.000000", as std::to_string prints six decimals.
    std::vector<std::string> unansweredFoldersIn(const std::vector<std::string>& paths, double limitSeconds) override {
        std::vector<std::string> lines;
        for (const std::string& path : paths) lines.push_back(path + " after " + std::to_string(limitSeconds));
        return lines;
    }
    // The alert is recorded before the completion runs, so one raised from within the completion
    // comes later in `shown`. An empty completion is allowed and leaves just the record.
    void showGrantAccess(const std::vector<std::string>& folders, const std::vector<std::string>& unanswered,
                         bool showSuppress, std::function<void(bool, bool)> completion) override {
        shown.push_back({folders, unanswered, showSuppress});
        if (completion) completion(grant, tickBox);
    }
    void showGrantFullDiskAccess() override { ++paneOpened; }
    // Chooses the path taken for a single item: false leads to the grant-access alert, true to the
    // rescan advice.
    bool isPathAccessible(const std::string&) override { return accessible; }
    void showRescanAdviceAfterGrantingAccess(std::function<void(bool)> completion) override {
        ++rescanAdvised;
        completion(rescan);
    }

    bool answerYes = false;
    // The missing-folder alerts stay up until the test answers them.
    bool holdMissingAnswers = false;
    // Same order as `missingAsked` while holding is on from the start. Calling an entry answers
    // that alert; the entry stays in the list afterwards.
    std::vector<std::function<void(bool)>> heldMissingAnswers;
    std::vector<std::string> missingAsked;
    std::vector<std::string> replaced;
    std::vector<std::string> notAnswering;
    std::vector<std::string> inaccessible;
    bool grant = false;
    bool tickBox = false;
    std::vector<Shown> shown;
    int paneOpened = 0;
    bool accessible = false;
    bool rescan = false;
    int rescanAdvised = 0;
};

class FakeHangGuard : public TreeHangGuard {
public:
    void onScanStarted() override { ++starts; }
    bool isScanStuck() const override { return stuck; }
    void forceShowAlert() override { ++alerts; }
    int starts = 0;
    bool stuck = false;
    int alerts = 0;
};

class FakeRelaunch : public TreeRelaunch {
public:
    void onScanStartedWith(const std::string& path) override { started.push_back(path); }
    void onScanFinished() override { ++finished; }
    std::vector<std::string> started;
    int finished = 0;
};

class FakeToolbar : public TreeToolbar {
public:
    void changeToolBarButtonsVisibility(bool hidden) override { this->hidden = hidden; }
    void setShowHideDiagramEnabled(bool enabled) override { diagramEnabled = enabled; }
    void setMenuSizeButtonEnabled(bool enabled) override { menuSizeEnabled = enabled; }
    bool hidden = false;
    // Empty until the controller first sets it, which tells "never set" from "set to false".
    std::optional<bool> diagramEnabled;
    // Starts as true so that a test can notice the controller disabling the button.
    bool menuSizeEnabled = true;
};

// The sidebar's table, counting how often its rows are rebuilt.
class CountingTable : public VolumesTableController {
public:
    using VolumesTableController::VolumesTableController;
    // Counts, then does the real rebuild, so `rows` and `headers` reflect the actual sidebar. A
    // call made while the base class is being constructed would not arrive here and is not
    // counted.
    void resetVolumesArray() override {
        ++resets;
        VolumesTableController::resetVolumesArray();
    }
    // The locations of the rows, in order (headers left out).
    Locations rows() const {
        Locations locations;
        for (int row = 0; row < numberOfRowsInTableView(); ++row) {
            if (auto item = getItemByRow(row)) locations.push_back(item);
        }
        return locations;
    }
    // The headers' titles, in order.
    std::vector<std::string> headers() const {
        std::vector<std::string> titles;
        for (int row = 0; row < numberOfRowsInTableView(); ++row) {
            if (auto group = getGroupByRow(row)) titles.push_back(group->groupName);
        }
        return titles;
    }
    int resets = 0;
};

}  // namespace treetest
