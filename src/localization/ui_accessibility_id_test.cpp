/*
 * Checks the constants that identify user interface elements for accessibility. One test walks the
 * generated registry for the form, number and uniqueness of the identifiers, the other compares
 * chosen constants with their exact text. The closing static assertion fails the build, not a
 * test, if a constant cannot be evaluated at compile time.
 */
#include "localization/ui_accessibility_id.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "localization/text_table_registry.h"

namespace {

using localization::generated::accessibilityEntries;
using localization::generated::AccessibilityEntry;

TEST(UIAccessibilityID, HoldsTwoHundredEighteenDistinctIdentifiersOfTheirForm) {
    // Two to four lower-camel-case parts; three or four end in a kind of control, but for the
    // diagram's sectors.
    const std::regex form("[a-z][A-Za-z0-9]*(\\.[a-z][A-Za-z0-9]*){1,3}");
    // Three alternatives, of which one must match the whole identifier: three or more parts ending
    // in a listed control, a radial sector, or exactly two parts. So "fileCell.name.label" passes
    // by the first and "menu.scan" by the last, while a three-part identifier with an unlisted
    // ending fails. A new kind of control has to be added here.
    const std::regex kind(
        ".*\\.[^.]+\\.(label|button|image|view|table|scrollView|checkbox|popupButton|stackView|progressIndicator|"
        "progressBar|pathControl|webView|field|menuItem|window)|radial\\.sector\\.[a-z]+|[^.]+\\.[^.]+");
    // The sets hold views and not copies, so the characters behind the entries must outlive the
    // loop.
    std::set<std::string_view> identifiers, members;
    for (const AccessibilityEntry& entry : accessibilityEntries()) {
        const std::string id(entry.identifier);
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        EXPECT_TRUE(std::regex_match(id, kind)) << id;
        identifiers.insert(entry.identifier);
        members.insert(entry.member);
    }
    EXPECT_EQ(accessibilityEntries().size(), 218u);
    // A set drops repeats: two equal identifiers would leave 217 here while the registry still
    // counts 218.
    EXPECT_EQ(identifiers.size(), 218u);
    EXPECT_EQ(members.size(), 218u);
}

TEST(UIAccessibilityID, MembersAreNamedByTheRuleOrAsListed) {
    using U = UIAccessibilityID;
    // Written out in full because some texts cannot be worked out from the member:
    // `chooseOtherFolderButton` holds "volumesTable.chooseFolder.button".
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        // The rule.
        {U::fileCellNameLabel, "fileCell.name.label"},
        {U::noScannedVolumeDiagramView, "noScannedVolume.overview.diagram.view"},
        {U::fileMenuShowInFinder, "fileMenu.showInFinder.menuItem"},
        {U::filesListScrollView, "filesList.scroll.scrollView"},
        {U::menuScan, "menu.scan"},
        {U::corvaneAdWebView, "corvaneAd.web.webView"},
        {U::menuSafeScan, "menu.safeScan"},
        {U::radialSectorUnscanned, "radial.sector.unscanned"},
        {U::rateWindowWindow, "rateWindow.window"},
        {U::volumesTableScrollView, "volumesTable.scroll.scrollView"},
        {U::grantAccessSuppressCheckbox, "grantAccess.suppress.checkbox"},
        // The thirteen named otherwise.
        {U::filesListTable, "filesList.files.table"},
        {U::outlineListGroupIconImage, "outlineListGroup.groupIcon.image"},
        {U::viewMoreButton, "viewMore.viewMore.button"},
        {U::volumesTable, "volumesTable.table"},
        {U::chooseOtherFolderButton, "volumesTable.chooseFolder.button"},
        {U::collapseCategoryListButton, "toolbar.collapseCategoryList.button"},
        {U::hideDiagramButton, "toolbar.hideDiagram.button"},
        {U::removeAnimationResultsView, "removeAnimation.resultsAnimation.view"},
        {U::preferencesSkipListTable, "preferencesSkipList.skipList.table"},
        {U::volumeItemIcon, "volumeItem.icon.image"},
        {U::volumeItemName, "volumeItem.name.label"},
        {U::volumeItemAction, "volumeItem.action.button"},
        {U::grantAccessGrantButton, "grantAccess.grantAccess.button"},
    };
    for (const auto& [member, identifier] : cases) EXPECT_EQ(member, identifier);
}

// Constants are fixed when the program starts, with no set-up to wait for.
static_assert(UIAccessibilityID::previewRemoveButton == "preview.remove.button");

}  // namespace
