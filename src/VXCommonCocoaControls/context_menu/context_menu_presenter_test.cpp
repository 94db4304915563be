// The presenter through the window system's events: shortcuts with the menu closed and open, the
// main menu first, outside clicks and the ignore area, the blocking views, Shift, and sub-menus
// that open beside their rows.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCommonCocoaControls/context_menu/context_menu_test_support.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_geometry.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_presenter.h"

namespace {

using namespace context_menu_test;
namespace flag = event_modifier_flag;

// Shortcuts match on this native code, so every simulated press has to carry it. The Qt key sent
// along is what Recorder writes down.
constexpr quint32 kCodeK = 45;  // the X11 key code of K
constexpr quint32 kCodeJ = 44;

// A window that records the keys and clicks that reach it.
class Recorder : public QWidget {
public:
    // Holds only the presses that got as far as this window; an empty list after a press means
    // that something earlier took it.
    QStringList keys;
    Recorder() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << QKeySequence(event->keyCombination()).toString(); }
};

// Members are destroyed in reverse order, so the presenter goes while both windows, which its
// blocking views cover, still exist, and flush goes last. Keep that order when adding members.
struct Stage {
    FlushDeletes flush;
    ScopedKeyWindow keyWindow;
    Recorder owner;
    QPushButton* control = new QPushButton(QStringLiteral("Control"), &owner);
    Recorder other;
    QPushButton* otherButton = new QPushButton(QStringLiteral("Other"), &other);
    int controlClicks = 0;
    int otherClicks = 0;
    std::shared_ptr<VXContextMenuPresenterImpl> presenter = VXContextMenuPresenterImpl::make();
    std::string ran;

    Stage() {
        owner.setGeometry(100, 100, 400, 300);
        control->setGeometry(20, 20, 100, 30);
        other.setGeometry(520, 100, 200, 150);
        otherButton->setGeometry(20, 20, 100, 30);
        // A button with focus would get the key presses first; without it they go to the Recorder
        // window.
        for (QPushButton* b : {control, otherButton}) b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(control, &QPushButton::clicked, [this] { ++controlClicks; });
        QObject::connect(otherButton, &QPushButton::clicked, [this] { ++otherClicks; });
        owner.show();
        other.show();
        // key() and click() send their events to the native window handles, so both windows must
        // be up before a test starts.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&other));
        // Shortcuts of a closed menu act only while the owner's window is the key one, so the fake
        // starts with it.
        keyWindow.fake.key = &owner;
    }

    // Each run appends the title and a semicolon to ran, which shows both the order and the number
    // of runs. The action keeps title as a bare pointer and also captures this, so pass a string
    // literal and don't run the action after the Stage is gone.
    std::shared_ptr<TestItem> item(const char* title, std::optional<VXContextMenuShortcutConfig> shortcut = {}) {
        auto made = makeItem(title);
        made->action = [this, title] { ran += std::string(title) + ";"; };
        made->shortcut = shortcut;
        return made;
    }

    // The owner's point (150, 50) in y-up screen coordinates.
    QPointF ownerPoint(QPoint local = {150, 50}) const { return globalPointToScreen(owner.mapToGlobal(QPointF(local))); }
    void open() { presenter->show(&owner, false, false, ownerPoint()); }

    // Goes in at the native window, so the presenter's handler sees the press before the owner
    // does. The default Control stands for command in the menu's flags.
    void key(quint32 code, Qt::KeyboardModifiers mods = Qt::ControlModifier, int key = Qt::Key_K) {
        sendKey(owner.windowHandle(), QEvent::KeyPress, key, mods, code);
    }

    // Sent to the native window and not straight to the widget, so that Qt picks the receiver by
    // position. A blocking view lying over the widget then gets the click, as it would from a real
    // mouse.
    static void click(QWidget* widget, QPoint local = {5, 5}) {
        const QPoint global = widget->mapToGlobal(local);
        pointTo(global, false);
        QWidget* window = widget->window();
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->mapFromGlobal(global));
    }

    VXContextMenuTableView* table() const { return presenter->contextMenu()->tableView(); }
    // The row counts visible items only, and the result is in Qt's global coordinates, as moveTo()
    // is given them here.
    QPoint rowCentre(const VXContextMenuPresenterImpl& p, int row) const {
        VXContextMenuTableView* t = p.contextMenu()->tableView();
        return t->mapToGlobal(t->rectOfRow(row).center().toPoint());
    }
};

const VXContextMenuShortcutConfig kCommandK{flag::command, kCodeK, "⌘K"};

// An open menu and an item with a shortcut each keep the handler on by themselves, so closing or
// removing items must check the other condition before switching it off. The mouse-moved monitor
// goes with the close.
TEST(VXContextMenuPresenter, monitorsOnlyWhileAnItemHasAShortcutOrAMenuIsOpen) {
    Stage stage;
    EXPECT_FALSE(stage.presenter->eventsHandler()->isActive());
    stage.presenter->setItems({stage.item("A")});
    EXPECT_FALSE(stage.presenter->eventsHandler()->isActive());
    stage.open();
    EXPECT_TRUE(stage.presenter->contextMenuIsActive());
    EXPECT_TRUE(stage.presenter->eventsHandler()->isActive());
    EXPECT_TRUE(stage.presenter->hasMouseMovedMonitor());
    EXPECT_TRUE(stage.presenter->isVisible());
    stage.presenter->close();
    EXPECT_EQ(stage.presenter->contextMenu(), nullptr);
    EXPECT_FALSE(stage.presenter->contextMenuIsActive());
    EXPECT_FALSE(stage.presenter->eventsHandler()->isActive());
    EXPECT_FALSE(stage.presenter->hasMouseMovedMonitor());
    stage.presenter->addItem(stage.item("B", kCommandK));
    EXPECT_TRUE(stage.presenter->eventsHandler()->isActive());
    stage.presenter->removeAllItems();
    EXPECT_FALSE(stage.presenter->eventsHandler()->isActive());
}

// An active handler is not enough: until show() or setOwnerView() has given the presenter an owner
// view, a matching press passes through to the window.
TEST(VXContextMenuPresenter, shortcutsDoNothingBeforeTheFirstOpeningUnlessTheOwnerWasSet) {
    Stage stage;
    stage.presenter->setItems({stage.item("A", kCommandK)});
    stage.key(kCodeK);
    EXPECT_EQ(stage.ran, "");
    EXPECT_EQ(stage.owner.keys, QStringList{"Ctrl+K"});
    stage.presenter->setOwnerView(&stage.owner);
    stage.key(kCodeK);
    EXPECT_EQ(stage.ran, "A;");
}

TEST(VXContextMenuPresenter, aClosedMenusShortcutTicksRunsAndSwallowsEvenWhenDisabled) {
    Stage stage;
    auto a = stage.item("A");
    a->configuration.selected = true;
    auto hidden = stage.item("Hidden", VXContextMenuShortcutConfig{flag::command, kCodeJ, "⌘J"});
    hidden->hidden = true;
    auto b = stage.item("B", kCommandK);
    // Neither flag holds back a closed menu's shortcut. The alternative action below must stay
    // unused, since the alternative state belongs to an open menu; ran therefore shows "B;" and
    // not "alt;".
    b->enable = false;
    b->selectable = false;
    b->alternativeAction = [&] { stage.ran += "alt;"; };
    stage.presenter->setItems({a, hidden, b});
    // Opening once gives the presenter its owner view. The close and the turn of the event loop
    // then leave just the items' shortcuts to keep the handler on.
    stage.open();
    stage.presenter->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(stage.presenter->eventsHandler()->isActive());

    stage.key(kCodeK, Qt::ControlModifier | Qt::KeypadModifier);  // the numeric-pad flag does not matter
    EXPECT_EQ(stage.ran, "B;");
    EXPECT_TRUE(b->configuration.selected);
    EXPECT_FALSE(a->configuration.selected);
    EXPECT_TRUE(stage.owner.keys.isEmpty());

    // A hidden item's shortcut does not act, though it keeps the handler on.
    stage.key(kCodeJ, Qt::ControlModifier, Qt::Key_J);
    EXPECT_EQ(stage.ran, "B;");
    EXPECT_EQ(stage.owner.keys, QStringList{"Ctrl+J"});
    // Caps Lock held: no match.
    sendKey(stage.owner.windowHandle(), QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, kCodeK, 0x2);
    EXPECT_EQ(stage.ran, "B;");
    // Another window key: nothing.
    stage.keyWindow.fake.key = &stage.other;
    // The press still goes to the owner's window, but that is no longer the key window, so the
    // shortcut is ignored.
    stage.key(kCodeK);
    EXPECT_EQ(stage.ran, "B;");
}

TEST(VXContextMenuPresenter, anOpenMenusShortcutChoosesTheRowAndTheAlternativeOneWithShift) {
    Stage stage;
    // Puts B at item 2 but row 1, so code that mixes up the two indices fails to choose B.
    auto hidden = stage.item("Hidden");
    hidden->hidden = true;
    auto a = stage.item("A");
    auto b = stage.item("B", VXContextMenuShortcutConfig{flag::command | flag::shift, kCodeK, "⇧⌘K"});
    b->alternativeAction = [&] { stage.ran += "alt B;"; };
    stage.presenter->setItems({hidden, a, b});
    stage.open();
    // As on X11, an event carries the modifiers held before it, so the press of Shift itself has
    // none. The menu has to learn of Shift from the key, not from the modifiers.
    sendKey(stage.owner.windowHandle(), QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 50);
    EXPECT_TRUE(stage.presenter->contextMenu()->isInAlternativeState());
    stage.owner.keys.clear();  // Shift itself goes on
    stage.key(kCodeK, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stage.ran, "alt B;");
    EXPECT_TRUE(b->configuration.selected);
    EXPECT_FALSE(stage.presenter->isVisible());
    EXPECT_FALSE(stage.presenter->contextMenuIsActive());
    EXPECT_TRUE(stage.owner.keys.isEmpty());
}

TEST(VXContextMenuPresenter, theMainMenuTakesAKeyEquivalentFirst) {
    Stage stage;
    auto* bar = new QMenuBar(&stage.owner);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    int triggered = 0;
    QAction* action = file->addAction(QStringLiteral("Keep"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    stage.presenter->setItems({stage.item("A", kCommandK)});
    // With the owner set, A's shortcut is ready to act, so only the main menu's turn coming first
    // can keep A from running.
    stage.presenter->setOwnerView(&stage.owner);
    stage.key(kCodeK);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(stage.ran, "");
    EXPECT_TRUE(stage.owner.keys.isEmpty());
    action->setEnabled(false);  // a disabled one does not handle it
    stage.key(kCodeK);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(stage.ran, "A;");
}

TEST(VXContextMenuPresenter, aClickInTheIgnoreAreaKeepsTheMenuAndReachesTheControl) {
    Stage stage;
    stage.presenter->setItems({stage.item("A")});
    const QRectF controlGlobal(stage.control->mapToGlobal(QPointF(0, 0)), QSizeF(stage.control->size()));
    // The area is in y-up screen coordinates, hence the conversion; a plain Qt global rectangle
    // would lie at the wrong height.
    stage.presenter->setIgnoreArea(globalRectToScreen(controlGlobal));
    stage.open();
    ASSERT_EQ(stage.presenter->clickBlockingViews().size(), 2u);  // the owner and the other window
    Stage::click(stage.control, {10, 10});
    EXPECT_EQ(stage.controlClicks, 1);
    EXPECT_TRUE(stage.presenter->isVisible());
    // Elsewhere in the owner's window: the menu closes and the click is blocked.
    Stage::click(&stage.owner, {300, 250});
    EXPECT_FALSE(stage.presenter->isVisible());
    EXPECT_EQ(stage.ran, "");
}

TEST(VXContextMenuPresenter, aClickOnAnotherWindowOnlyClosesTheMenu) {
    Stage stage;
    stage.presenter->setItems({stage.item("A")});
    stage.open();
    const std::vector<QWidget*> covers = stage.presenter->clickBlockingViews();
    ASSERT_EQ(covers.size(), 2u);
    Stage::click(stage.otherButton);
    EXPECT_FALSE(stage.presenter->isVisible());
    EXPECT_EQ(stage.otherClicks, 0);
    // The first click was spent on closing the menu. By now the blocking views are gone and the
    // same click reaches the button.
    Stage::click(stage.otherButton);
    EXPECT_EQ(stage.otherClicks, 1);
}

TEST(VXContextMenuPresenter, theBlockingViewsGoOneTurnAfterTheClose) {
    Stage stage;
    stage.presenter->setItems({stage.item("A")});
    stage.open();
    stage.presenter->close();
    // The views outlast close() until the event loop runs again, so the click that closes a menu
    // can still be stopped by them.
    EXPECT_EQ(stage.presenter->clickBlockingViews().size(), 2u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(stage.presenter->clickBlockingViews().empty());
}

TEST(VXContextMenuPresenter, reopeningWhileOpenKeepsTheNewOpeningsBlockingViews) {
    Stage stage;
    stage.presenter->setItems({stage.item("A")});
    stage.open();
    stage.open();  // closes the first window, opens a second
    // Runs the removal left over from the first close, which may take only its own opening's
    // views. A count of 0 below would mean it took the new ones, 4 that it left the old ones
    // behind.
    QCoreApplication::processEvents();
    EXPECT_TRUE(stage.presenter->isVisible());
    EXPECT_EQ(stage.presenter->clickBlockingViews().size(), 2u);
    Stage::click(stage.otherButton);
    EXPECT_FALSE(stage.presenter->isVisible());
    EXPECT_EQ(stage.otherClicks, 0);
}

TEST(VXContextMenuPresenter, shiftSwitchesTheCellsToTheAlternativeTitlesAndBack) {
    Stage stage;
    auto a = stage.item("Remove");
    a->configuration.alternative = AttributedString(QStringLiteral("Remove Immediately"));
    stage.presenter->setItems({a});
    stage.open();
    // Fetches the cell anew at each call, so the test does not rely on the table keeping the same
    // cell objects across the switch. The cast needs items whose cells are TestCell.
    auto shown = [&] { return static_cast<TestCell*>(stage.table()->cellView(0))->shownTitle; };
    EXPECT_EQ(shown(), "Remove");
    sendKey(stage.owner.windowHandle(), QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 50);
    EXPECT_EQ(shown(), "Remove Immediately");
    // The release still carries Shift, as it was held until then; going by the modifiers alone
    // would leave the menu in the alternative state.
    sendKey(stage.owner.windowHandle(), QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, 50);
    EXPECT_EQ(shown(), "Remove");
    EXPECT_FALSE(stage.presenter->contextMenu()->isInAlternativeState());
}

TEST(VXContextMenuPresenter, subMenusOpenLeftOrRightOfTheirRowAndCloseOverAPlainRow) {
    Stage stage;
    auto left = VXContextMenuPresenterImpl::make();
    left->setItems({stage.item("L1")});
    auto right = VXContextMenuPresenterImpl::make();
    right->setItems({stage.item("R1")});
    // Takes item index 0 but no row, so the rows are Plain 0, "To the left" 1, "To the right" 2
    // and Disabled 3. Its own sub-menu would show up at once if hidden items were counted.
    auto hidden = stage.item("Hidden");
    hidden->hidden = true;
    hidden->sub = right;
    auto plain = stage.item("Plain");
    auto toLeft = stage.item("To the left");
    toLeft->sub = left;
    toLeft->configuration.direction = VXContextSubMenuDirection::left;
    auto toRight = stage.item("To the right");
    toRight->sub = right;
    auto disabled = stage.item("Disabled");
    // Has a sub-menu that could open, so it is the disabled state alone that keeps it shut.
    disabled->sub = left;
    disabled->enable = false;
    stage.presenter->setItems({hidden, plain, toLeft, toRight, disabled});
    stage.presenter->show(&stage.owner, false, false, stage.ownerPoint({250, 50}));
    QWindow* menu = stage.presenter->menuWindow()->windowHandle();
    VXContextMenuTableView* table = stage.table();
    // Goes from the table's coordinates to Qt's global ones and then to y-up screen coordinates,
    // the system menuFrame() and ignoreArea() use.
    auto rowScreen = [&](int row) {
        const QRectF r = table->rectOfRow(row);
        return globalRectToScreen(QRectF(table->mapToGlobal(r.topLeft()), r.size()));
    };

    moveTo(menu, stage.rowCentre(*stage.presenter, 1));  // the row of "To the left": hidden items do not count
    ASSERT_TRUE(left->isVisible());
    const QRectF leftRow = rowScreen(1);
    EXPECT_EQ(left->contextMenu()->menuFrame().x(), leftRow.x() - 169 - 2);
    // In y-up coordinates y is the bottom edge, so y plus height compares the two top edges.
    EXPECT_EQ(left->contextMenu()->menuFrame().y() + left->contextMenu()->menuFrame().height(),
              leftRow.y() + leftRow.height());
    // The opening row is the sub-menu's ignore area, so a click on that row does not count as an
    // outside click and close it.
    EXPECT_EQ(left->ignoreArea(), leftRow);
    EXPECT_EQ(stage.presenter->visibleSubMenu(), left);

    moveTo(menu, stage.rowCentre(*stage.presenter, 2));
    EXPECT_FALSE(left->isVisible());
    ASSERT_TRUE(right->isVisible());
    EXPECT_EQ(right->contextMenu()->menuFrame().x(), rowScreen(2).x() + rowScreen(2).width() + 5);

    moveTo(menu, stage.rowCentre(*stage.presenter, 3));  // disabled: closes the open one
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(left->isVisible());
    // Opens the left one again, so that the move to the plain row has something to close.
    moveTo(menu, stage.rowCentre(*stage.presenter, 1));
    ASSERT_TRUE(left->isVisible());
    moveTo(menu, stage.rowCentre(*stage.presenter, 0));
    EXPECT_FALSE(left->isVisible());
    EXPECT_EQ(stage.presenter->visibleSubMenu(), nullptr);
}

TEST(VXContextMenuPresenter, choosingInASubMenuClosesOnlyTheSubMenu) {
    Stage stage;
    auto sub = VXContextMenuPresenterImpl::make();
    sub->setItems({stage.item("Inner")});
    auto opener = stage.item("More");
    opener->sub = sub;
    stage.presenter->setItems({opener, stage.item("Other")});
    stage.open();
    moveTo(stage.presenter->menuWindow()->windowHandle(), stage.rowCentre(*stage.presenter, 0));
    ASSERT_TRUE(sub->isVisible());
    // Fetched before the click, because contextMenu() is null once a presenter has closed. The
    // window is still read right after the close, so it must not be deleted on the spot.
    QWidget* subWindow = sub->menuWindow();
    VXContextMenuTableView* subTable = sub->contextMenu()->tableView();
    Stage::click(subTable, subTable->rectOfRow(0).center().toPoint());
    EXPECT_EQ(stage.ran, "Inner;");
    EXPECT_FALSE(subWindow->isVisible());
    EXPECT_TRUE(stage.presenter->isVisible());
    EXPECT_TRUE(stage.presenter->contextMenuIsActive());
}

TEST(VXContextMenuPresenter, aPresenterThatGoesWhileOpenTakesItsBlockingViewsAlong) {
    Stage stage;
    stage.presenter->setItems({stage.item("A")});
    stage.open();
    ASSERT_EQ(stage.presenter->clickBlockingViews().size(), 2u);
    // No close() comes first, so the destructor has to deal with the open menu. A view left behind
    // would take the next click and otherClicks would stay 0.
    stage.presenter.reset();
    QCoreApplication::processEvents();
    Stage::click(stage.otherButton);
    EXPECT_EQ(stage.otherClicks, 1);
}

TEST(VXContextMenuPresenter, aSubMenuWhoseOwnerViewIsGoneIsNotShown) {
    Stage stage;
    auto sub = VXContextMenuPresenterImpl::make();
    sub->setItems({stage.item("Inner")});
    auto opener = stage.item("More");
    opener->sub = sub;
    // A child view serves as owner here, so it can be deleted while its window and the menu stay.
    auto* view = new QWidget(&stage.owner);
    view->setGeometry(0, 0, 10, 10);
    view->show();
    stage.presenter->setItems({opener});
    stage.presenter->show(view, false, false, stage.ownerPoint());
    // The presenter must notice that the view is gone: hovering over the row would otherwise hand
    // a dangling pointer to the sub-menu as its owner.
    delete view;
    moveTo(stage.presenter->menuWindow()->windowHandle(), stage.rowCentre(*stage.presenter, 0));
    EXPECT_FALSE(sub->isVisible());
}

}  // namespace
