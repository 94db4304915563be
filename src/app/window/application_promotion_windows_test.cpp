// The main menu's promotion windows: one about window while it is shown, its contact-us button
// and the menu's item both open support.

#include <gtest/gtest.h>

#include "VXCommonCocoaControls/about/vx_about_wc.h"
#include "VXCommonCocoaControls/windows/window_classes.h"
#include "app/window/application_promotion_windows.h"
#include "platform/bundle.h"

TEST(ApplicationPromotionWindowsTest, OneAboutWindowWhileShownAndSupportFromItsButtonAndTheMenu) {
    // The window's buttons and the about images come from the built application.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    int contacted = 0;
    ApplicationPromotionWindows windows([&] { ++contacted; });
    EXPECT_TRUE(windows.canShowWindows());
    windows.showAboutScreen();
    VXAboutWC* first = windows.aboutWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->window()->isVisible());
    windows.showAboutScreen();
    EXPECT_EQ(windows.aboutWindow(), first) << "the visible one comes to the front";

    emit first->aboutContactUsButton()->actionSent();
    windows.openContactUsWindow();
    EXPECT_EQ(contacted, 2);

    first->window()->close();
    windows.showAboutScreen();
    ASSERT_NE(windows.aboutWindow(), nullptr);
    EXPECT_TRUE(windows.aboutWindow()->window()->isVisible()) << "a closed one is made anew";
    platform::Bundle::restoreMainForTesting();
}
