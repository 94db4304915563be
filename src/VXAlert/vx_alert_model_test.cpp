/*
 * Checks what lies beneath the alert without presenting one: texts, button roles, layout values,
 * config defaults and the manager's list. The bundle environment is registered before main runs
 * and set up before the first test, because the text lookups depend on its files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <unordered_set>

#include "VXAlert/vx_alert.h"
#include "VXAlert/vx_alert_resources.h"
#include "VXAlert/vx_alerts_manager.h"
#include "VXAlert/vx_custom_alert_window_config.h"
#include "localization/text_table_test_support.h"

namespace {

using localization::test_support::TestBundle;

// The tests run in an application bundle of their own, whose Resources hold the package bundle
// with one translated text.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new localization::test_support::TestBundleEnvironment([](TestBundle& bundle) {
        // Only the OK title is translated, so the other texts show the English fallback.
        bundle.addResource(std::string(VXAlertPackage::kBundleName) + ".bundle/en.lproj/VXCustomAlertWindowLocalizable.strings",
                           "\"OkButtonTitle\" = \"Okay\";\n");
        // A decoy: the same table name in the main bundle, whose text would appear if the lookup
        // strayed there.
        bundle.addTable("VXCustomAlertWindowLocalizable", "\"CancelButtonTitle\" = \"Main bundle cancel\";\n");
    }));

TEST(VXAlertResources, TextsComeFromThePackageBundleInTheApplicationsResourcesElseEnglish) {
    EXPECT_TRUE(VXAlertPackage::packageBundle().bundlePath().ends_with("Contents/Resources/VXAlert_VXAlert.bundle"));
    // "Okay" differs from the built-in "OK", which proves the table was read.
    EXPECT_EQ(VXCustomAlertWindowLocalizable::okButtonTitle(), "Okay");
    EXPECT_EQ(VXCustomAlertWindowLocalizable::cancelButtonTitle(), "Cancel") << "the main bundle's table is not read";
    EXPECT_EQ(VXCustomAlertWindowLocalizable::doNotShowThisMessageAgainLabel(), "Do not show this message again");
    // The manager's title is the same label with a space in front.
    EXPECT_EQ(VXAlertsManager::doNotShowAgainCheckboxTitle(), " Do not show this message again");
}

TEST(VXAlertButtonType, RolesAreEqualByCaseAndNestedCase) {
    using T = VXAlertButtonType;
    const auto readMore = T::support(T::Support::readMoreButton);
    const auto second = T::response(T::Response::second);
    EXPECT_EQ(readMore, T::support(T::Support::readMoreButton));
    // Comparing the nested index alone would make these two equal.
    EXPECT_NE(readMore, second) << "both carry the nested index 1";
    EXPECT_NE(T::hidden(T::Hidden::escBtn), T::support(T::Support::suppressionButton));
    EXPECT_EQ(second.asResponse(), T::Response::second);
    // A role that is not a response gives no value rather than a default one.
    EXPECT_EQ(readMore.asResponse(), std::nullopt);

    const auto& all = T::allCases();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all.front(), T::support(T::Support::suppressionButton));
    EXPECT_EQ(all[2], T::response(T::Response::first));
    EXPECT_EQ(all.back(), T::hidden(T::Hidden::returnBtn));
    // A set drops equal entries, so 7 left of 7 means no role is listed twice.
    EXPECT_EQ(std::unordered_set<T>(all.begin(), all.end()).size(), 7u) << "the hash tells every role apart";
}

TEST(VXCustomAlertWindowLayoutType, OnlyRawValuesOneAndTwoMakeALayout) {
    // 0 and 3 lie just outside the valid range; a raw value left at zero therefore picks no
    // layout.
    const std::vector<std::pair<long, std::optional<VXCustomAlertWindowLayoutType>>> cases{
        {0, std::nullopt},
        {1, VXCustomAlertWindowLayoutType::standard},
        {2, VXCustomAlertWindowLayoutType::thirdButtonOnLeft},
        {3, std::nullopt},
        {-1, std::nullopt}};
    for (const auto& [raw, expected] : cases) EXPECT_EQ(layoutTypeFromRawValue(raw), expected) << raw;
}

TEST(VXCustomAlertWindowConfig, TheDefaultShowsTextsUnstyledAndSizesButtons105Wide) {
    const VXCustomAlertWindowConfig config;
    const auto& style = *config.messageTextStyle;
    EXPECT_EQ(style.attributedString("Scan <b>stuck</b>").string(), "Scan stuck");
    const std::string fileName = "<b>a&amp;b</b>.txt";
    // The name is escaped by the message style and resolved by the informative one, so the two
    // must agree on escaping.
    EXPECT_EQ(config.informativeTextStyle->attributedString("In " + style.preparedString(fileName)).string(),
              "In " + fileName)
        << "an escaped file name shows literally";
    EXPECT_EQ(config.minBtnWidth, 105);
    EXPECT_EQ(config.minBtnHeight, 0);
    EXPECT_FALSE(config.mainButtonStyle.bgPaint) << "drawn from images";
    EXPECT_TRUE(config.mainButtonStyle.imagesSet);
    EXPECT_FALSE(config.suppressionButtonConfig);
    EXPECT_FALSE(config.linkButtonConfig);
    EXPECT_FALSE(config.backgroundViewCreater);

    // Without images, the button config still falls back to no paint and no rounding.
    const auto images = VXCustomAlertButtonConfig::withImages(nullptr, std::nullopt);
    EXPECT_FALSE(images.bgPaint);
    EXPECT_FALSE(images.borderPaint);
    EXPECT_EQ(images.cornerRadius, 0);
}

TEST(VXAlertsManager, StylesAreCopiedAndRemoveTakesEveryEntryOfThatAlert) {
    VXAlertsManager manager;
    EXPECT_FALSE(manager.styles());
    VXCustomAlertWindowConfig config;
    config.minBtnWidth = 120;
    manager.setStyles(config);
    // Changed after the hand-over: the manager must still report 120.
    config.minBtnWidth = 1;
    ASSERT_TRUE(manager.styles());
    EXPECT_EQ(manager.styles()->minBtnWidth, 120);

    const auto twice = VXAlert::make();
    const auto other = VXAlert::make();
    const auto stranger = VXAlert::make();
    // make() has put all three into the shared manager; taking them out leaves the local manager
    // as the only list under test and lets the alerts die with it.
    for (const auto& alert : {twice, other, stranger}) VXAlertsManager::shared().remove(alert.get());
    manager.add(twice);
    manager.add(other);
    // Adding does not look for duplicates, so this alert now has two entries.
    manager.add(twice);
    // Removing an alert that was never added leaves all three entries.
    manager.remove(stranger.get());
    EXPECT_EQ(manager.alerts().size(), 3u);
    // One call takes both entries of `twice`, from 3 down to 1, and leaves `other` in place.
    manager.remove(twice.get());
    ASSERT_EQ(manager.alerts().size(), 1u);
    EXPECT_EQ(manager.alerts().front(), other);
}

}  // namespace
