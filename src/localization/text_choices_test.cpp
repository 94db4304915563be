/*
 * Checks the text choices against literal English texts, mostly through tables of cases: each row
 * holds the inputs and the expected text, and a loop compares them and streams the inputs into the
 * failure message. The fixture installs a test bundle first, because the texts are looked up
 * through the main bundle. Comparisons cover whole strings or whole structs, so a changed space,
 * line break or button order fails a test. Only the last test sets the system version itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "localization/alert_text_choices.h"
#include "localization/collection_text_choices.h"
#include "localization/menu_text_choices.h"
#include "localization/screen_text_choices.h"
#include "localization/settings_wording.h"
#include "localization/text_table_test_support.h"

// The expected texts are typed from the tables' definitions.
namespace localization {
namespace {

using test_support::ScopedSystemVersion;
using test_support::TestBundle;

// GoogleTest builds a new fixture object for each test, so each one starts with its own bundle.
class TextChoices : public ::testing::Test {
protected:
    TestBundle bundle_;  // no strings tables: every text is its English default
    // The bundle has to be in place before a test body asks for its first text, which is why this
    // is done in SetUp and not in the tests.
    void SetUp() override { bundle_.install(); }
};

// The location kind changes the title and the noun after the path, while the buttons stay the same
// and in the same order.
TEST_F(TextChoices, GrantAccessAlertsByLocationKind) {
    const std::vector<std::string> buttons = {"How to Allow Access", "Later"};
    EXPECT_EQ(grantAccessRequiredToScanAlert(ScanLocationKind::volume, "/media/usb"),
              (AlertTexts{"Cannot scan the volume",
                          "Your user may not read the \"/media/usb\" volume.\nAllow access to it, then rescan.", buttons}));
    EXPECT_EQ(grantAccessRequiredToScanAlert(ScanLocationKind::folder, "/home/u/Mail"),
              (AlertTexts{"Cannot scan the folder",
                          "Your user may not read the \"/home/u/Mail\" folder.\nAllow access to it, then rescan.", buttons}));
}

// The count of paths alone decides: 1 gives the singular texts, while 0, 2 and 3 give the plural
// ones.
TEST_F(TextChoices, UnreadFoldersAlertTakesTheSingularTextsForExactlyOneFolder) {
    const std::string many = "Some folders were not scanned due to lack of access";
    const std::string manyHead = "These folders could not be read, so their sizes are not counted:\n";
    // The tail starts with a line break because the joined paths end without one. With no paths,
    // the break that ends the head and this one meet and leave a blank line.
    const std::string tail = "\nAsk their owners to let your user read them, or change their permissions, then rescan.";
    struct Case {
        std::vector<std::string> paths;
        std::string message, informative;
    };
    // Paths are joined by one line break each and are not filtered: "/a", "" and "/c" give
    // "/a\n\n/c", where the empty path keeps a line of its own.
    const std::vector<Case> cases = {
        {{"/a"}, "Folder was not scanned due to lack of access",
         "This folder could not be read, so its size is not counted:\n/a\nAsk its owner to let your user read it, or "
         "change its permissions, then rescan."},
        {{"/a", "/b b"}, many, manyHead + "/a\n/b b" + tail},
        {{"/a", "", "/c"}, many, manyHead + "/a\n\n/c" + tail},
        {{}, many, manyHead + tail},
    };
    for (const Case& c : cases) {
        const AlertTexts alert = inaccessibleFoldersAlert(c.paths);
        // The number of paths is streamed on failure, which is enough to identify the row since no
        // two rows have the same count.
        EXPECT_EQ(alert, (AlertTexts{c.message, c.informative, {"How to Allow Access", "Later"}})) << c.paths.size();
    }
}

TEST_F(TextChoices, RescanAdviceVanishedFolderAndRemoveCommand) {
    EXPECT_EQ(rescanAdviceAlert(),
              (AlertTexts{"The folder was not scanned", "Perform a rescan to refresh data.", {"Rescan", "Later"}}));
    // The path holds quotes and a percent sign on purpose: both must come out unchanged, neither
    // escaped nor read as a placeholder.
    EXPECT_EQ(folderDoesNotExistAlert("/x/\"q\" 5%"),
              (AlertTexts{"Cannot scan the folder",
                          "The folder \"/x/\"q\" 5%\" does not exist.\nWould you like to remove it from the Favorites list?",
                          {"Yes", "No"}}));
    EXPECT_EQ(removeFolderCommandTitle(true), "Remove Folder from Recents");
    EXPECT_EQ(removeFolderCommandTitle(false), "Remove Folder from Favorites");
}

// Each row calls the function while the table is being built, so the loop below only compares two
// finished strings.
TEST_F(TextChoices, MainMenuItemsByState) {
    struct Case {
        std::string title, expected;
    };
    // The first two rows differ only in the scanned flag and expect the same title, which pins
    // down that a running scan takes precedence. The last row passes a name that contains a
    // placeholder, "%@", and expects it to survive the formatting.
    const std::vector<Case> cases = {
        {scanMenuItemTitle(true, true), "Stop scanning"},
        {scanMenuItemTitle(true, false), "Stop scanning"},
        {scanMenuItemTitle(false, true), "Rescan"},
        {scanMenuItemTitle(false, false), "Scan"},
        {categoryListMenuItemTitle(true), "Expand Category List"},
        {categoryListMenuItemTitle(false), "Collapse Category List"},
        {fullScreenMenuItemTitle(true), "Exit Full Screen"},
        {fullScreenMenuItemTitle(false), "Enter Full Screen"},
        {diagramSelectMenuItemTitle(true), "Deselect"},
        {diagramSelectMenuItemTitle(false), "Select"},
        {exportReportMenuItemTitle("System Disk"), "Export report to CSV for \"System Disk\"..."},
        {exportReportMenuItemTitle(""), "Export report to CSV for \"\"..."},
        {exportReportMenuItemTitle("50% %@"), "Export report to CSV for \"50% %@\"..."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.title, c.expected);

    // The space after "Hide Chart" belongs to the expected text, and the comparison is exact, so
    // trimming it in the table would fail here.
    EXPECT_EQ(chartMenuItem(true, true), (MenuItemLook{"Hide Chart ", true}));
    EXPECT_EQ(chartMenuItem(true, false), (MenuItemLook{"Show Chart", true}));
    // The shown flag must not matter once the diagram cannot be shown: both values give the same
    // disabled item.
    EXPECT_EQ(chartMenuItem(false, true), (MenuItemLook{"Show Chart", false}));
    EXPECT_EQ(chartMenuItem(false, false), (MenuItemLook{"Show Chart", false}));
}

// The action is kept as an int so that a row can hold a number which stands for none of the three
// actions.
TEST_F(TextChoices, CollectionActionButtonAndMenu) {
    struct Case {
        bool scanRunning, rootScanned;
        int action;
        std::string expected;
    };
    // The rows follow the order of the checks. While a scan runs, neither the root nor the action
    // counts; with an unscanned root, action 2 still gives the start title; only a scanned root
    // without a running scan lets the action decide.
    const std::vector<Case> cases = {
        {true, true, 1, "Stop Scanning"},    {true, false, 0, "Stop Scanning"},
        {false, false, 2, "Start Scanning"}, {false, true, 0, "Review to Remove"},
        {false, true, 1, "Review to Move"},  {false, true, 2, "Review to Copy"},
        {false, true, 7, "Review to Remove"},  // a value out of range counts as remove
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collectionActionButtonTitle(c.scanRunning, c.rootScanned, CollectionAction(c.action)), c.expected)
            << c.scanRunning << c.rootScanned << c.action;
    }
    // The position in this array is the action's value, so the check covers the order as well as
    // the texts.
    const std::array<std::string, 3> menu = {"Remove", "Move to Folder...", "Copy to Folder..."};
    EXPECT_EQ(collectionActionMenuItemTitles(), menu);
}

// The title and the main button are checked from the same row, because both take the same state,
// action and failure count and have to agree.
TEST_F(TextChoices, RemoveListTitleAndButtonByStateAndAction) {
    using S = RemoveListState;
    struct Case {
        S state;
        int action;
        int failed;
        std::string title, button;
    };
    // The failure count matters only in the completed state: 0 gives the success title and
    // "Close", while 1, 2 and 5 give the partial title and "Retry". In the other two states the
    // button keeps the action's name.
    const std::vector<Case> cases = {
        {S::review, 0, 0, "Review and confirm removal", "Remove"},
        {S::review, 1, 0, "Review and confirm moving", "Move to Folder..."},
        {S::review, 2, 0, "Review and confirm copying", "Copy to Folder..."},
        {S::inProgress, 0, 0, "Removing selected items...", "Remove"},
        {S::inProgress, 1, 0, "Moving selected items...", "Move to Folder..."},
        {S::inProgress, 2, 3, "Copying selected items...", "Copy to Folder..."},  // no result yet
        {S::completed, 0, 0, "Removal successfully completed", "Close"},
        {S::completed, 1, 0, "Moving successfully completed", "Close"},
        {S::completed, 2, 0, "Copying successfully completed", "Close"},
        {S::completed, 0, 1, "Removal process completed, some items were not removed.", "Retry"},
        {S::completed, 1, 2, "Move process completed, some items not moved.", "Retry"},
        {S::completed, 2, 5, "Copy process completed, some items not copied.", "Retry"},
    };
    for (const Case& c : cases) {
        const auto action = CollectionAction(c.action);
        EXPECT_EQ(removeListTitle(c.state, action, c.failed), c.title) << int(c.state) << c.action << c.failed;
        EXPECT_EQ(removeListMainButtonTitle(c.state, action, c.failed), c.button) << int(c.state) << c.action << c.failed;
    }
}

// The header is markup, so a folder name must not be able to add tags: "&" becomes "&amp;" and "<"
// becomes "&lt;", while ">" stays as it is. For remove the name passed in has no effect, and the
// header says Trash.
TEST_F(TextChoices, ResultHeaderByActionEscapesTheFolderName) {
    EXPECT_EQ(removeListResultHeader(CollectionAction::remove, 4, "ignored"), "4 items removed to <b>Trash.</b>");
    EXPECT_EQ(removeListResultHeader(CollectionAction::move, 4, "A&B"), "4 items moved to <b>A&amp;B.</b>");
    EXPECT_EQ(removeListResultHeader(CollectionAction::copy, 2, "<b>x"), "2 items copied to <b>&lt;b>x.</b>");
    // One item takes the singular.
    EXPECT_EQ(removeListResultHeader(CollectionAction::remove, 1, "ignored"), "1 item removed to <b>Trash.</b>");
    // The singular form has to escape the name as well, so both special characters are tried again
    // with a count of 1.
    EXPECT_EQ(removeListResultHeader(CollectionAction::move, 1, "<b>x"), "1 item moved to <b>&lt;b>x.</b>");
    EXPECT_EQ(removeListResultHeader(CollectionAction::copy, 1, "A&B"), "1 item copied to <b>A&amp;B.</b>");
}

// The index in the list is the state's value. The first and the last state, 0 and 5, expect no
// label at all, which is nullopt and not an empty string.
TEST_F(TextChoices, FlashingLabelByOperationState) {
    const std::vector<std::optional<std::string>> expected = {
        std::nullopt,
        "Moving. Please wait...",
        "Removing. Please wait...",
        "Copying. Please wait...",
        "Freeing up the purgeable space. Please wait...",
        std::nullopt,
    };
    // The bound equals the size of the list above; a new state needs a new entry there and a
    // higher bound here.
    for (int state = 0; state < 6; ++state) {
        EXPECT_EQ(flashingLabelText(DoCollectionCurrentOperationState(state)), expected[state]) << state;
    }
}

// Both alerts share the title for an action and differ only in the informative text, which tells a
// running file operation from a running scan.
TEST_F(TextChoices, BusyAlertsByAction) {
    const std::string processing = "File processing is not completed.\nWait until the process is completed and try again.";
    const std::string scanning = "The scanning is not completed.\nWait until the process is completed and try again.";
    const std::vector<std::string> messages = {"Cannot remove the selected files", "Cannot move the selected files",
                                               "Cannot copy the selected files"};
    // The action's value indexes the messages, so they must stay in the order remove, move, copy.
    for (int action = 0; action < 3; ++action) {
        EXPECT_EQ(filesStillProcessedAlert(CollectionAction(action)), (AlertTexts{messages[action], processing, {"OK"}}));
        EXPECT_EQ(scanStillRunningAlert(CollectionAction(action)), (AlertTexts{messages[action], scanning, {"OK"}}));
    }
}

// No version is set here, yet the hidden reasons expect the "Settings" wording, so this test needs
// a version of 13.0.0 or later to be in force.
TEST_F(TextChoices, UnselectableItemNotesByReason) {
    using U = UnselectableReason;
    const std::string hiddenFolder =
        "The folder is hidden and it is not recommended to delete it.\nIf you want to delete hidden items, enable the "
        "option\n<w>\"Allow removing hidden files and folders\"</w> in Settings.";
    // This text has a space before the line break that follows "option", unlike the one above; the
    // comparison is exact, so the difference must be kept.
    const std::string fileInHidden =
        "The file is in hidden folder and it is not recommended to delete it.\nIf you want to delete items in hidden "
        "folder, enable the option \n<w>\"Allow removing hidden files and folders\"</w> in Settings.";
    const std::string systemFile =
        "This file is required for the system to operate. It is not recommended to remove system files.";
    const std::string systemFolder =
        "This folder is required for the system to operate. It is not recommended to remove system folders.";
    const std::string inSelected = "This file is located in a folder that has already been added to the Selected.";
    const std::string cloud = "This file takes up no space on your disk. There is no need to remove it.";
    struct Case {
        U reason;
        bool folder;
        UnselectableItemNote note;
    };
    // A missing button is expected as nullopt for the last three reasons. The two hidden reasons
    // appear with one form each, and the checks after the loop look at the other.
    const std::vector<Case> cases = {
        {U::hidden, true, {hiddenFolder, "Go to Settings"}},
        {U::inHiddenFolder, false, {fileInHidden, "Go to Settings"}},
        {U::requiredForSystem, false, {systemFile, std::nullopt}},
        {U::requiredForSystem, true, {systemFolder, std::nullopt}},
        {U::inSelectedFolder, false, {inSelected, std::nullopt}},
        {U::cloudStored, false, {cloud, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(unselectableItemNote(c.reason, c.folder), c.note) << int(c.reason);
    // The prefix is just long enough: "file" shows the form, and the final "h" tells "hidden" from
    // the "in hidden folder" text. The next line does the same with "folder" and a final "i".
    EXPECT_EQ(unselectableItemNote(U::hidden, false).message.substr(0, 13), "The file is h");
    EXPECT_EQ(unselectableItemNote(U::inHiddenFolder, true).message.substr(0, 15), "The folder is i");
}

TEST_F(TextChoices, AppearanceModeNames) {
    // Values on both sides of the known range, 3 and -1, must give the same name as 2.
    const std::vector<std::pair<int, std::string>> cases = {{0, "Auto"}, {1, "Light"}, {2, "Dark"}, {3, "Dark"}, {-1, "Dark"}};
    for (const auto& [mode, name] : cases) EXPECT_EQ(appearanceModeName(mode), name) << mode;
}

// Every caller with two wordings follows the system version at the time it asks.
TEST_F(TextChoices, WordingFollowsTheSystemVersion) {
    struct Case {
        std::optional<std::string> version;
        bool settings;
    };
    // The rows sit close around the limit: 12.99.9 must stay below it whatever its later parts
    // are, and "13.0" must count as 13.0.0 though it has no third part. The nullopt row is a
    // system without a version.
    const std::vector<Case> cases = {
        {"12.6", false}, {"12.99.9", false}, {"13.0", true}, {"13.0.0", true}, {"15.0", true}, {std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each row's version is set before any of the texts below are
        // asked for.
        ScopedSystemVersion version(c.version);
        const std::string shown = c.version.value_or("absent");
        EXPECT_EQ(usesSettingsWording(), c.settings) << shown;
        // The title ends in the single ellipsis character, not in three dots as the export item
        // does.
        EXPECT_EQ(preferencesMenuItemTitle(), c.settings ? "Settings\u2026" : "Preferences\u2026") << shown;
        EXPECT_EQ(preferencesWindowTitle(), c.settings ? "Settings" : "Preferences") << shown;
        EXPECT_EQ(fullDiskAccessPaneTitle(), c.settings ? "Let Ordwell read every folder to find all files on this computer"
                                                        : "Let Ordwell read every folder to find all files")
            << shown;
        // Two reasons times two forms gives the four messages with a second wording, so a mixed-up
        // pair in any of them shows up here.
        for (UnselectableReason reason : {UnselectableReason::hidden, UnselectableReason::inHiddenFolder}) {
            for (bool folder : {true, false}) {
                const UnselectableItemNote note = unselectableItemNote(reason, folder);
                // Only the ending is compared, since that is where the place is named and all four
                // messages share it.
                EXPECT_TRUE(note.message.ends_with(c.settings ? "</w> in Settings." : "</w> in Preferences.")) << shown;
                // Comparing the optional with a plain string also fails when the button title is
                // missing.
                EXPECT_EQ(note.preferencesButtonTitle, c.settings ? "Go to Settings" : "Go to Preferences") << shown;
            }
        }
    }
}

}  // namespace
}  // namespace localization
