// The pane beside a real files list, driven by clicks on the list's rows: what the pane shows in
// place is the file the user picked, whatever width the list gave the pane meanwhile.

#include <QGraphicsOpacityEffect>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "lists/files/biggest_table_view.h"
#include "lists/files/files_test_support.h"
#include "lists/files/two_columns_controller.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "preview/pane/preview_view_controller.h"
#include "preview/preview_content_view.h"
#include "preview/simple_quick_look_preview_view.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/window_events.h"

namespace {

using namespace filestest;

class Presenter : public TwoColumnsControllerPresenter {
public:
    explicit Presenter(const PreviewPaneFactory& factory)
        : TwoColumnsControllerPresenter(factory, [](const std::string&) { return false; }) {}
    void listSelectionDidChange() override {}
};

class PaneBesideListTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        ASSERT_TRUE(dir.isValid());
        write("blob.bin", std::string("\x7f\x01\x00\xff\xfe", 5) + std::string(6000, '\x07'));
        write("alpha.txt", "Hello from alpha\n");
        write("bravo.txt", "Bravo, the second text\n");
        root = FolderSystemItem::initWithPathSizeNoParent(dir.path().toStdString(), nullptr, 0, 0, false, false);
        for (const std::string& name : names)
            items.push_back(FileSystemItem::initWithPathSize(name, root.get(), 6000 - int(items.size()), 0, false, false));
        root->calctotalsize();
        presenter.view()->resize(537, 486);
        presenter.view()->show();
        presenter.listController().setDisplayData(root, std::make_shared<FilesListItems>(items), false);
    }
    void TearDown() override { platform::Bundle::restoreMainForTesting(); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.filePath(QString::fromStdString(name)).toStdString(), std::ios::binary) << bytes;
    }
    PreviewViewController& pane() { return static_cast<PreviewViewController&>(presenter.previewVC()); }
    void clickRow(int row) {
        BiggestTableView* table = presenter.listController().tableView();
        testsupport::click(table->viewport(), table->visualRect(table->model()->index(row, 0)).center());
    }
    // The name and text the inline preview shows, once it shows the file of `row`; else what it shows.
    std::string waitForInline(int row) {
        auto shown = [this] {
            const auto& content = pane().previewView()->contentView().content();
            if (!pane().showsInlinePreview() || !content) return std::string("nothing");
            return content->name.toStdString() + (content->text.isEmpty() ? "" : ": " + content->text.trimmed().toStdString());
        };
        waitUntil([&] { return shown().starts_with(names[row]); }, 5000);
        return shown();
    }

    platform::QtRunLoopAttachment mainQueue;  // the content comes back on the main queue
    QTemporaryDir dir;
    const std::vector<std::string> names{"blob.bin", "alpha.txt", "bravo.txt"};
    ItemRef<FolderSystemItem> root;
    std::vector<ItemRef<FileSystemItem>> items;
    Presenter presenter{PreviewViewController::factory()};
};

// The list lays the pane out after handing it the selection, and a window too narrow for both
// leaves the pane no width at all: the file picked then must still come once there is room.
TEST_F(PaneBesideListTest, FilePickedWhileThePaneHadNoWidthShowsOnceItHasRoom) {
    clickRow(0);
    EXPECT_EQ(waitForInline(0), "blob.bin");

    presenter.view()->resize(200, 486);
    waitUntil([&] { return pane().previewContainer()->width() == 0; });
    clickRow(2);
    presenter.view()->resize(537, 486);
    EXPECT_EQ(waitForInline(2), "bravo.txt: Bravo, the second text");
    EXPECT_GT(pane().previewView()->width(), SimpleQuickLookPreviewView::kMinimumSide);
}

// What reaches the screen of a text that arrived while the pane faded in is the text as it is
// drawn afresh, not the faint picture of the fade's first moments (black in a see-through window).
TEST_F(PaneBesideListTest, ATextShownAsThePaneFadesInReachesTheScreenWhole) {
    BiggestTableView* table = presenter.listController().tableView();
    for (int row : {0, 1, 0, 2}) {
        clickRow(0);
        waitForInline(0);
        testsupport::click(table->viewport(), QPoint(20, table->viewport()->height() - 10));
        ASSERT_TRUE(waitUntil([&] { return !pane().view()->isVisible(); }, 3000));
        clickRow(row);
        waitForInline(row);
        const auto* effect = static_cast<QGraphicsOpacityEffect*>(pane().view()->graphicsEffect());
        ASSERT_TRUE(waitUntil([&] { return effect->opacity() == 1; }, 3000));
        QTest::qWait(50);  // the last frames reach the window

        // Points of the inline view away from any letters: the ground of the text or of the facts.
        QWidget* window = presenter.view()->window();
        QWidget* inlineView = pane().previewView();
        const QImage onScreen = window->screen()->grabWindow(window->winId()).toImage();
        const QImage drawn = window->grab().toImage();
        for (const QPoint local : {QPoint(inlineView->width() - 24, inlineView->height() - 12),
                                   QPoint(inlineView->width() / 2, inlineView->height() - 12)}) {
            const QPoint at = inlineView->mapTo(window, local) * window->devicePixelRatio();
            EXPECT_EQ(QColor(onScreen.pixel(at)).name(), QColor(drawn.pixel(at)).name())
                << names[static_cast<std::size_t>(row)] << " at " << local.x() << "," << local.y();
        }
    }
}

}  // namespace
