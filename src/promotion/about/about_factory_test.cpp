// The application's about window: the contact-us block is the window's, never run by the
// factory; each call a window of its own; the values it shows; a picture with the test mode's dot.

#include <gtest/gtest.h>

#include <QApplication>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/about/vx_about_wc.h"
#include "foundation/appearance.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "promotion/about/about_factory.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/mode/promo_mode_manager.h"
#include "promotion/views/promo_mode_views.h"
#include "testsupport/screenshot.h"
#include "web/links/orx_link.h"

namespace {

testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

}  // namespace

TEST(AboutFactoryTest, TheBlockIsWhatTheContactButtonRunsNeverTheFactory) {
    int contacted = 0;
    auto about = AboutFactory::generateAboutWithContactUsBlock([&] { ++contacted; });
    EXPECT_EQ(contacted, 0);
    emit about->aboutContactUsButton()->actionSent();
    EXPECT_EQ(contacted, 1);
}

TEST(AboutFactoryTest, TwoCallsMakeTwoWindowsWithTheApplicationsValues) {
    auto first = AboutFactory::generateAboutWithContactUsBlock([] {});
    auto second = AboutFactory::generateAboutWithContactUsBlock([] {});
    ASSERT_NE(first->window(), second->window());
    const VXAboutWC::Configurator& c = *first->configurator();
    EXPECT_EQ(c.getAppReleaseVersionWithBuildNumber, PromoManager::getAppReleaseVersionWithBuildNumberWithMarks());
    EXPECT_EQ(c.defaultAppName, PromoManager::getAppName());
    EXPECT_EQ(c.howUninstallURL, ORXLink(ORXLink::uninstallHelp).url());
    EXPECT_TRUE(c.haveContactUsWindow);
    EXPECT_EQ(first->aboutContactUsButton()->title(), "Contact us");
    EXPECT_EQ(first->backgroundView()->parentWidget(), first->backgroundContainerView());
    EXPECT_FALSE(c.companyIcon.isNull()) << "the application's logo";
    EXPECT_EQ(first->linkRowSpacing(), 42);
    EXPECT_EQ(first->informativeRowSpacing(), 16);
}

TEST(AboutFactoryTest, TheTestModesDotOnlyInTestMode) {
    const auto defaults = platform::UserDefaults::standard();
    for (const bool test : {false, true}) {
        if (test) defaults->setObject(platform::PlistValue("TestMode"), PromoModeManager::kTestModeKey);
        ASSERT_EQ(PromoModeManager::shared().isTestMode(), test);
        auto about = AboutFactory::generateAboutWithContactUsBlock([] {});
        const auto marks = about->window()->contentView()->findChildren<PromoTestModeMark*>();
        EXPECT_EQ(marks.size(), test ? 1 : 0);
        if (!test) continue;
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook current(look.appearance);
            about->window()->show();
            QApplication::processEvents();
            EXPECT_TRUE(saveScreenshot(renderAt(*about->window(), 2), "about-window-test-mode", look.suffix));
        }
    }
    defaults->removeObjectForKey(PromoModeManager::kTestModeKey);
}
