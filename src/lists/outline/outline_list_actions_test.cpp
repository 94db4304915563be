/*
 * Drives an outline list inside a shown window through its context menu, main menu commands, drags
 * and info popovers, and checks what reaches a recording diagram, a recording collection and the
 * list's owner. The fixture shows folder `a`, and tests address its rows by visible index: big is
 * 0, mid is 1, and the closed groups are 2 and 3. Tests that need other rows build a folder of
 * their own and show that. Menus and popovers may appear only after events have run, so the tests
 * wait for them before they read their state.
 */
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "VXCommonCocoaControls/hints/vx_hint.h"
#include "foundation/dragged_items.h"
#include "lists/outline/outline_list_test_support.h"
#include "platform/system_version.h"
#include "scan/tree/special_system_item.h"
#include "testsupport/screenshot.h"
#include "widgets/popovers/message_popover.h"
#include "widgets/program_pictures_test_support.h"

namespace {

using namespace outlinetest;

// The list inside a window wide enough for a popover beside it.
class ActionsTest : public ListTest {
protected:
    ActionsTest() {
        window.resize(720, 400);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list->view());
        // The stretch takes what the list leaves of the 720 pixels, which gives a popover its
        // room.
        layout->addStretch();
        list->setRadialController(&diagram);
        list->setCollection(&collection);
        window.show();
        list->show(a, false, false, false);  // big, mid, small group (wee, tiny), hidden group (.dot)
        diagram.calls.clear();  // the hover of a resting pointer
    }
    // The system version is shared by the whole process. Resetting it here also covers a test that
    // an ASSERT ended early.
    ~ActionsTest() override { platform::SystemVersion::reset(); }

    FolderOutlineView* outline() { return list->outlineView(); }
    void select(std::initializer_list<int> rowsToSelect) {
        QItemSelection selection;
        for (const int row : rowsToSelect) {
            const QModelIndex index = outline()->indexForVisibleRow(row);
            selection.select(index, index);
        }
        // The whole selection is applied in one step, so an empty list of rows clears it.
        outline()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // The last one named is the selected row, as a click would make it.
        if (rowsToSelect.size() > 0) {
            // `NoUpdate` moves the current row without touching the selection just made. The size
            // check above is needed because an empty list has no last element to read.
            outline()->selectionModel()->setCurrentIndex(outline()->indexForVisibleRow(*std::rbegin(rowsToSelect)),
                                                         QItemSelectionModel::NoUpdate);
        }
    }
    std::vector<std::string> menuPaths() { return list->fileContextMenuControllerGetSelectedItemsPaths().value(); }
    bool popoverShown() {
        const MessagePopoverController* popover = list->infoButtonPopoverController();
        // A controller may exist before its popover is on screen; it counts as shown once its view
        // has been put into a parent.
        return popover && popover->base() && popover->base()->vc()->view()->parentWidget();
    }
    // The hidden group opened: row 4 is .dot, whose info button explains why it cannot be collected.
    QModelIndex hiddenRow() {
        // The group is row 3 of the model and, with the groups closed, also visible row 3, so its
        // first child becomes row 4. The call toggles: a second one would close the group again.
        list->groupCellExpandButtonPressed(list->model().index(3, 0));
        return outline()->indexForVisibleRow(4);
    }
    // Calls the list as the cell would, with a 16 by 16 button rectangle 8 pixels below the row's
    // top.
    void pressInfo(const QModelIndex& row) { list->outlineCellDidPressInfo(row, QRectF(14, outline()->visualRect(row).top() + 8, 16, 16)); }

    // The window goes first: a popover open in it tells the diagram when it closes.
    RecordingDiagram diagram;
    StorageCollection collection;
    // Members are destroyed in reverse order, so being declared after `diagram` is what makes the
    // window go first.
    QWidget window;

    // The window on the sidebar's background (the list itself is transparent).
    QImage picture() {
        QApplication::processEvents();
        // Twice the size at a pixel ratio of 2: the 720 by 400 window becomes 1440 by 800 pixels,
        // while painting still uses window coordinates.
        QImage image(window.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(FigmaColor::varCentalsidebarBg.color().qColor());
        QPainter painter(&image);
        // `DrawChildren` without the window's own background keeps the colour filled in above.
        window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.end();
        return image;
    }
};

TEST_F(ActionsTest, TheMenuActsOnTheClickedRowOrOnTheSelectionItBelongsTo) {
    // `paths` is what the commands on several rows get, `last` what the commands on a single row
    // get.
    struct Case {
        const char* name;
        std::vector<int> selected;
        int clicked;
        bool canOpen;
        std::vector<std::string> paths;
        std::optional<std::string> last;
    };
    const std::vector<Case> cases = {
        {"outside the selection", {1}, 0, true, {"/r/a/big"}, "/r/a/big"},
        {"on the selection", {2, 0, 1}, 1, true, {"/r/a/big", "/r/a/mid"}, "/r/a/mid"},
        {"on the selection, a group last", {0, 1, 2}, 1, true, {"/r/a/big", "/r/a/mid"}, std::nullopt},
        {"on a group row", {0}, 2, false, {}, std::nullopt},
        {"below the rows", {0}, -1, false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The loop below only adds to the selection, so the rows of the case before have to go
        // first.
        select({});
        for (const int row : c.selected) {
            // Each call also makes its row the current one, so the last number in `selected` is
            // the selected row. In the third case that is group row 2, and `last` is empty
            // although the click was on mid.
            outline()->selectionModel()->setCurrentIndex(outline()->indexForVisibleRow(row), QItemSelectionModel::Select);
        }
        outline()->setClickedRow(c.clicked);
        EXPECT_EQ(list->fileContextMenuControllerCanOpenMenu(), c.canOpen) << c.name;
        EXPECT_EQ(menuPaths(), c.paths) << c.name;
        EXPECT_EQ(list->fileContextMenuControllerGetPathForLastSelectedItem(), c.last) << c.name;
        // The counts agree because each file row here has a node.
        EXPECT_EQ(list->fileContextMenuControllerGetSelectedItems()->size(), c.paths.size()) << c.name;
        list->menuController().menuNeedsUpdate();
        EXPECT_EQ(list->menuController().menu()->isEmpty(), !c.canOpen) << c.name;
    }
    // Row 0 is still selected from the last case, so the click falls inside the selection and big
    // is opened.
    outline()->setClickedRow(0);
    list->fileContextMenuControllerWantsToOpenFolder();
    EXPECT_EQ(owner->opened, std::vector<std::string>{"big"});
}

TEST_F(ActionsTest, ARightClickOpensTheMenuOnItsRowAndKeepsTheSelection) {
    select({1});
    // The context menu event is sent after the click, at the same point, together with the global
    // position for the menu.
    const auto rightClick = [this](QPoint at) {
        QTest::mouseClick(outline()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, outline()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(outline()->viewport(), &menu);
    };
    rightClick(outline()->visualRect(list->model().index(0, 0)).center());
    ASSERT_TRUE(waitUntil([this] { return list->menuController().menu()->isVisible(); }));
    EXPECT_EQ(outline()->clickedRow(), 0);
    // The menu acts on row 0, which was clicked, while the selection stays on mid.
    EXPECT_EQ(menuPaths(), std::vector<std::string>{"/r/a/big"});
    EXPECT_EQ(list->selectedItems().size(), 1u);
    EXPECT_EQ(list->selectedItems().front()->name(), "mid");
    list->menuController().menu()->hide();
    // The reset comes from the menu's `aboutToHide`, so it is waited for.
    EXPECT_TRUE(waitUntil([this] { return outline()->clickedRow() == -1; })) << "cleared after the menu";

    // Five pixels above the bottom edge lies below the last row.
    rightClick(QPoint(20, outline()->viewport()->height() - 5));
    QApplication::processEvents();
    EXPECT_FALSE(list->menuController().menu()->isVisible()) << "no menu below the rows";
}

TEST_F(ActionsTest, MainMenuFileCommandsOnlyWhileTheListHasTheFocus) {
    // `isActive` asks for the real keyboard focus, which a widget has only in the active window.
    QApplication::setActiveWindow(&window);
    list->activate(false);
    // Row 1 is named last and so becomes the selected row; that is why quick look below gets mid
    // alone.
    select({0, 1});
    using A = MainMenuActionType;
    EXPECT_TRUE(list->canPerformMainMenuAction(A::showInFinder, nullptr));
    EXPECT_TRUE(list->canPerformMainMenuAction(A::showInformation, nullptr));
    EXPECT_FALSE(list->canPerformMainMenuAction(A::copyToFolder, nullptr));
    list->performMainMenuAction(A::showInFinder);
    list->performMainMenuAction(A::quickLook);
    list->performMainMenuAction(A::showInformation);
    // An action the list does not handle must leave no call behind.
    list->performMainMenuAction(A::remove);
    EXPECT_EQ(diagram.calls, (std::vector<std::string>{"reveal /r/a/big /r/a/mid", "quickLook /r/a/mid",
                                                        "info /r/a/big /r/a/mid"}));
    // The focus moves within the same window, which shows that an active window is not enough.
    QLineEdit other(&window);
    other.show();
    other.setFocus();
    EXPECT_FALSE(list->canPerformMainMenuAction(A::showInFinder, nullptr));
}

TEST_F(ActionsTest, DraggedRowsAreWrittenAsFullPathsWithTheirBytesInRowOrder) {
    const auto odd = folder("odd", root.get());
    // Names that careless handling would spoil: a byte that is not valid UTF-8, a line break
    // inside a name, and characters with a meaning in URLs or markup.
    const std::vector<std::string> names = {"caf\xe9 latin-1", "line\nfeed", "a&b <c>"};
    // The sizes fall from 30 to 20 to 10 MB, so the rows stand in the order of `names`.
    for (std::size_t i = 0; i < names.size(); ++i) file(names[i], odd.get(), std::int64_t(30 - i * 10) * kMB);
    root->calctotalsize();
    list->show(odd, false, false, false);
    const QModelIndexList rows = {list->model().index(0, 0), list->model().index(1, 0), list->model().index(2, 0)};
    const std::unique_ptr<QMimeData> payload = list->writeItems(rows);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->formats(), (QStringList{QString::fromLatin1(dragged_items::kMimeType), QStringLiteral("text/uri-list")}));
    // In the URL list the single byte E9 becomes %E9 and the line break %0A, so each URL stays on
    // one line ending in CR LF.
    EXPECT_EQ(payload->data(QStringLiteral("text/uri-list")),
              QByteArray("file:///r/odd/caf%E9%20latin-1\r\nfile:///r/odd/line%0Afeed\r\nfile:///r/odd/a%26b%20%3Cc%3E\r\n"))
        << "a file manager takes the rows by their URLs";
    // The list's own format must give the same bytes back, unescaped.
    EXPECT_EQ(dragged_items::read(*payload),
              (std::vector<std::string>{"/r/odd/" + names[0], "/r/odd/" + names[1], "/r/odd/" + names[2]}));

    list->draggingSessionWillBegin();
    list->draggingSessionEnded();
    EXPECT_EQ(collection.calls, (std::vector<std::string>{"dragging", "dropped"}));
}

TEST_F(ActionsTest, NothingIsDraggedWithAGroupRowOrWhileThisLocationIsScanned) {
    // Row 0 could be dragged alone; the group row beside it stops the whole drag.
    EXPECT_FALSE(list->writeItems({list->model().index(0, 0), list->model().index(2, 0)})) << "a group row";
    EXPECT_FALSE(list->writeItems({})) << "no path";
    scanning->setState(State::scanningSelectedLocation);
    EXPECT_FALSE(list->writeItems({list->model().index(0, 0)}));
    // A scan elsewhere does not block dragging; one of this location does.
    scanning->setState(State::scanningOtherLocation);
    EXPECT_TRUE(list->writeItems({list->model().index(0, 0)}));
}

// Its path is its parent's: a drop would take the whole parent folder.
TEST_F(ActionsTest, TheRowOfAFolderTheWalkLeftOutIsNeverDragged) {
    // The node is added under `a` first, and showing the same folder again gives it a row.
    SpecialSystemItem::initForLeftOutFolder(a.get(), "stuck");
    list->show(a, false, false, false);
    // Both rows are found by name, so the test does not depend on where the new row is sorted.
    QModelIndex stuck, big;
    for (int row = 0; row < list->model().rowCount(); ++row) {
        const QModelIndex index = list->model().index(row, 0);
        const auto name = list->model().itemAt(index)->name();
        if (name == "stuck") stuck = index;
        if (name == "big") big = index;
    }
    ASSERT_TRUE(stuck.isValid() && big.isValid());
    EXPECT_FALSE(list->writeItems({stuck}));
    // Mixed with a normal row, the left-out folder is skipped and the drag goes on with big alone.
    const std::unique_ptr<QMimeData> payload = list->writeItems({big, stuck});
    ASSERT_TRUE(payload);
    EXPECT_EQ(dragged_items::read(*payload), std::vector<std::string>{"/r/a/big"});
    EXPECT_EQ(payload->data(QStringLiteral("text/uri-list")), QByteArray("file:///r/a/big\r\n"));
}

TEST_F(ActionsTest, ARowWhoseNodeLeftTheTreeTakesNoCommand) {
    // This reference keeps the node alive after its removal, so its collected state can still be
    // read below.
    const ItemRef<FileSystemItem> big = std::dynamic_pointer_cast<OutlineListFileItem>(list->model().itemAt(list->model().index(0, 0)))->systemItem();
    a->removeChild(big.get());  // the list has not reloaded yet
    select({0, 1});
    outline()->setClickedRow(1);
    // Both rows are selected and the click is on one of them, yet the removed one is filtered out.
    EXPECT_EQ(menuPaths(), std::vector<std::string>{"/r/a/mid"});
    outline()->setClickedRow(0);
    EXPECT_FALSE(list->fileContextMenuControllerCanOpenMenu());
    // Ticking the stale row must neither mark the node nor add to the storage.
    list->outlineCellDidChangeCheck(list->model().index(0, 0), true);
    EXPECT_FALSE(big->isCollected());
    EXPECT_EQ(collection.storage->count(), 0u);
    EXPECT_FALSE(list->writeItems({list->model().index(0, 0)}));
}

TEST_F(ActionsTest, TheInfoButtonTogglesItsRowsPopover) {
    const QModelIndex dot = hiddenRow();
    pressInfo(dot);
    ASSERT_TRUE(waitUntil([this] { return popoverShown(); }));
    EXPECT_EQ(list->popoverCellIndex(), 4);
    // Opening the popover switches off the highlighted sector and the hint panel.
    EXPECT_EQ(diagram.calls, (std::vector<std::string>{"sector off", "hidePanel"}));
    // The hidden reason offers the preferences, in the running system's wording.
    EXPECT_EQ(list->infoButtonPopoverController()->contentVC().actionButton()->title(), "Go to Settings");
    pressInfo(dot);
    EXPECT_FALSE(list->infoButtonPopoverController()) << "a second press closes it";
    EXPECT_EQ(list->popoverCellIndex(), -1);
    EXPECT_EQ(diagram.calls.back(), "hint") << "the diagram shows its highlight again";

    // From here the button's wording follows an older system; the fixture's destructor undoes it.
    platform::SystemVersion::set("12.6");
    pressInfo(dot);
    ASSERT_TRUE(waitUntil([this] { return popoverShown(); }));
    EXPECT_EQ(list->infoButtonPopoverController()->contentVC().actionButton()->title(), "Go to Preferences");
    // A row out of range, or an open action without a popover: nothing, or the popover closes.
    list->showPopoverForCell(list->model().index(0, 0, list->model().index(2, 0)),
                             MessagePopoverController::createPopover("x"), outline());
    EXPECT_EQ(list->popoverCellIndex(), 4) << "a row of a closed group is not shown";
    // The row is valid, but a call without a popover closes the one that is open.
    list->showPopoverForCell(dot, nullptr, outline());
    EXPECT_FALSE(list->infoButtonPopoverController());
    // A row that may be collected has no popover.
    pressInfo(list->model().index(0, 0));
    EXPECT_FALSE(list->infoButtonPopoverController());
}

TEST_F(ActionsTest, AnotherRowsInfoButtonClosesTheFirstPopover) {
    const auto locked = folder("locked", root.get());
    // With 2 and 1 MB the rows stand as .one, then .two, below the group in row 0.
    file(".one", locked.get(), 2 * kMB, true);
    file(".two", locked.get(), kMB, true);
    root->calctotalsize();
    list->show(locked, false, false, false);  // the hidden group, open: .one, .two
    pressInfo(outline()->indexForVisibleRow(1));
    ASSERT_TRUE(waitUntil([this] { return popoverShown(); }));
    // The pointer is only compared, never followed, because the second press replaces the popover
    // it points to.
    const MessagePopoverController* first = list->infoButtonPopoverController();
    pressInfo(outline()->indexForVisibleRow(2));
    EXPECT_NE(list->infoButtonPopoverController(), first);
    EXPECT_EQ(list->popoverCellIndex(), 2);
    ASSERT_TRUE(waitUntil([this] { return popoverShown(); }));
}

TEST_F(ActionsTest, Screenshots) {
    ProgramPictures pictures;
    QCursor::setPos(window.mapToGlobal(QPoint(700, 390)));  // no row under the pointer
    const auto shown = folder("Projects", root.get());
    // Six entries of falling size fill rows 0 to 5, so the hidden group is row 6 and .cache, once
    // the group is open, row 7.
    for (const auto& [name, size] : std::vector<std::pair<std::string, std::int64_t>>{
             {"Photos 2026", 4'200'000'000}, {"Videos & clips", 2'600'000'000}, {"Archive.zip", 1'100'000'000},
             {"Drafts", 640'000'000}, {"Notes <old>.txt", 90'000'000}, {"readme.md", 20'000'000}}) {
        file(name, shown.get(), size);
    }
    file(".cache", shown.get(), 8'000'000, true);
    root->calctotalsize();
    for (const ScreenshotLook& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        list->show(shown, false, false, false);
        // The press toggles, and the group may still be open from the look before, so it is
        // pressed only when closed.
        if (!outline()->isExpanded(list->model().index(6, 0))) list->groupCellExpandButtonPressed(list->model().index(6, 0));
        select({2, 3, 4});
        // Row 3 lies inside the selection of 2 to 4, so the menu is built for all three rows.
        outline()->setClickedRow(3);
        outline()->setContextMenuRow(outline()->indexForVisibleRow(3));
        QMenu* menu = list->menuController().menu();
        // The menu is never popped up here: it is filled and sized by hand, then drawn into the
        // picture.
        list->menuController().menuNeedsUpdate();
        menu->adjustSize();
        QApplication::processEvents();
        QImage image = picture();
        QPainter painter(&image);
        painter.drawPixmap(QPoint(200, outline()->visualRect(outline()->indexForVisibleRow(3)).center().y()),
                           menu->grab());
        painter.end();
        EXPECT_TRUE(saveScreenshot(image, QStringLiteral("lists/outline-list-menu"), look.suffix));
        // The menu's marks are taken off again so that the popover picture shows none of them.
        outline()->setContextMenuRow({});
        select({});

        pressInfo(outline()->indexForVisibleRow(7));
        ASSERT_TRUE(waitUntil([this] { return popoverShown(); }));
        EXPECT_TRUE(saveScreenshot(picture(), QStringLiteral("lists/outline-list-popover"), look.suffix));
        // An invalid index closes the popover, so the next look starts without one.
        list->showPopoverForCell({}, nullptr, nullptr);
    }
}

}  // namespace
