/*
 * Drives the files list controller, its cells and its table with nodes built in memory and with
 * doubles that write down the calls they get. The fixture wires one list into a window, and the
 * tests show items, select rows and compare the recorded calls. Part of the work is put off to the
 * event loop, so tests that look at it process events or wait for a condition first. The painting
 * test goes without the fixture's list and renders a table of its own into an image, to look at
 * single pixels.
 */
#include "lists/files/files_list_view_controller.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "VXCocoaPackage/tables/accessibility_children.h"
#include "foundation/dragged_items.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/file_cell_view.h"
#include "lists/files/files_list_model.h"
#include "lists/files/files_test_support.h"
#include "lists/outline/outline_cell_accessibility.h"
#include "widgets/views/path_controls.h"

namespace {

using namespace filestest;

// Turns calls into text, so that a test can compare their order and content at once. Names follow
// "show" with a space before each, so a preview of no items reads just "show".
class RecordingManager : public PreviewStateManager {
public:
    void showPreview(bool, const FilesListItems& items) override { calls.push_back("show" + joinedNames(items)); }
    void setEmptyRoot(bool isEmpty, const ItemRef<FolderSystemItem>& root) override {
        calls.push_back(std::string(isEmpty ? "empty " : "filled ") + root->name());
    }
    static std::string joinedNames(const FilesListItems& items) {
        std::string text;
        for (const auto& item : items) text += " " + item->name();
        return text;
    }
    std::vector<std::string> calls;
};

class RecordingDelegate : public FilesListViewControllerDelegate {
public:
    // Counts the requests, so a test can prove that none was made.
    void moveFocusToMenu() override { ++moved; }
    int moved = 0;
};

class FilesListTest : public ::testing::Test {
protected:
    // Sets the doubles before any items are shown, so that the first reload is already recorded.
    // The list gets plain pointers to them; they are declared before it and therefore destroyed
    // after it.
    FilesListTest() {
        list->setPreviewStateManager(&manager);
        list->setRadialController(&diagram);
        list->setCollection(&collection);
        list->setScanningState(scanning);
        list->setDelegate(&delegate);
        list->view()->setParent(&window);
        window.resize(300, 400);
        list->view()->resize(300, 400);
        // Sums up the folder sizes once the whole tree stands.
        root->calctotalsize();
    }

    std::shared_ptr<FilesListItems> itemsOf(FilesListItems items) { return std::make_shared<FilesListItems>(std::move(items)); }
    // Wraps the items in a new shared list at each call, as a reload does, and shows them as the
    // content of docs. By default the selection is not kept.
    void show(FilesListItems items, bool keep = false) { list->setDisplayData(docs, itemsOf(std::move(items)), keep); }
    void select(std::initializer_list<int> rows) {
        // As a click with Command held: the row becomes the current one.
        for (int row : rows) {
            // Select without Clear adds to what is selected, so rows pile up over several calls in
            // a test.
            list->tableView()->selectionModel()->setCurrentIndex(list->model().index(row, 0),
                                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    std::vector<int> selectedRows() const { return list->tableView()->selectedRows(); }

    ItemRef<FolderSystemItem> root = folder("/home/a");
    ItemRef<FolderSystemItem> docs = folder("Documents", root.get());
    // The sizes fall in the order the files are declared; the flag at the end of .secret makes it
    // the hidden one.
    ItemRef<FileSystemItem> report = file("report.pdf", docs.get(), 9 * kMB);
    ItemRef<FileSystemItem> movie = file("movie.mov", docs.get(), 7 * kMB);
    ItemRef<FileSystemItem> dot = file(".secret", docs.get(), 5 * kMB, true);
    ItemRef<FileSystemItem> notes = file("notes.txt", docs.get(), 3 * kMB);

    QWidget window;
    RecordingManager manager;
    ScanningRootDiagram diagram;
    StorageCollection collection;
    RecordingDelegate delegate;
    std::shared_ptr<FakeScanningState> scanning = std::make_shared<FakeScanningState>();
    // Declared last, so the list goes before the window and the doubles it points to.
    std::shared_ptr<FilesListViewController> list =
        FilesListViewController::create([](const std::string&) { return false; });
};

// ---- cells ----

TEST_F(FilesListTest, CellLooks) {
    // The two flags are selected and isScanning, in that order.
    const FileCellLook plain = fileCellLook(report.get(), false, false);
    EXPECT_EQ(plain.contentAlpha, 1.0);
    EXPECT_EQ(plain.folderPath, "/home/a/Documents");
    EXPECT_EQ(plain.pathToolTip, "/home/a/Documents/report.pdf");
    EXPECT_EQ(plain.name, "report.pdf");
    EXPECT_EQ(plain.nameColor, FigmaColor::varCentalsidebarTitle);
    EXPECT_EQ(plain.accessory, OutlineCellAccessory::checkbox);
    EXPECT_TRUE(plain.checkboxEnabled);

    EXPECT_EQ(fileCellLook(dot.get(), false, false).contentAlpha, FileCellLook::kHiddenAlpha);
    // The file is not hidden itself, but the folder above it is, and that is enough to fade it.
    const auto hiddenFolder = folder(".cache", docs.get(), true);
    const auto inside = file("blob", hiddenFolder.get(), kMB);
    EXPECT_EQ(fileCellLook(inside.get(), false, false).contentAlpha, FileCellLook::kHiddenAlpha);

    // A scan turns the box off but a row at rest keeps it; compare the plain look above.
    EXPECT_FALSE(fileCellLook(report.get(), false, true).checkboxEnabled);
    // Selection recolours the name, while the size keeps its colour.
    const FileCellLook selected = fileCellLook(report.get(), true, false);
    EXPECT_EQ(selected.nameColor, FigmaColor::varCentalsidebarTxtSelect);
    EXPECT_EQ(selected.sizeColor, plain.sizeColor);

    // A file below a collected folder goes with that folder, so it shows the info button in place
    // of the box.
    const auto collected = folder("kept", docs.get());
    const auto below = file("child", collected.get(), kMB);
    collected->setCollected(true);
    const FileCellLook locked = fileCellLook(below.get(), false, false);
    EXPECT_EQ(locked.accessory, OutlineCellAccessory::infoButton);
    EXPECT_EQ(locked.infoImage, "parent_selected_icon");

    // A row whose node went is drawn from this look, so it has to be valid without an item.
    const FileCellLook none = fileCellLook(nullptr, false, false);
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_FALSE(none.folderPath);
    EXPECT_EQ(none.accessory, OutlineCellAccessory::none);
}

TEST_F(FilesListTest, NamesAndPathsWithControlCharactersOrBadBytesStayLiteral) {
    const auto odd = folder("a\tb<i>", docs.get());
    // The byte ff cannot occur in UTF-8 and has to come out as the replacement character U+FFFD.
    // The text &amp; must stay five characters and not become an ampersand, which would show that
    // the name was read as markup.
    const auto name = file(std::string("x\ny&amp;\xff.txt"), odd.get(), kMB);
    const FileCellLook look = fileCellLook(name.get(), false, false);
    EXPECT_FALSE(look.name.contains('\n'));
    EXPECT_TRUE(look.name.contains(QStringLiteral("&amp;")));
    EXPECT_TRUE(look.name.contains(QChar(0xFFFD)));
    // The folder's name reaches the tool tip through the full path, where the tag must stay
    // literal and the tab must be replaced as well.
    EXPECT_TRUE(look.pathToolTip.contains(QStringLiteral("<i>")));
    EXPECT_FALSE(look.pathToolTip.contains('\t'));
}

// One row of a files table placed `left` points into a window, drawn as a grab of the window
// draws it, at `ratio` device pixels a point.
struct PaintedRow {
    QImage image;
    QRect path;   // the path's slot, in the image's pixels
    QRect texts;  // from the box to the end of the size
};

// Builds a window with a one-row table, renders it into an image and works out where the path and
// the texts should be. The places come from the same look and geometry functions as the cell
// offers, so a test can hold the ink against them.
PaintedRow paintRow(const ItemRef<FileSystemItem>& item, int left, int width, double ratio) {
    QWidget window;
    auto* table = new BiggestTableView(&window);
    FilesListModel model;
    FileCellView cell;
    model.reset({item});
    table->setModel(&model);
    table->setItemDelegate(&cell);
    table->setSelectionMode(QAbstractItemView::NoSelection);  // no fill behind the row
    table->setGeometry(left, 0, width, 60);
    window.resize(left + width, 60);
    window.show();
    QApplication::processEvents();
    table->highlightController().resetHighlight();  // the pointer may rest on the row
    // The image is ratio times as large as the window in pixels. With the device pixel ratio set
    // on it, the painter goes on working in points.
    PaintedRow row{QImage(window.size() * ratio, QImage::Format_ARGB32_Premultiplied), {}, {}};
    row.image.setDevicePixelRatio(ratio);
    row.image.fill(Qt::white);
    QPainter painter(&row.image);
    // DrawChildren alone leaves out the window's background, so whatever is not white was painted
    // by the table.
    window.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    const FileCellGeometry g = fileCellGeometry(cell.lookAt(model.index(0, 0), false), table->visualRect(model.index(0, 0)));
    // Shifts first, in points, and then scales to pixels: with left 37 and ratio 2, x = 10 in the
    // viewport lands at (10 + 37) * 2 = 94, if the viewport starts at the table's edge. The
    // vertical offset stays 0, as the table stands at the top of the window.
    const QTransform toImage = QTransform::fromTranslate(table->viewport()->mapTo(&window, QPoint()).x(), 0) *
                               QTransform::fromScale(ratio, ratio);
    row.path = toImage.mapRect(g.path).toAlignedRect();
    // Runs from the top left of the box to the bottom right of the size, so it also takes in the
    // icon and the name's start.
    row.texts = toImage.mapRect(QRectF(g.checkbox.topLeft(), g.size.bottomRight())).toAlignedRect();
    return row;
}

// The columns of the path's line that hold ink.
std::vector<int> inkedColumns(const PaintedRow& row) {
    // Scans the full width of the image and not just the slot, so ink that strayed out of it is
    // found. The first pixel that is not white settles a column, which is therefore listed once.
    std::vector<int> columns;
    for (int x = 0; x < row.image.width(); ++x)
        for (int y = row.path.top(); y <= row.path.bottom(); ++y)
            if (row.image.pixel(x, y) != qRgb(255, 255, 255)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// Draws a long and a short path at several widths, offsets and pixel ratios. A path drawn with a
// wrong offset would leave its slot or differ from the same row drawn at the window's left edge.
TEST_F(FilesListTest, ThePathStaysInItsSlotWhereverTheListStands) {
    const auto tmp = folder("/tmp/ordwell-search-8f2a1c9d4e7b");
    const auto fixture = folder("results-fixture-0123456789abcdef", tmp.get());
    const auto logs = folder("var-log-with-a-rather-long-folder-name-indeed", fixture.get());
    const auto deep = file("app.log", logs.get(), 9 * kMB);
    const auto srv = folder("/srv");
    const auto shallow = file("a.txt", srv.get(), kMB);
    for (const auto& item : {deep, shallow}) {
        for (double ratio : {1.0, 2.0}) {
            for (int width : {150, 260, 420, 900}) {
                // The row at offset 0 serves as the reference for the other offsets, so it is
                // painted once per width and ratio.
                const PaintedRow reference = paintRow(item, 0, width, ratio);
                for (int left : {0, 37, 300}) {
                    SCOPED_TRACE(testing::Message() << item->getFullPath() << " width " << width << " at " << left
                                                    << " ratio " << ratio);
                    const PaintedRow row = left ? paintRow(item, left, width, ratio) : reference;
                    const std::vector<int> inked = inkedColumns(row);
                    // Without this a path that is not drawn at all would pass the checks below.
                    EXPECT_TRUE(std::any_of(inked.begin(), inked.end(), [&](int x) { return x >= row.path.left(); }))
                        << "the path is drawn";
                    for (int x : inked) {
                        // The icon or the size may reach into the lines of the path, so ink is
                        // allowed there too. Anything beyond the two areas fails.
                        const bool inSlot = x >= row.path.left() && x <= row.path.right();
                        const bool inTexts = x >= row.texts.left() && x <= row.texts.right();
                        EXPECT_TRUE(inSlot || inTexts) << "ink at " << x;
                    }
                    EXPECT_EQ(row.image.copy(row.path), reference.image.copy(reference.path)) << "the same path anywhere";
                    // One picture is enough for the eye: the long path, shifted and at double
                    // resolution.
                    if (item == deep && ratio == 2 && width == 420 && left == 300) {
                        EXPECT_TRUE(saveScreenshot(row.image, "lists/file-cell-long-path", ""));
                    }
                }
            }
        }
    }
}

TEST_F(FilesListTest, DoubleClickGoesToTheFolderOnlyWhileTheNodeLives) {
    struct Handler : GoToFolderHandler {
        bool canGoToFolderWithPath(const std::string&) override { return true; }
        void goToFolderWithPath(const std::string& path, bool) override { paths.push_back(path); }
        std::vector<std::string> paths;
    };
    auto handler = std::make_shared<Handler>();
    list->setGoToFolderHandler(handler);
    // Has no parent folder, so its life depends on the handles held here and in the shown list.
    auto gone = file("gone", nullptr, kMB);
    show({report, gone});
    QStyleOptionViewItem option;
    // As high as a row; the click at (100, 20) lies inside it.
    option.rect = QRect(0, 0, 300, 44);
    const auto doubleClick = [&](int row) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(100, 20), QPointF(100, 20), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // Calls the delegate directly with a chosen row, so the result does not depend on where
        // the table has laid out its rows.
        list->cellView()->editorEvent(&event, &list->model(), option, list->model().index(row, 0));
    };
    doubleClick(0);
    EXPECT_EQ(handler->paths, std::vector<std::string>{"/home/a/Documents/report.pdf"});
    // The listed handle went: the model's copy answers nothing.
    show({report, gone});
    // Takes the handle out of the shared list behind the model's back. The model still counts two
    // rows, but its weak handle on row 1 is all that is left once the local handle is dropped as
    // well.
    const_cast<FilesListItems&>(list->items()).pop_back();
    gone = nullptr;
    doubleClick(1);
    // The count is still 1 from the click on the living row.
    EXPECT_EQ(handler->paths.size(), 1u);
    EXPECT_FALSE(list->model().itemAt(5));
}

// ---- table ----

TEST(BiggestTableView, KeysMovesAndLazyHighlight) {
    BiggestTableView table;
    FilesListModel model;
    const auto parent = rowstest::folder("/p");
    const auto a = rowstest::file("a", parent.get(), 1);
    const auto b = rowstest::file("b", parent.get(), 1);
    model.reset({a, b});
    table.setModel(&model);
    table.resize(200, 200);
    // Nothing has hovered yet, so the table has not made its highlight controller.
    EXPECT_FALSE(table.hasHighlightController());
    // The same height as FileCellView::kRowHeight; the positions used below build on it.
    EXPECT_EQ(table.verticalHeader()->defaultSectionSize(), 44);

    table.setCurrentIndex(model.index(0, 0));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&table, &down);
    EXPECT_EQ(table.currentIndex().row(), 0) << "no listener: the key is dropped";

    // With rows 44 points high, y = 50 falls into row 1.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 50), QPointF(20, 50), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(table.viewport(), &move));
    EXPECT_TRUE(table.hasHighlightController());
    EXPECT_EQ(table.highlightedRow(), 1);
    // A move with the left button held, at y = 10 and so over row 0. It has to get through to Qt's
    // own handling, seen here by the entered signal.
    QMouseEvent drag(QEvent::MouseMove, QPointF(20, 10), QPointF(20, 10), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy entered(&table, &QAbstractItemView::entered);
    table.setMouseTracking(true);
    QApplication::sendEvent(table.viewport(), &drag);
    EXPECT_EQ(entered.count(), 1) << "a move with a button held reaches the table";
}

// ---- reload, selection and preview ----

TEST_F(FilesListTest, ReloadKeepsTheSelectionAtNewRowsWithoutAskingThePreviewAgain) {
    show({report, movie, dot, notes});
    select({1, 3});
    // Called before the record is cleared, so that calls noted later stem from the reload and not
    // from the selection made by hand.
    list->setSelectionOnRadial();
    manager.calls.clear();
    int told = 0;
    list->setOnTableViewSelectionchange([&] { ++told; });
    show({notes, report, movie}, true);
    // The movie moves from row 1 to 2 and the notes from row 3 to 0. The same two items stay
    // selected, so neither the preview nor the owner has to hear of it.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(manager.calls.empty());
    EXPECT_EQ(told, 0);

    // The paths the collection will report as taken away by its last operation. The report is
    // among them though it is listed again below, to show that the successor search passes over
    // it.
    collection.removed = {notes->path(), report->path()};
    select({});
    // Clears and selects in one step, which counts as a single change towards the total checked
    // below.
    list->tableView()->selectionModel()->select(list->model().index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    show({report, movie}, true);  // notes went; report, after it, was removed too; movie is next
    EXPECT_EQ(selectedRows(), (std::vector<int>{1}));

    show({}, true);
    EXPECT_EQ(told, 2) << "one selection change by hand, then the list emptied";
    EXPECT_EQ(manager.calls.back(), "empty Documents");
}

TEST_F(FilesListTest, PreviewIsNewestFirstAndTheDiagramFollowsOncePerTurn) {
    show({report, movie, dot, notes});
    // One row per turn of the event loop, so the order of selection is known: .secret, report,
    // notes. The preview lists them the other way round.
    for (int row : {2, 0, 3}) {
        select({row});
        QApplication::processEvents();
    }
    EXPECT_EQ(manager.calls.back(), "show notes.txt report.pdf .secret");
    // A burst of changes in one turn: one diagram update.
    diagram.calls.clear();
    // Marks where the record stands, so the check below sees just the calls of the burst.
    const std::size_t before = manager.calls.size();
    // Two changes without a turn of the event loop between them: the movie joins and the notes
    // leave. The update must wait for the turn and show the final selection, with the movie first
    // as the newest.
    select({1});
    list->tableView()->selectionModel()->select(list->model().index(3, 0),
                                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_TRUE(list->isSelectionOnRadialPending());
    QApplication::processEvents();
    EXPECT_FALSE(list->isSelectionOnRadialPending());
    // One pair of calls for two changes: an update for each change would have left four.
    EXPECT_EQ(std::vector(manager.calls.begin() + before, manager.calls.end()),
              (std::vector<std::string>{"filled Documents", "show movie.mov report.pdf .secret"}));
    EXPECT_EQ(std::count(diagram.calls.begin(), diagram.calls.end(), "preview movie.mov"), 1);
}

TEST_F(FilesListTest, AnEmptyFolderPreviewsItselfOnlyOutsideAScanOfIt) {
    show({});
    EXPECT_EQ(manager.calls.back(), "empty Documents");
    // The scan may still bring items, so the folder is marked as filled and the preview shows no
    // items.
    scanning->setState(State::scanningSelectedLocation);
    EXPECT_EQ(manager.calls.back(), "show") << "while it is scanned it is not empty yet";
    EXPECT_EQ(manager.calls[manager.calls.size() - 2], "filled Documents");
    // With the setting off, the end of the scan must not bring the empty folder's own preview
    // back.
    list->setCanShowPreviewForEmptyRoot(false);
    scanning->setState(State::notScanning);
    EXPECT_EQ(manager.calls.back(), "show");
    // Without a folder there is nothing that could preview itself.
    list->setDisplayData(nullptr, itemsOf({}), false);
    EXPECT_EQ(manager.calls.back(), "show");
}

// ---- commands ----

TEST_F(FilesListTest, DragWritesVisiblePathsInRowOrderOrIsRefused) {
    show({report, movie, dot, notes});
    // Reads the paths back out of the mime data, and gives none when the list refused the drag. So
    // a refusal can be told from a drag with no paths.
    const auto paths = [&](std::vector<int> rows) -> std::optional<std::vector<std::string>> {
        const auto mime = list->writeRows(rows);
        if (!mime) return std::nullopt;
        return dragged_items::decode(mime->data(QString::fromLatin1(dragged_items::kMimeType)));
    };
    // The rows come unsorted and row 2 is the hidden file, which leaves rows 0 and 3 in list
    // order.
    EXPECT_EQ(paths({3, 0, 2}), (std::vector<std::string>{report->path(), notes->path()}));
    // A hidden file alone is refused outright.
    EXPECT_EQ(paths({2}), std::nullopt);
    EXPECT_EQ(paths({7}), std::nullopt) << "a row beyond the items";
    // The same row 0 that could be dragged before is refused while its root is being scanned.
    diagram.scanningRoot = true;
    EXPECT_EQ(paths({0}), std::nullopt);
    diagram.scanningRoot = false;
    show({});
    EXPECT_EQ(paths({0, 1}), std::nullopt) << "emptied mid-drag";
    // The two calls bracket a drag, and the collection must hear of both in this order.
    list->draggingSessionWillBegin();
    list->draggingSessionEnded();
    EXPECT_EQ(collection.calls, (std::vector<std::string>{"dragging", "dropped"}));
}

TEST_F(FilesListTest, KeysAndMainMenu) {
    show({report, movie});
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_TRUE(list->processKeyDownWith(&space)) << "no selection: still handled";
    EXPECT_TRUE(diagram.calls.empty());
    // Now there is an item for Space to open; before, the key was taken without any call to the
    // diagram.
    select({1});
    EXPECT_TRUE(list->processKeyDownWith(&space));
    EXPECT_EQ(diagram.calls.back(), "quickLook movie.mov");
    EXPECT_FALSE(list->processKeyDownWith(&tab)) << "Tab is the window's: the focus moves on";
    EXPECT_EQ(delegate.moved, 0);
    EXPECT_FALSE(list->processKeyDownWith(&other));

    window.show();
    // The window is open but the table does not have the focus yet, so the menu command is not the
    // list's.
    EXPECT_FALSE(list->canPerformMainMenuAction(MainMenuActionType::showInFinder, nullptr));
    list->tableView()->setFocus();
    // Focus arrives through the window system and not at once, hence the wait; the checks after it
    // would mean nothing without the focus.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(waitUntil([&] { return list->tableView()->hasFocus(); }));
    for (auto action : {MainMenuActionType::showInFinder, MainMenuActionType::quickLook, MainMenuActionType::showInformation})
        EXPECT_TRUE(list->canPerformMainMenuAction(action, nullptr));
    // An action beyond the first three is refused even with the focus in the table.
    EXPECT_FALSE(list->canPerformMainMenuAction(MainMenuActionType::copyToFolder, nullptr));
    // Adds row 0 to row 1, which is still selected, so the command gets both paths in row order.
    select({0});
    list->performMainMenuAction(MainMenuActionType::showInFinder);
    EXPECT_EQ(diagram.calls.back(), "reveal " + report->path() + " " + movie->path());
}

TEST_F(FilesListTest, MenuRowsAreTheSelectionWithTheClickedRowElseThatRow) {
    show({report, movie, dot, notes});
    window.show();
    select({0, 2});
    // The click falls outside the selected rows 0 and 2, so the menu is for row 3 alone and the
    // selection does not matter.
    list->tableView()->setClickedRow(3);
    EXPECT_TRUE(list->fileContextMenuControllerCanOpenMenu());
    EXPECT_EQ(namesOf(*list->fileContextMenuControllerGetSelectedItems()), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(list->fileContextMenuControllerGetLastSelectedItem(), notes);
    // Row 2 belongs to the selection, so the menu now covers both selected rows.
    list->tableView()->setClickedRow(2);
    EXPECT_EQ(namesOf(*list->fileContextMenuControllerGetSelectedItems()),
              (std::vector<std::string>{"report.pdf", ".secret"}));
    EXPECT_EQ(*list->fileContextMenuControllerGetSelectedItemsPaths(),
              (std::vector<std::string>{report->path(), dot->path()}));
    // A click below the rows: no menu, and no items even though two rows are still selected.
    list->tableView()->setClickedRow(-1);
    EXPECT_FALSE(list->fileContextMenuControllerCanOpenMenu());
    EXPECT_TRUE(list->fileContextMenuControllerGetSelectedItems()->empty());
}

TEST_F(FilesListTest, EveryVisiblePartOfARowIsAnAccessibilityElement) {
    show({report, movie});
    window.resize(720, 400);
    window.show();
    QApplication::processEvents();
    BiggestTableView* table = list->tableView();
    // Publishes the elements for the rows as they are laid out now, so it has to come after the
    // window is shown and events are processed.
    table->refreshAccessibilityChildren();
    const auto children = publishedAccessibilityChildren(table);
    ASSERT_TRUE(children);
    QStringList ids;
    for (QObject* child : *children) ids << child->objectName();
    const QStringList row = {"fileCell.checkbox.button", "fileCell.icon.image", "fileCell.name.label",
                             "fileCell.size.label", "fileCell.path.label"};
    // Two rows with the same five parts, row by row, which makes ten elements.
    EXPECT_EQ(ids, row + row);
    // Each element stands where its part is painted, in the row it belongs to.
    auto* name = qobject_cast<OutlineCellAccessibilityElement*>(children->at(2));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->part().text, QStringLiteral("report.pdf"));
    // The centre has to fall into the row's rectangle, which would fail if the parts were placed
    // relative to the cell and not to the viewport.
    EXPECT_TRUE(table->visualRect(list->model().index(0, 0)).contains(name->part().rect.center().toPoint()));
    auto* secondName = qobject_cast<OutlineCellAccessibilityElement*>(children->at(7));
    ASSERT_TRUE(secondName);
    EXPECT_EQ(secondName->part().text, QStringLiteral("movie.mov"));
    EXPECT_TRUE(table->visualRect(list->model().index(1, 0)).contains(secondName->part().rect.center().toPoint()));
}

TEST_F(FilesListTest, BoxesCollectAndTheInfoButtonTogglesItsPopover) {
    show({report, dot, notes});
    list->fileCellViewDidChangeSelection(0, true);
    EXPECT_TRUE(report->isCollected());
    // The same call with the box cleared takes the file out again, so the state ends as it began.
    list->fileCellViewDidChangeSelection(0, false);
    EXPECT_FALSE(report->isCollected());
    list->fileCellViewDidChangeSelection(9, true);  // beyond the items: nothing

    window.resize(720, 400);
    window.show();
    QApplication::processEvents();
    diagram.calls.clear();  // the hover of a resting pointer
    // Row 1 holds the hidden file, which cannot be collected. It spans y = 44 to 88, so the
    // button's top at 54 is 10 points into the row.
    list->fileCellViewDidPressInfo(1, QRectF(10, 54, 14, 14));
    ASSERT_TRUE(waitUntil([&] { return isPopoverOpen(list->infoButtonPopoverController()); }));
    EXPECT_EQ(list->popoverCellIndex(), 1);
    EXPECT_NE(list->infoButtonPopoverController(), nullptr);
    ASSERT_GE(diagram.calls.size(), 2u);  // then the hover, which the popover's window takes
    EXPECT_EQ(std::vector(diagram.calls.begin(), diagram.calls.begin() + 2),
              (std::vector<std::string>{"sector off", "hidePanel"}));
    // The second press on the same row finds its popover open and closes it, which resets both the
    // row and the controller.
    list->fileCellViewDidPressInfo(1, QRectF(10, 54, 14, 14));
    EXPECT_EQ(list->popoverCellIndex(), -1);
    EXPECT_EQ(list->infoButtonPopoverController(), nullptr);
    EXPECT_EQ(diagram.calls.back(), "hint");
    // The report has no lock reason, so the press ends before a popover is made.
    list->fileCellViewDidPressInfo(0, QRectF(10, 10, 14, 14));  // a collectable row has no popover
    EXPECT_EQ(list->popoverCellIndex(), -1);
    // Another row's button closes the first popover.
    const auto more = file(".more", docs.get(), kMB, true);
    show({report, dot, more});
    list->fileCellViewDidPressInfo(1, QRectF(10, 54, 14, 14));
    ASSERT_TRUE(waitUntil([&] { return isPopoverOpen(list->infoButtonPopoverController()); }));
    // Kept for the comparison of addresses alone; the next press replaces the controller, so it
    // must not be dereferenced afterwards.
    const MessagePopoverController* first = list->infoButtonPopoverController();
    // Row 2 begins at y = 88, so the button stands 10 points into it as well. The index moves to
    // the new row without passing through a closing press.
    list->fileCellViewDidPressInfo(2, QRectF(10, 98, 14, 14));
    EXPECT_NE(list->infoButtonPopoverController(), first);
    EXPECT_EQ(list->popoverCellIndex(), 2);
}

}  // namespace
