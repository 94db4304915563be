/*
 * Checks validateMenuCommand by building a state, asking for one command and mostly comparing the
 * whole answer, so that a field set by mistake fails as well as a wrong one. Two tests run tables
 * of named cases, each on a fresh state from consented(); the others set up their states by hand.
 * Titles are compared with their literal English texts, so a change of those phrases shows up here
 * too.
 */
#include "app/controller/menu_validation.h"

#include <gtest/gtest.h>

namespace {

using State = MainMenuState;
using Kind = State::EntryKind;

// The starting point for rules that come after the consent check. The cases for the home folder
// rely on this exact path, "/home/u".
State consented() {
    State state;
    state.consentAccepted = true;
    state.homeFolder = "/home/u";
    return state;
}

// Leaves isBeingScanned false; a case that needs it sets it on the stored entry afterwards.
State::Entry entry(Kind kind, std::string path, std::string name = "Data", bool scanned = false, int scanning = 0) {
    return {.kind = kind, .path = std::move(path), .displayName = std::move(name), .isScanned = scanned,
            .scanningState = scanning};
}

}  // namespace

// The entry is fully scanned and the chart can be displayed, so the export and the chart command
// would be enabled if consent were given. Their disabled answers therefore come from the consent
// check and not from a poor state.
TEST(MenuValidation, BeforeConsentOnlyTheCheckForUpdatesIsEnabledAndNothingElseChanges) {
    State state;  // not accepted
    state.selected = entry(Kind::volume, "/", "Macintosh HD", true, 3);
    state.canDisplayPieChart = true;
    for (MenuCommand command : {MenuCommand::switchPieChartDisplaying, MenuCommand::exportReportAction,
                                MenuCommand::actionRemoveFolder, MenuCommand::changeNeedShowNewsAutomatically,
                                MenuCommand::promotionWindow, MenuCommand::other}) {
        // The comparison covers all four fields, so it also proves that hidden, title and checked
        // are left unset.
        EXPECT_EQ(validateMenuCommand(command, state), MenuItemLook{}) << static_cast<int>(command);
    }
    EXPECT_EQ(validateMenuCommand(MenuCommand::checkForUpdates, state), MenuItemLook{.enabled = true});
}

// Each row changes a consented state with its own function and gives the complete look expected.
// Several rows form contrasts, such as a stopped scan (2), which can be exported, and a running
// one (1), which cannot, though both have the same title.
TEST(MenuValidation, TitlesFollowTheChartTheScanAndTheSelectedEntry) {
    struct Case {
        const char* name;
        MenuCommand command;
        // Takes the state by reference, so a row can set several fields that only matter together,
        // for example scanRunning and the selected entry.
        std::function<void(State&)> set;
        MenuItemLook look;
    };
    const Case cases[] = {
        {"chart shown", MenuCommand::switchPieChartDisplaying,
         [](State& s) { s.canDisplayPieChart = s.isPieChartDisplaying = true; },
         {.enabled = true, .title = "Hide Chart "}},
        {"chart collapsed", MenuCommand::switchPieChartDisplaying, [](State& s) { s.canDisplayPieChart = true; },
         {.enabled = true, .title = "Show Chart"}},
        {"no chart to show", MenuCommand::switchPieChartDisplaying, [](State& s) { s.isPieChartDisplaying = true; },
         {.enabled = false, .title = "Show Chart"}},
        {"export of a stopped scan", MenuCommand::exportReportAction,
         [](State& s) { s.selected = entry(Kind::volume, "/", "Data", true, 2); },
         {.enabled = true, .title = "Export report to CSV for \"Data\"..."}},
        {"export of a running scan", MenuCommand::exportReportAction,
         [](State& s) { s.selected = entry(Kind::volume, "/", "Data", true, 1); },
         {.enabled = false, .title = "Export report to CSV for \"Data\"..."}},
        {"export names shown as written", MenuCommand::exportReportAction,
         [](State& s) { s.selected = entry(Kind::favourite, "/x", "R&D <old>", true, 3); },
         {.enabled = true, .title = "Export report to CSV for \"R&&D <old>\"..."}},
        {"export without a name", MenuCommand::exportReportAction,
         [](State& s) { s.selected = entry(Kind::favourite, "/x", "", true, 3); },
         {.enabled = true, .title = "Export report to CSV for \"\"..."}},
        {"export without a selection keeps the title", MenuCommand::exportReportAction, [](State&) {}, {}},
        {"stop while a scan runs", MenuCommand::toggleStartStopScan,
         [](State& s) { s.scanRunning = true; s.selected = entry(Kind::volume, "/", "Data", true); },
         {.enabled = true, .title = "Stop scanning"}},
        {"rescan of a scanned entry", MenuCommand::toggleStartStopScan,
         [](State& s) { s.selected = entry(Kind::volume, "/", "Data", true); },
         {.enabled = true, .title = "Rescan"}},
        {"scan, review window up", MenuCommand::toggleStartStopScan, [](State& s) { s.reviewWindowVisible = true; },
         {.enabled = false, .title = "Scan"}},
        {"sidebar: the entry being scanned", MenuCommand::leftPanelScanSelectedItem,
         [](State& s) {
             // With scanRunning set, the general rule would answer disabled and "Scan". The
             // expected "Stop" shows that the entry's own scan is looked at first.
             s.scanRunning = true;
             s.selected = entry(Kind::volume, "/");
             // Comes after the assignment of the entry, since that replaces the whole optional.
             s.selected->isBeingScanned = true;
         },
         {.enabled = true, .title = "Stop"}},
        {"sidebar: another entry while a scan runs", MenuCommand::leftPanelScanSelectedItem,
         [](State& s) { s.scanRunning = true; s.selected = entry(Kind::volume, "/", "Data", true); },
         {.enabled = false, .title = "Rescan"}},
        {"sidebar: nothing runs", MenuCommand::leftPanelScanSelectedItem, [](State&) {},
         {.enabled = true, .title = "Scan"}},
        {"scan a folder while scanning", MenuCommand::actionScanFolder, [](State& s) { s.scanRunning = true; },
         {.enabled = false}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so that nothing set by one row reaches the next.
        State state = consented();
        c.set(state);
        // The row's name goes into the failure message, as the line number is the same for all
        // rows.
        EXPECT_EQ(validateMenuCommand(c.command, state), c.look) << c.name;
    }
}

// Each selection is checked against both folder commands, because they depend on the same entry:
// of these rows only the recent folder can be added to the favourites. It uses the home folder's
// path on purpose, to show that the home folder is hidden as a favourite but not as a recent.
TEST(MenuValidation, TheFolderRowsFollowTheKindOfTheSelectedEntry) {
    struct Case {
        const char* name;
        // Empty stands for no selection.
        std::optional<State::Entry> selected;
        MenuItemLook remove;
        MenuItemLook addToFavourites;
    };
    const MenuItemLook hiddenAdd{.enabled = false, .hidden = true};
    const Case cases[] = {
        {"nothing selected", std::nullopt, {.hidden = true}, hiddenAdd},
        {"a volume ends shown and disabled", entry(Kind::volume, "/Volumes/Data"),
         {.enabled = false, .hidden = false, .title = "Remove Folder from Favorites"}, hiddenAdd},
        {"the home folder", entry(Kind::favourite, "/home/u"),
         {.enabled = true, .hidden = true, .title = "Remove Folder from Favorites"}, hiddenAdd},
        {"another favourite", entry(Kind::favourite, "/home/u/Music"),
         {.enabled = true, .hidden = false, .title = "Remove Folder from Favorites"}, hiddenAdd},
        {"a recent folder", entry(Kind::recent, "/home/u"),
         {.enabled = true, .hidden = false, .title = "Remove Folder from Recents"},
         {.enabled = true, .hidden = false}},
    };
    for (const Case& c : cases) {
        State state = consented();
        state.selected = c.selected;
        EXPECT_EQ(validateMenuCommand(MenuCommand::actionRemoveFolder, state), c.remove) << c.name;
        EXPECT_EQ(validateMenuCommand(MenuCommand::actionAddToFavorites, state), c.addToFavourites) << c.name;
    }
    // A favourite other than the home folder can be removed in the table above, so the review
    // window alone accounts for the disabled answer here.
    State state = consented();
    state.selected = entry(Kind::favourite, "/home/u/Music");
    state.reviewWindowVisible = true;
    EXPECT_FALSE(validateMenuCommand(MenuCommand::actionRemoveFolder, state).enabled) << "not during a review";
}

TEST(MenuValidation, SegmentsAreCheckedByTheSelectedOneAndLockedByTheReviewOrThePreferences) {
    State state = consented();
    state.selectedSegment = 1;
    // Both segments are asked in the same state, which shows that exactly the selected one is
    // checked.
    EXPECT_EQ(validateMenuCommand(MenuCommand::switchToBiggest, state), (MenuItemLook{.enabled = true, .checked = true}));
    EXPECT_EQ(validateMenuCommand(MenuCommand::switchToOutline, state), (MenuItemLook{.enabled = true, .checked = false}));
    state.preferencesVisible = true;
    EXPECT_FALSE(validateMenuCommand(MenuCommand::switchToOutline, state).enabled);
    // Reset before the review window is tried, so that each of the two locks is tested alone.
    state.preferencesVisible = false;
    state.reviewWindowVisible = true;
    EXPECT_FALSE(validateMenuCommand(MenuCommand::switchToBiggest, state).enabled);

    // The flag is true by default; turning it off has to give an explicit false, not an unset
    // check mark, which would leave the old mark in place.
    state.needShowNewsAutomatically = false;
    EXPECT_EQ(validateMenuCommand(MenuCommand::changeNeedShowNewsAutomatically, state),
              (MenuItemLook{.enabled = true, .checked = false}));
    EXPECT_FALSE(validateMenuCommand(MenuCommand::promotionWindow, state).enabled) << "no such windows here yet";
}
