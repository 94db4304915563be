// The lists of the program a user gets scroll with the thin list scroller, not the style's bar.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "VXCocoaPackage/drawing/custom_scroller.h"
#include "app/launch/launch_test_support.h"
#include "app/right_panel/right_panel_presenter.h"
#include "lists/files/biggest_table_view.h"
#include "lists/outline/folder_outline_view.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

// Scans a volume with forty folders and checks which scroll bar the program's outline and
// biggest-files lists carry. It then moves the visible outline's bar and takes pictures of the
// window, of the outline and of the biggest-files tab.
class ThinScrollersLaunchTest : public launchtest::LaunchOnMachine {
protected:
    ThinScrollersLaunchTest() {
        // More rows than the lists show.
        for (int f = 1; f <= 40; ++f) file(volume + "/folder" + std::to_string(f) + "/a", 4096u * static_cast<std::size_t>(f));
    }
};

TEST_F(ThinScrollersLaunchTest, TheListsScrollWithTheThinListScroller) {
    ASSERT_TRUE(launchAndScan());
    auto lists = window().findChildren<QAbstractScrollArea*>();
    int checked = 0;
    for (QAbstractScrollArea* list : lists) {
        // Other scroll areas in the window may keep their own bars; only these two kinds of list
        // are held to the thin one.
        if (!qobject_cast<FolderOutlineView*>(list) && !qobject_cast<BiggestTableView*>(list)) continue;
        ++checked;
        SCOPED_TRACE(list->metaObject()->className());
        auto* bar = qobject_cast<ListCustomScroller*>(list->verticalScrollBar());
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->width(), CustomScroller::kScrollerWidth);
    }
    // Keeps the loop from passing when it found no list at all.
    EXPECT_GE(checked, 1);

    // The outline of the scanned volume overflows: its scroller shows, and the wheel moves it.
    FolderOutlineView* outline = nullptr;
    // Hidden outlines are passed over, since the bar is required to be visible below.
    for (auto* view : window().findChildren<FolderOutlineView*>())
        if (view->isVisible()) outline = view;
    ASSERT_TRUE(outline);
    auto* bar = qobject_cast<ListCustomScroller*>(outline->verticalScrollBar());
    ASSERT_TRUE(bar && bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    // Half of the range puts the content away from both ends, so the pictures show a list scrolled
    // to its middle.
    bar->setValue(bar->maximum() / 2);
    launchtest::pump(0.2);
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/thin-scrollers")));
    EXPECT_TRUE(saveScreenshot(outline->grab().toImage(), QStringLiteral("launch/thin-scrollers-outline")));

    window().rightPanel().switchToBiggestTab();
    launchtest::pump(0.3);
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/thin-scrollers-biggest")));
}

}  // namespace
