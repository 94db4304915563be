#include <gtest/gtest.h>

#include <QApplication>

#include "app/controller/rq_tree_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "platform/user_defaults.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "promotion/views/corvane_advertisement_vc.h"

namespace {

using SiblingPageTest = windowtest::WindowOnMachine;

// The sidebar's tools entry swaps the content view for the page of the maker's applications.
TEST_F(SiblingPageTest, TheToolsEntryShowsThePageInPlaceOfTheContent) {
    // The page's downloader asks a server nothing answers on.
    platform::UserDefaults::standard()->setObject(platform::PlistValue("127.0.0.1:9"), VelmoraSite::kDownloadServerHostKey);
    window = std::make_unique<MainWindow>(MainWindow::Options{home, files});
    window->show();
    QWidget* content = window->rightPanel().view();
    EXPECT_EQ(window->siblingPage(), nullptr);

    window->treeController().setIsAmbryPresented(true);
    CorvaneAdvertisementVC* page = window->siblingPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_FALSE(content->isVisible());

    window->treeController().setIsAmbryPresented(false);
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(content->isVisible());
    window->treeController().setIsAmbryPresented(true);
    EXPECT_EQ(window->siblingPage(), page);  // made once
    EXPECT_TRUE(page->isVisible());
}

}  // namespace
