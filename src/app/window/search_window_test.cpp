// Searching in the main window after a scan: the find command opens the field, a typed query
// lists its results beside the diagram, Escape closes the field and the outline comes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <mutex>
#include <string>
#include <vector>

#include "app/controller/rq_tree_controller.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/window/main_window.h"
#include "app/window/window_test_support.h"
#include "lists/browser/outline_columns_controller.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_model.h"
#include "platform/appearance_service.h"
#include "search/views/search_bar_presenter_impl.h"
#include "search/views/search_panel_presenter_impl.h"
#include "search/views/vx_finder_text_field_vc.h"
#include "testsupport/screenshot.h"
#include "widgets/views/path_controls.h"

namespace {

using windowtest::runUntil;

struct Look {
    platform::AppearanceMode mode;
    const char* suffix;
};

class SearchWindowTest : public windowtest::WindowOnMachine, public ::testing::WithParamInterface<Look> {
protected:
    SearchWindowTest() {
        platform::AppearanceService::shared().setForcedMode(GetParam().mode);
        file(volume + "/var/log/app.log", 900 * 4096);
        file(volume + "/var/log/syslog", 300 * 4096);
        file(volume + "/var/cache/kern.log.1", 500 * 4096);
        file(volume + "/home/notes.txt", 200 * 4096);
        file(volume + "/home/Catalog.LOG", 40 * 4096);
        openWindow(1300, 720);
        QApplication::setActiveWindow(window.get());
    }
    ~SearchWindowTest() override { platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::system); }

    SearchPanelPresenterImpl& panel() const {
        return dynamic_cast<SearchPanelPresenterImpl&>(window->rightPanel().contentController().searchPanel());
    }
    // While the field is expanded.
    QLineEdit* searchField() const { return panel().searchBar().view()->findChild<QLineEdit*>(); }
    std::vector<std::string> results() const {
        std::vector<std::string> names;
        for (const auto& item : panel().results().listController().items()) names.push_back(item->name());
        return names;
    }
    void savePicture(const char* name) const {
        window->update();
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(window->grab().toImage(), QStringLiteral("main_window/search-%1").arg(name),
                                   GetParam().suffix));
    }
};

TEST_P(SearchWindowTest, FindTypeAndEscape) {
    RQTreeController& controller = window->treeController();
    controller.doScanFolder(volume);
    ASSERT_TRUE(runUntil([&] { return !controller.isProcessing() && !controller.isFinalizing(); }, 20));
    MainMenuDelegate& menu = window->rightPanel().mainMenuDelegate();
    // The field is enabled again 0.5 s after the scan; the switch to the results takes its time.
    ASSERT_TRUE(runUntil([&] { return menu.canPerformMainMenuAction(MainMenuActionType::find, nullptr); }, 10));
    windowtest::pump(1.5);
    ListProxyController& lists = window->rightPanel().contentController().listProxyController();
    ASSERT_EQ(lists.activeType(), ActiveControllerType::outline);

    menu.performMainMenuAction(MainMenuActionType::find);
    ASSERT_TRUE(runUntil([&] { return panel().isExpanded() && searchField() && searchField()->hasFocus(); }, 5));
    // The top bar leaves the title band's right-hand column (214 and the inset's 26) to the search
    // panel, less 8 before it and 16 after; the open field fills what the spinner (16 and 8) leaves.
    const int occupied = window->width() - window->trailingTitleBarContainer()->geometry().left();
    EXPECT_EQ(occupied, 240);
    EXPECT_EQ(window->rightPanel().contentController().generalInfoTrailing(), occupied);
    QWidget* field = panel().searchBar().view();
    EXPECT_EQ(field->width(), 192);
    auto* area = field->findChild<VXFinderTextFieldAreaView*>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(runUntil([&] { return area->x() == 0 && area->width() == field->width(); }, 5))
        << "the open field is full width";

    QTest::keyClicks(searchField(), "log");
    EXPECT_TRUE(panel().searchString().empty()) << "reported 0.5 s after the last key";
    ASSERT_TRUE(runUntil([&] { return !results().empty(); }, 5));
    EXPECT_EQ(panel().searchString(), "log");
    EXPECT_TRUE(panel().isSearching());
    EXPECT_EQ(lists.activeType(), ActiveControllerType::searchResults);
    EXPECT_TRUE(panel().results().view()->isVisible());
    // The folder log holds two hits; "LOG" matches regardless of case.
    EXPECT_EQ(results(), (std::vector<std::string>{"log", "app.log", "kern.log.1", "syslog", "Catalog.LOG"}));
    windowtest::pump(0.5);
    savePicture("results");

    // A selected result reaches the path bar through the list proxy.
    auto& list = panel().results().listController();
    list.tableView()->selectionModel()->select(list.model().index(1, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    VXPathControl* path = window->rightPanel().contentController().pathControl();
    EXPECT_TRUE(runUntil([&] { return path->url() && path->url()->ends_with("/var/log/app.log"); }, 5));

    {
        // The tree's lock holds the next search at its start: the spinner turns meanwhile.
        ASSERT_TRUE(panel().rootItem());
        std::lock_guard hold(panel().rootItem()->totalSizeLock());
        QTest::keyClicks(searchField(), ".1");
        ASSERT_TRUE(runUntil([&] { return panel().layoutController().isSearching(); }, 5));
        windowtest::pump(0.2);
        savePicture("spinning");
    }
    ASSERT_TRUE(runUntil([&] { return results() == std::vector<std::string>{"kern.log.1"}; }, 5));
    EXPECT_FALSE(panel().layoutController().isSearching());

    // Collapsing takes the bar out of the field.
    QLineEdit* edit = searchField();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "");
    ASSERT_TRUE(runUntil([&] { return !panel().isExpanded() && !panel().isSearching(); }, 5));
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(lists.activeType(), ActiveControllerType::outline);
    auto& outline = dynamic_cast<OutlineColumnsController&>(window->rightPanel().outlineVC());
    EXPECT_TRUE(outline.isVisible()) << "the outline is back";
    EXPECT_FALSE(panel().results().view()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Looks, SearchWindowTest,
                         ::testing::Values(Look{platform::AppearanceMode::light, ""},
                                           Look{platform::AppearanceMode::dark, "-dark"}),
                         [](const auto& info) { return std::string(info.param.suffix[0] ? "Dark" : "Light"); });

}  // namespace
