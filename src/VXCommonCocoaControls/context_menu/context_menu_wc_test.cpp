// The menu window: its rows, size and place on the screen, choosing a row with and without
// callbacks and in the alternative state, rows that cannot be chosen, and closing when the owner's
// window resigns key.

#include <gtest/gtest.h>

#include <QTest>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/context_menu/context_menu_test_support.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_wc.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_window.h"
#include "VXCommonCocoaControls/context_menu/vx_menu_scroll_view.h"

namespace {

using namespace context_menu_test;

// Counts the notices, so a test can tell one close from a repeated one.
struct Delegate : VXContextMenuWCDelegate {
    int closes = 0;
    void contextMenuWillClose() override { ++closes; }
};

// Members are destroyed in reverse order: the menu goes before the owner window it was given, and
// `flush` goes last, once there is nothing left to post a deferred delete.
struct Stage {
    FlushDeletes flush;
    QWidget owner{nullptr, Qt::Window | Qt::FramelessWindowHint};
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<VXContextMenuWC> wc = std::make_shared<VXContextMenuWC>();
    std::string ran;

    Stage() {
        owner.setGeometry(100, 100, 400, 300);
        owner.show();
        // Waits until the owner is really on the screen before a test opens a menu over it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }

    // The border and insets are chosen unequal (1, 4 and 5) so that a mix-up between them shows in
    // the sizes tested below. The model is set before the cells are registered, as the visible
    // items come from it.
    void open(std::vector<VXContextMenuDisplayItemRef> items, QPointF at = {150, 500}) {
        wc->setBorderWidth(1);
        wc->setCornerRadius(6);
        wc->setParentWindow(&owner);
        wc->setMenuTopInset(4);
        wc->setMenuBottomInset(5);
        wc->setModel(VXContextMenuModel{std::move(items)});
        wc->registerCellNibs(wc->model().visibleItems());
        wc->setDelegate(delegate);
        wc->showMenu(false, false, false, at);
        QCoreApplication::processEvents();  // the deferred constraints
    }

    // The click goes to the native window rather than to the table, so it takes the same path as a
    // real one. The row's rectangle is in table coordinates and must be mapped to the window
    // first.
    void clickRow(int row) {
        VXContextMenuTableView* table = wc->tableView();
        const QPoint at = table->mapTo(wc->window(), table->rectOfRow(row).center().toPoint());
        QTest::mouseClick(wc->window()->windowHandle(), Qt::LeftButton, {}, at);
    }

    std::shared_ptr<TestItem> item(const char* title) {
        auto made = makeItem(title);
        // Captures the stage and the bare title pointer: the stage must outlive any run of the
        // action, and the title should be a literal.
        made->action = [this, title] { ran += std::string(title) + ";"; };
        return made;
    }
};

TEST(VXContextMenuWC, rowsAreTheVisibleItemsSizedAndPlacedOnTheScreen) {
    Stage stage;
    auto a = stage.item("A");
    auto hidden = stage.item("Hidden");
    hidden->hidden = true;
    auto b = stage.item("B");
    b->configuration.width = 210;
    b->height = 30;
    // The hidden item sits in the middle, so "B" is third in the list but row 1.
    stage.open({a, hidden, b}, QPointF(150, 500));

    VXContextMenuTableView* table = stage.wc->tableView();
    ASSERT_EQ(table->numberOfRows(), 2);
    EXPECT_EQ(static_cast<TestCell*>(table->cellView(1))->shownTitle, "B");
    EXPECT_EQ(table->rowView(1)->objectName(), "TestRow");
    // Starts at 24, the height of row 0, with its own height of 30; the hidden item adds nothing.
    EXPECT_EQ(table->rectOfRow(1), QRectF(0, 24, table->width(), 30));
    // Width: the widest need; height: borders, insets, rows. Top edge at the point.
    EXPECT_EQ(stage.wc->menuFrame(), QRectF(150, 500 - (2 + 4 + 5 + 54), 210, 2 + 4 + 5 + 54));
    // The sides are the border of 1; above it is border plus top inset, 1 + 4 = 5, and below
    // border plus bottom inset, 1 + 5 = 6.
    EXPECT_EQ(stage.wc->menuConstraints(), (VXContextMenuWC::MenuConstraints{1, 1, 5, 6}));
    // What is left inside: 210 - 2 = 208 wide and 65 - 5 - 6 = 54 high, exactly the two rows, 24 +
    // 30.
    EXPECT_EQ(stage.wc->scrollView()->geometry(), QRect(1, 5, 208, 54));
    EXPECT_TRUE(stage.wc->hasShadowWindow());
    EXPECT_EQ(stage.wc->registeredNibs(), std::vector<std::string>{"TestCell"});

    // Never the focus, never a frame.
    QWidget* window = stage.wc->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(window->isActiveWindow());

    // Bad input: rows past the end have nothing.
    EXPECT_EQ(table->rowView(2), nullptr);
    EXPECT_TRUE(table->rectOfRow(5).isEmpty());
    EXPECT_EQ(table->rowAtPoint(QPointF(5, 500)), -1);
    // A row past the end neither becomes the selection nor counts as a choice, so the menu stays
    // open.
    table->selectRow(7);
    EXPECT_EQ(table->selectedRow(), -1);
    EXPECT_EQ(stage.delegate->closes, 0);
}

TEST(VXContextMenuWC, choosingTicksTheItemRunsItsActionAndCloses) {
    Stage stage;
    auto a = stage.item("A");
    auto b = stage.item("B");
    // Ticked beforehand, to show that choosing "B" takes the tick away from "A".
    a->configuration.selected = true;
    stage.open({a, b});
    stage.clickRow(1);
    EXPECT_EQ(stage.ran, "B;");
    EXPECT_FALSE(a->configuration.selected);
    EXPECT_TRUE(b->configuration.selected);
    EXPECT_FALSE(stage.wc->isVisible());
    EXPECT_EQ(stage.delegate->closes, 1);
    stage.wc->close();  // once per close
    EXPECT_EQ(stage.delegate->closes, 1);
}

TEST(VXContextMenuWC, aRowWithoutCallbackClosesTheMenuAndStaysTicked) {
    Stage stage;
    // Made with makeItem() and not stage.item(), so both of its actions are empty.
    auto plain = makeItem("Plain");
    stage.open({stage.item("A"), plain});
    stage.clickRow(1);
    EXPECT_TRUE(plain->configuration.selected);
    EXPECT_FALSE(stage.wc->isVisible());
    EXPECT_EQ(stage.delegate->closes, 1);
    EXPECT_EQ(stage.ran, "");
}

TEST(VXContextMenuWC, theAlternativeStateRunsTheAlternativeActionOrElseTheAction) {
    for (const bool hasAlternative : {true, false}) {
        // A new stage for each case, so `ran` and the alternative state start fresh.
        Stage stage;
        auto a = stage.item("A");
        if (hasAlternative) a->alternativeAction = [&] { stage.ran += "alt;"; };
        a->configuration.alternative = AttributedString(QStringLiteral("A…"));
        // Set before opening, so the cell is already configured with the alternative title when it
        // is first made.
        stage.wc->setIsInAlternativeState(true);
        stage.open({a});
        EXPECT_EQ(static_cast<TestCell*>(stage.wc->tableView()->cellView(0))->shownTitle, "A…");
        stage.clickRow(0);
        EXPECT_EQ(stage.ran, hasAlternative ? "alt;" : "A;");
    }
}

TEST(VXContextMenuWC, aRowThatCannotBeSelectedIsNotChosenByAClick) {
    Stage stage;
    auto header = stage.item("Header");
    // The item still has an action, so an empty `ran` shows that the click was refused and not
    // that there was nothing to run.
    header->selectable = false;
    stage.open({header, stage.item("B")});
    stage.clickRow(0);
    EXPECT_EQ(stage.ran, "");
    EXPECT_FALSE(header->configuration.selected);
    EXPECT_TRUE(stage.wc->isVisible());
    EXPECT_EQ(stage.delegate->closes, 0);
}

TEST(VXContextMenuWC, theOwnersWindowResigningKeyClosesTheMenu) {
    Stage stage;
    stage.open({stage.item("A")});
    QWidget other(nullptr, Qt::Window);
    QEvent otherDeactivate(QEvent::WindowDeactivate);
    // The menu is open while this arrives, so staying visible shows that it tells its owner's
    // window from others.
    QCoreApplication::sendEvent(&other, &otherDeactivate);  // another window's: not heard
    EXPECT_TRUE(stage.wc->isVisible());
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&stage.owner, &deactivate);
    EXPECT_FALSE(stage.wc->isVisible());
    EXPECT_EQ(stage.delegate->closes, 1);
    // Closing this way chooses nothing, so no action runs.
    EXPECT_EQ(stage.ran, "");
}

TEST(VXContextMenuWC, eachCellFileIsRegisteredOnceAndItemsWithoutOneArePassedOver) {
    // Same names as a TestItem but an empty factory, so there is nothing to register.
    struct NoNib : TestItem {
        VXContextMenuCellFactory cellNib() const override { return {}; }
    };
    FlushDeletes flush;
    VXContextMenuWC wc;
    auto a = makeItem("A");
    auto b = makeItem("B");
    auto other = makeItem("C");
    other->nibName = "OtherCell";
    // "A" and "B" share one name and give one entry; the null item is skipped, and the names keep
    // the order in which they were first met.
    wc.registerCellNibs({a, b, std::make_shared<NoNib>(), other, nullptr});
    EXPECT_EQ(wc.registeredNibs(), (std::vector<std::string>{"TestCell", "OtherCell"}));
    // A cell that the table cannot make is an empty view.
    VXContextMenuWC fresh;
    fresh.setModel(VXContextMenuModel{{std::make_shared<NoNib>()}});
    // Builds the rows without showing a window, which is enough to ask for a cell.
    fresh.setupMenu();
    ASSERT_NE(fresh.tableView()->cellView(0), nullptr);
    EXPECT_EQ(dynamic_cast<TestCell*>(fresh.tableView()->cellView(0)), nullptr);
}

}  // namespace
