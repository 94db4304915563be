/*
 * Checks the registry of all text tables and the members behind it. The first tests loop over
 * `textEntries()` to compare the number of members per table, their English defaults and their
 * keys; the rest call chosen members directly for unusual wording, irregular keys, inserted
 * arguments, escaped names, languages and translations with unexpected placeholders. Apart from
 * the counting test, each one fills a TestBundle if it needs translations, installs it and only
 * then reads, since a member looks in whichever bundle is the main one at that moment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "localization/text_table_registry.h"
#include "localization/text_table_test_support.h"
#include "testsupport/temp_home.h"

namespace {

using localization::generated::TextEntry;
using localization::generated::textEntries;
using localization::test_support::TestBundle;

TEST(TextTables, EachTableHasTheMembersItIsSpecifiedWith) {
    // Comparing whole maps catches a table that is missing, one that is not listed here and one
    // with a different number of members, and a failure prints both maps.
    const std::map<std::string, int> expected = {
        {"AlertsLocalizable", 4},
        {"PanelHintControllerLocalizable", 1},
        {"RQTreeControllerLocalizable", 9},
        {"GrantAccessAlertManagerLocalizable", 18},
        {"FileContextMenuContrtollerLocalizable", 21},
        {"ActionTypeContextMenuControllerLocalizable", 8},
        {"MainMenuControllerLocalizable", 22},
        // and nine result lines for folders and for files and folders together
        {"RemoveListViewControllerLocalizable", 47},
        {"DoCollectionControllerLocalizable", 20},
        // and the item left where it is
        {"OperationsErrorsLocalizable", 8},
        {"PreferencesLocalizable", 15},
        {"VolumesTableLocalizable", 14},
        {"VolumeContentContainerLocalizable", 22},
        {"ORVFilesSizeViewControllerLocalizable", 2},
        {"RadialControllerLocalizable", 14},
        {"ChooseFolderControllerLocalizable", 6},
        {"PreviewLocalizable", 25},
        {"PSCleanerAlertsManagerLocalizable", 6},
        {"UnreadableFoldersLocalizable", 9},
        {"FileSizeLocalizable", 13},
        {"CommonPhrasesLocalizable", 15},
        {"NoScannedVolumeViewControllerLocalizable", 19},
    };
    std::map<std::string, int> counted;
    // A table's count starts at zero when its name first turns up, so a table without entries
    // would be absent from the map instead of having the value 0.
    for (const TextEntry& entry : textEntries()) ++counted[std::string(entry.table)];
    EXPECT_EQ(counted, expected);
    // This is the sum of the counts above, so a new member means raising both its table's number
    // and this total.
    EXPECT_EQ(textEntries().size(), 318u);
}

TEST(TextTables, WithoutStringsTablesEveryPlainMemberAnswersItsEnglishDefault) {
    TestBundle bundle;
    bundle.install();
    for (const TextEntry& entry : textEntries()) {
        // The default of a formatted member still holds its placeholders, while reading it fills
        // them in, so the two need not be equal. Formatted members are checked with fixed
        // arguments further down.
        if (!entry.formatted) {
            EXPECT_EQ(entry.read(), entry.englishDefault) << entry.member;
        }
    }
}

TEST(TextTables, EveryMemberLooksUpItsOwnKeyInTheTableOfItsClass) {
    TestBundle bundle;
    // The lines are gathered per table because addTable writes a whole file: adding the entries
    // one at a time would write to the same path again and again.
    std::map<std::string, std::string> tables;
    for (const TextEntry& entry : textEntries()) {
        // The value names the key, so a member that reads a neighbour's key is caught even though
        // that key exists. The entry `DndLabelKey` becomes "DndLabelKey" = "<DndLabelKey>"; in the
        // file of VolumesTableLocalizable.
        tables[std::string(entry.table)] += "\"" + std::string(entry.key) + "\" = \"<" + std::string(entry.key) + ">\";\n";
    }
    for (const auto& [table, contents] : tables) bundle.addTable(table, contents);
    bundle.install();
    for (const TextEntry& entry : textEntries()) {
        // Formatted members can take part here: these translations have no placeholders, so the
        // arguments are dropped and the text comes back unchanged. Table and member are printed
        // because the same key may stand in more than one table.
        EXPECT_EQ(entry.read(), "<" + std::string(entry.key) + ">") << entry.table << " " << entry.member;
    }
}

// The texts below are typed from the tables' definitions, letter for letter.
TEST(TextTables, EnglishDefaultsKeepTheirOddities) {
    // The bundle stays empty, so each member below has to fall back to the default written in its
    // table.
    TestBundle bundle;
    bundle.install();
    using M = MainMenuControllerLocalizable;
    using V = VolumeContentContainerLocalizable;
    const std::vector<std::pair<std::function<std::string()>, std::string>> cases = {
        {M::hidePieChart, "Hide Chart "},
        {M::showPieChart, "Show Chart"},
        {M::preferences, "Preferences\u2026"},
        {M::settings, "Settings\u2026"},
        {M::scanCustomFolder, "Scan Custom Folder..."},
        {M::moveToFolder, "Move to Folder..."},
        {M::copyToFolder, "Copy to Folder..."},
        {AlertsLocalizable::couldntCreateTheDestinationPathMessage, "Could't create the destination path"},
        {PanelHintControllerLocalizable::modifiedPrameterName, "Modified"},
        {GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessI, "Perform a rescan to refresh data."},
        {DoCollectionControllerLocalizable::cannotActionTheSelectedFilesI,
         "The scanning is not completed.\nWait until the process is completed and try again."},
        {VolumesTableLocalizable::dndLabel, "Drag and Drop disks or folders to scan"},
        {PreferencesLocalizable::sendAnnonymousDescription,
         "Share your usage data to help us improve the application's performance and features. <link>Learn more</link>"},
        {PreferencesLocalizable::appearanceModelabel, "Appearance mode:"},
        {V::goToBiggestButtonTitle, "Go to Preferences"},
        {V::goToBiggestButtonTitleWithSettings, "Go to Settings"},
        // The notes for items in a hidden folder have a blank before their second line break.
        {V::fileIsLocatedInHiddenFolderInfoMessageWithSettings,
         "The file is in hidden folder and it is not recommended to delete it.\n"
         "If you want to delete items in hidden folder, enable the option \n"
         "<w>\"Allow removing hidden files and folders\"</w> in Settings."},
        {V::folderIsHiddenInfoMessage,
         "The folder is hidden and it is not recommended to delete it.\n"
         "If you want to delete hidden items, enable the option\n"
         "<w>\"Allow removing hidden files and folders\"</w> in Preferences."},
        {[] { return RemoveListViewControllerLocalizable::removedItemsCountInfoWithCount(1); },
         "1 items removed to <b>Trash.</b>"},
        {[] { return RemoveListViewControllerLocalizable::successfulyMovedItems(0); },
         "You just successfully moved 0 files"},
    };
    for (const auto& [member, text] : cases) EXPECT_EQ(member(), text);
}

// Keys exactly as listed, most of them breaking their table's form: a translation under the listed
// key is found, one under the key the member's name (or a near miss) would give is not.
TEST(TextTables, KeysThatBreakTheFormAreLookedUpExactlyAsListed) {
    // One member with the key it must use and a similar key it must not use. Both keys go under
    // the same table name but into different bundles, so each can be tried without the other.
    struct Case {
        std::string table;
        std::string listedKey;
        // Either the key that would follow from the member's name or one that differs slightly
        // from the listed key, in some cases only in the case of a letter.
        std::string keyOfTheName;
        std::function<std::string()> member;
    };
    using D = DoCollectionControllerLocalizable;
    using R = RemoveListViewControllerLocalizable;
    // For example, `showPieChart` has to find "MMShowPieChart" and ignore "ShowPieChart". Members
    // that need an argument are wrapped in a lambda; the argument's value does not matter, as
    // neither translation has a placeholder to show it.
    const std::vector<Case> cases = {
        {"GrantAccessAlertManagerLocalizable", "GaamshowRescanAdviceAfterGrantingAccessM",
         "GaamShowRescanAdviceAfterGrantingAccessM", GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessM},
        // The other keys of that table begin "GaamShow"; the letter case counts both ways.
        {"GrantAccessAlertManagerLocalizable", "GaamShowGrantAccessMOneFolder", "GaamshowGrantAccessMOneFolder",
         GrantAccessAlertManagerLocalizable::gaamShowGrantAccessMOneFolder},
        {"PanelHintControllerLocalizable", "ModifiedPrameterName", "ModifiedParameterName",
         PanelHintControllerLocalizable::modifiedPrameterName},
        {"MainMenuControllerLocalizable", "MMShowPieChart", "ShowPieChart", MainMenuControllerLocalizable::showPieChart},
        {"MainMenuControllerLocalizable", "MMHidePieChart", "HidePieChart", MainMenuControllerLocalizable::hidePieChart},
        {"MainMenuControllerLocalizable", "ExportReportToCSV", "ExportReportToCSVWithFolderName",
         [] { return MainMenuControllerLocalizable::exportReportToCSVWithFolderName("x"); }},
        {"RemoveListViewControllerLocalizable", "Animation_SuccessfulyRemovedItemsCount", "SuccessfulyRemovedItems",
         [] { return R::successfulyRemovedItems(2); }},
        {"RemoveListViewControllerLocalizable", "Animation_SuccessfulyCopiedItemsCount", "SuccessfulyCopiedItems",
         [] { return R::successfulyCopiedItems(2); }},
        {"RemoveListViewControllerLocalizable", "Animation_SuccessfulyMovedItemsCount", "SuccessfulyMovedItems",
         [] { return R::successfulyMovedItems(2); }},
        {"DoCollectionControllerLocalizable", "CannotAddTheItemToTheSelectedListItem",
         "CannotAddTheItemToTheSelectedListItemM", D::cannotAddTheItemToTheSelectedListItemM},
        {"DoCollectionControllerLocalizable", "cannotAddTheItemToTheSelectedListItemI",
         "CannotAddTheItemToTheSelectedListItemI", [] { return D::cannotAddTheItemToTheSelectedListItemIForItemPath("/a"); }},
        {"DoCollectionControllerLocalizable", "cannotActionTheSelectedFilesI", "CannotActionTheSelectedFilesI",
         D::cannotActionTheSelectedFilesI},
        {"DoCollectionControllerLocalizable", "CannotToTheChosenFolderIMovedForPath", "CannotToTheChosenFolderIMoved",
         [] { return D::cannotToTheChosenFolderIMovedForPath("/a"); }},
        {"DoCollectionControllerLocalizable", "CannotToTheChosenFolderICopiedForPath", "CannotToTheChosenFolderICopied",
         [] { return D::cannotToTheChosenFolderICopiedForPath("/a"); }},
        {"VolumesTableLocalizable", "DndLabelKey", "DndLabel", VolumesTableLocalizable::dndLabel},
        {"PreferencesLocalizable", "FullDiskAccessGrantedDescription_Simplified",
         "FullDiskAccessGrantedDescriptionSimplified",
         [] { return PreferencesLocalizable::fullDiskAccessGrantedDescriptionSimplifiedWithAppName("A"); }},
        {"PreferencesLocalizable", "PreferencesWindowTitle_QMSettings", "PreferencesWindowTitleWithSettings",
         PreferencesLocalizable::preferencesWindowTitleWithSettings},
        {"VolumeContentContainerLocalizable", "FolderIsHiddenInfoMessage_QMSettings",
         "FolderIsHiddenInfoMessageWithSettings", VolumeContentContainerLocalizable::folderIsHiddenInfoMessageWithSettings},
        {"AlertsLocalizable", "AlertsLocalizable_OperationPerformErrorMessage", "OperationPerformErrorMessage",
         AlertsLocalizable::operationPerformErrorMessage},
        {"RQTreeControllerLocalizable", "CannotScanTheFolderI", "CannotScanTheFolderIForPath",
         [] { return RQTreeControllerLocalizable::cannotScanTheFolderIForPath("/a"); }},
    };
    // Two bundles with a directory each, so the listed keys and the similar ones never stand in
    // the same strings file. Both live to the end of the test, and only the one installed last is
    // the main bundle.
    TestBundle listed, named;
    std::map<std::string, std::string> listedTables, namedTables;
    for (const Case& c : cases) {
        // Several cases share a table, so their lines are appended to one text. All listed keys
        // may have the same value because each case reads only its own member.
        listedTables[c.table] += "\"" + c.listedKey + "\" = \"found\";\n";
        namedTables[c.table] += "\"" + c.keyOfTheName + "\" = \"wrong key\";\n";
    }
    for (const auto& [table, contents] : listedTables) listed.addTable(table, contents);
    for (const auto& [table, contents] : namedTables) named.addTable(table, contents);

    listed.install();
    for (const Case& c : cases) EXPECT_EQ(c.member(), "found") << c.listedKey;
    // Replaces the first bundle while it still exists. The members must look their text up again
    // on this second read; a text kept from the first round would still be "found" and would hide
    // a match with the wrong key.
    named.install();
    // Only the wrong text is ruled out, since what comes back instead is the English default,
    // which differs from member to member.
    for (const Case& c : cases) EXPECT_NE(c.member(), "wrong key") << c.keyOfTheName;
}

TEST(TextTables, FormattedMembersInsertTheirArgumentsInOrderAndUnread) {
    TestBundle bundle;
    bundle.install();
    using D = DoCollectionControllerLocalizable;
    using O = OperationsErrorsLocalizable;
    // The two paths differ, so swapped arguments would show: the parent folder has to fill the
    // first placeholder and the item the second.
    EXPECT_EQ(D::cannotAddTheItemToTheSelectedListParentIFor("/home/u/Docs", "/home/u/Docs/a.txt"),
              "The parent folder \"/home/u/Docs\" of the \"/home/u/Docs/a.txt\" item has already been added to the "
              "Selected list.");
    EXPECT_EQ(O::copiedFileRenamedWarningDescriptionWithOriginalName("a.txt", "a 2.txt"),
              "The item \"a.txt\" have already exists in the chosen folder.\n"
              "The processed file was copied with the new name \"a 2.txt\".");
    // A "%" or a quote in a path or name is inserted as it stands.
    EXPECT_EQ(RQTreeControllerLocalizable::cannotScanTheFolderIForPath("/tmp/100% \"x\" %@ %d"),
              "The folder \"/tmp/100% \"x\" %@ %d\" does not exist.\nWould you like to remove it from the Favorites list?");
    // The percent sign at the end of the name is followed by a blank and more text, which must not
    // be read together with it as a placeholder.
    EXPECT_EQ(PreferencesLocalizable::fullDiskAccessGrantedDescriptionSimplifiedWithAppName("Disk 100%"),
              "The Disk 100% uses access to your data to fully\nanalyze your disk and help you clean up unneeded junk.");
    // The quotes in the expected text belong to the argument. The table's text adds none of its
    // own, or they would appear twice.
    EXPECT_EQ(MainMenuControllerLocalizable::exportReportToCSVWithFolderName("\"50%\""),
              "Export report to CSV for \"50%\"...");
}

TEST(TextTables, CountTextsKeepTheirTagsAndEscapeTheFolderName) {
    TestBundle bundle;
    bundle.install();
    using R = RemoveListViewControllerLocalizable;
    EXPECT_EQ(R::removedItemsCountInfoWithCount(3), "3 items removed to <b>Trash.</b>");
    // The full stop belongs to the text and stands inside the bold tags, right after the folder's
    // name.
    EXPECT_EQ(R::movedItemsCountInfoWithCount(3, "Archive"), "3 items moved to <b>Archive.</b>");
    // A folder named like markup must show literally once the tags are styled.
    EXPECT_EQ(R::movedItemsCountInfoWithCount(2, "<b>Tom</b> & Jerry"),
              "2 items moved to <b>&lt;b>Tom&lt;/b> &amp; Jerry.</b>");
    // In the name "&" becomes "&amp;" and "<" becomes "&lt;", while ">" and "%" stay as they are.
    // Only the name is escaped: the tags of the text itself must survive to be styled.
    EXPECT_EQ(R::copiedItemsCountInfoWithCount(1, "100% <i>"), "1 items copied to <b>100% &lt;i>.</b>");
}

TEST(TextTables, MissingTablesKeysAndLanguagesGiveTheEnglishDefault) {
    TestBundle bundle;
    bundle.addTable("VolumesTableLocalizable", "\"SomethingElse\" = \"x\";\n");  // the key is missing
    // Written to de.lproj, while the table above goes to en.lproj by default. The key is therefore
    // translated for German alone.
    bundle.addTable("PreferencesLocalizable", "\"GeneralTabTitle\" = \"Allgemein\";\n", "de");
    bundle.install();
    // Here the table exists but lacks the key; in the next check the table itself does not exist.
    // Neither key is translated in any language, so the result does not depend on the language the
    // tests run under.
    EXPECT_EQ(VolumesTableLocalizable::storagesSectionTitle(), "Storages");
    EXPECT_EQ(OperationsErrorsLocalizable::copiedFileWasRenamedWarningTitle(), "The copied file was renamed");
    {
        // No fr.lproj exists, and the German text must not stand in for it. The block ends this
        // setting before the German one begins, so the two never overlap.
        testsupport::ScopedEnv french("LANGUAGE", "fr");
        EXPECT_EQ(PreferencesLocalizable::generalTabTitle(), "General");
    }
    testsupport::ScopedEnv german("LANGUAGE", "de");
    // The bundle was installed before the variable changed, so the language has to be worked out
    // when the text is read and not once at installation.
    EXPECT_EQ(PreferencesLocalizable::generalTabTitle(), "Allgemein");
}

TEST(TextTables, ATranslationWithOtherPlaceholdersNeverBreaksTheCall) {
    TestBundle bundle;
    // The path fills the first placeholder. The others find no argument left and stay as written,
    // as does the lone percent sign at the end, which gives "/p %@ %d %".
    bundle.addTable("RQTreeControllerLocalizable", "\"CannotScanTheFolderI\" = \"%@ %@ %d %\";\n");
    bundle.addTable("RemoveListViewControllerLocalizable",
                    "\"MovedItemsCountInfo\" = \"<b>%@</b>\";\n"
                    "\"RemovedItemsCountInfo\" = \"%@ %d %d\";\n");
    bundle.addTable("OperationsErrorsLocalizable", "\"MovedFileRenamedWarningDescription\" = \"no placeholders\";\n");
    bundle.install();
    EXPECT_NE(RQTreeControllerLocalizable::cannotScanTheFolderIForPath("/p").find("/p"), std::string::npos);
    // Asks only that the translation's own tags come through unescaped, and leaves open which
    // argument its single placeholder takes.
    EXPECT_NE(RemoveListViewControllerLocalizable::movedItemsCountInfoWithCount(4, "<x>").find("<b>"), std::string::npos);
    // The first placeholder is meant for a text but receives the count, which must still be
    // written as 4 and not be lost.
    EXPECT_NE(RemoveListViewControllerLocalizable::removedItemsCountInfoWithCount(4).find("4"), std::string::npos);
    // A translation may leave out every argument; the unused names are dropped and not added at
    // the end.
    EXPECT_EQ(OperationsErrorsLocalizable::movedFileRenamedWarningDescriptionWithOriginalName("a", "b"),
              "no placeholders");
}

}  // namespace
