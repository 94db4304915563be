/*
 * Works as a fixed decision: the consent check comes first and ends everything else, then a switch
 * picks the rule for the command. The rules read nothing but the state passed in, mostly through
 * three small predicates on the selected entry, which all answer false when nothing is selected.
 * Two rules with more to them, the remove-folder row and the segment rows, have helpers of their
 * own.
 */
#include "app/controller/menu_validation.h"

#include "localization/common_phrases_localizable.h"
#include "localization/main_menu_controller_localizable.h"
#include "localization/rq_tree_controller_localizable.h"
#include "localization/volumes_table_localizable.h"

// Escape a name once only: "R&D" becomes "R&&D", and a second pass would make it "R&&&&D". An
// empty name stays empty.
std::string menuTitleEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

namespace {

using Kind = MainMenuState::EntryKind;

// Favourites and recents both count as folders.
bool isFolder(const MainMenuState& state) { return state.selected && state.selected->kind != Kind::volume; }
bool isRecent(const MainMenuState& state) { return state.selected && state.selected->kind == Kind::recent; }
bool isScanned(const MainMenuState& state) { return state.selected && state.selected->isScanned; }

// The remove-folder row as its assignments run: an entry that is no folder is hidden first, and
// then shown again unless it is the home folder, so a selected volume ends shown and disabled.
MenuItemLook removeFolderLook(const MainMenuState& state) {
    MenuItemLook look;
    look.enabled = isFolder(state) && !state.reviewWindowVisible;
    look.hidden = !isFolder(state);
    // With nothing selected the row ends disabled and hidden, and its title stays unset.
    if (!state.selected) return look;
    if (isRecent(state)) {
        look.title = RQTreeControllerLocalizable::removeFolderFromRecentsMenuCommand();
    } else {
        // Overwrites the value set above, for favourites and volumes alike. A recent entry never
        // gets here, so a recent one at the home folder's path stays visible.
        look.hidden = state.selected->path == state.homeFolder;
        look.title = RQTreeControllerLocalizable::removeFolderFromFavoritesMenuCommand();
    }
    return look;
}

// The check mark does not depend on the lock: with segment 1 selected and the preferences open,
// that row is disabled but still checked.
MenuItemLook segmentLook(const MainMenuState& state, int segment) {
    return {.enabled = !state.preferencesVisible && !state.reviewWindowVisible,
            .checked = state.selectedSegment == segment};
}

}  // namespace

MenuItemLook validateMenuCommand(MenuCommand command, const MainMenuState& state) {
    if (!state.consentAccepted) return {.enabled = command == MenuCommand::checkForUpdates};
    switch (command) {
        case MenuCommand::checkForUpdates:
            return {.enabled = true};
        case MenuCommand::switchPieChartDisplaying:
            // "Hide" needs both flags, so a chart that cannot be displayed gets the "Show" title
            // even if isPieChartDisplaying is set.
            return {.enabled = state.canDisplayPieChart,
                    .title = state.canDisplayPieChart && state.isPieChartDisplaying
                                 ? MainMenuControllerLocalizable::hidePieChart()
                                 : MainMenuControllerLocalizable::showPieChart()};
        case MenuCommand::actionScanFolder:
            return {.enabled = !state.reviewWindowVisible && !state.scanRunning};
        case MenuCommand::exportReportAction: {
            MenuItemLook look;
            if (!state.selected) return look;
            const int scanning = state.selected->scanningState;
            // An entry scanned before can be in state 1 while it is scanned again: the export is
            // then disabled, but its title still names the entry.
            look.enabled = state.selected->isScanned && (scanning == 2 || scanning == 3);
            look.title = MainMenuControllerLocalizable::exportReportToCSVWithFolderName(
                "\"" + menuTitleEscaped(state.selected->displayName) + "\"");
            return look;
        }
        case MenuCommand::toggleStartStopScan:
            // A running scan decides the title before the selected entry does, so "stop" wins even
            // over an entry that is already scanned.
            return {.enabled = !state.reviewWindowVisible,
                    .title = state.scanRunning ? VolumesTableLocalizable::stopScanningToolTip()
                             : isScanned(state) ? VolumesTableLocalizable::rescanToolTip()
                                                : MainMenuControllerLocalizable::scan()};
        case MenuCommand::actionRemoveFolder:
            return removeFolderLook(state);
        // Has to come before the general rule below, which disables the row whenever a scan runs
        // and would leave no way to stop this one here.
        case MenuCommand::leftPanelScanSelectedItem:
            if (state.selected && state.selected->isBeingScanned)
                return {.enabled = true, .title = CommonPhrasesLocalizable::stopString()};
            return {.enabled = !state.scanRunning,
                    .title = isScanned(state) ? CommonPhrasesLocalizable::rescanString()
                                              : CommonPhrasesLocalizable::scanString()};
        case MenuCommand::actionAddToFavorites:
            return {.enabled = isRecent(state), .hidden = !isRecent(state)};
        case MenuCommand::switchToBiggest:
            return segmentLook(state, 1);
        case MenuCommand::switchToOutline:
            return segmentLook(state, 0);
        case MenuCommand::diagramCommand:
            return {.enabled = state.diagramAnswer};
        case MenuCommand::changeNeedShowNewsAutomatically:
            return {.enabled = true, .checked = state.needShowNewsAutomatically};
        case MenuCommand::promotionWindow:
            return {.enabled = state.promotionWindowsAvailable};
        case MenuCommand::other:
            return {.enabled = state.documentAnswer};
    }
    // The switch has no default, so a compiler can warn about a command without a rule; only a
    // value outside the enumeration reaches this line.
    return {};
}
