// The about window's computed texts: the copyright year rule, the version details with missing
// and mistyped entries, the application name's fallbacks, and the copy to the clipboard.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "VXCommonCocoaControls/about/about_localizable.h"
#include "VXCommonCocoaControls/about/about_test_support.h"
#include "VXCommonCocoaControls/about/vx_about_texts.h"

using platform::PlistValue;

namespace {

TEST(VXAboutTextsTest, CopyrightTakesTheApplicationsYear) {
    // The year stands twice, so replacing just the first one would fail.
    const std::string line = "© 2019 Velmora. Since 2019, all rights reserved.";
    struct Case {
        const char* name;
        std::optional<PlistValue> entry;
        std::string expected;
    };
    // Besides the plain exchange, the rows cover each way out that leaves the line alone: equal
    // years, no year to find, an entry of another type and no entry. "120265" contains the digits
    // 2026, but not as a word.
    const Case cases[] = {
        {"another year", PlistValue("Copyright © 2026 Velmora"), "© 2026 Velmora. Since 2026, all rights reserved."},
        {"the same year", PlistValue("© 2019 Velmora"), line},
        {"no year", PlistValue("Velmora, all rights reserved"), line},
        {"a year inside a longer number", PlistValue("Build 120265"), line},
        {"not a text", PlistValue(std::int64_t(2026)), line},
        {"no entry", std::nullopt, line},
    };
    for (const Case& c : cases) EXPECT_EQ(aboutCopyrightText(line, c.entry), c.expected) << c.name;
    // A line without a year of its own is left alone whatever the application names.
    EXPECT_EQ(aboutCopyrightText("Velmora Software", PlistValue("© 2026")), "Velmora Software");
    // 1899 is outside the three accepted centuries, so the search moves on to 2101.
    EXPECT_EQ(firstCopyrightYear("1899 or 2101"), 2101);
    // The letter before the digits is a word character, so no word begins at the 2.
    EXPECT_EQ(firstCopyrightYear("x2024"), std::nullopt);
    EXPECT_EQ(firstCopyrightYear(AboutLocalizable::copyright()), 2019) << "the English default names a year";
}

TEST(VXAboutTextsTest, VersionDetailsShowADashForMissingOrMistypedEntries) {
    // The build is an integer and so counts as mistyped, while branch and commit are missing; both
    // cases must give the same dash.
    const PlistValue::Dictionary info{{"CFBundleShortVersionString", PlistValue("3.2")},
                                      {"CFBundleVersion", PlistValue(std::int64_t(1402))},
                                      {"VX_USER_DISPLAYABLE_BUILD_NUMBER", PlistValue("1402.7")}};
    EXPECT_EQ(aboutVersionDetails(info),
              "Version: 3.2\nBuild: —\nDisplay build: 1402.7\nBranch: —\nCommit: —");

    auto* clipboard = QGuiApplication::clipboard();
    // Some earlier content, so that the check below proves it was replaced.
    clipboard->setText("old");
    // A default-made bundle supplies none of the entries, hence a dash in every line.
    copyAboutVersionDetails(platform::Bundle());
    EXPECT_EQ(clipboard->text().toStdString(),
              "Version: —\nBuild: —\nDisplay build: —\nBranch: —\nCommit: —");
}

TEST(VXAboutTextsTest, AppNameFallsBackToTheBundleThenAPlaceholder) {
    // The default name wins even when the bundle has one.
    EXPECT_EQ(aboutAppName("Ordwell Pro", "Ordwell"), "Ordwell Pro");
    EXPECT_EQ(aboutAppName(std::nullopt, "Ordwell"), "Ordwell");
    EXPECT_EQ(aboutAppName(std::nullopt, std::nullopt), "App Name");
    // The placeholder goes through the window title's format like a real name.
    EXPECT_EQ(AboutLocalizable::aboutApp(aboutAppName(std::nullopt, std::nullopt)), "About App Name");
}

}  // namespace
