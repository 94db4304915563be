/*
 * Checks the area that sets a list beside a preview, working through its presenter: settings
 * handed on to both sides, selection changes reported, widths around an empty folder, and when the
 * area lays itself out at once. The fixture builds a small tree, Documents with two files in it,
 * and a presenter 900 wide and 400 high. show() fills the list, and the tests then read the list,
 * the area and the RecordingPreview that the pane factory left in preview.
 */
#include "lists/files/two_columns_controller.h"

#include <QPainter>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include "lists/files/biggest_table_view.h"
#include "lists/files/files_test_support.h"
#include "widgets/views/path_controls.h"

namespace {

using namespace filestest;

class CountingPresenter : public TwoColumnsControllerPresenter {
public:
    CountingPresenter(const PreviewPaneFactory& factory, int& count)
        : TwoColumnsControllerPresenter(factory, [](const std::string&) { return false; }), count_(count) {}
    void listSelectionDidChange() override { ++count_; }

private:
    // A reference to the fixture's counter, so the count can still be read once the presenter is
    // gone.
    int& count_;
};

struct Handler : GoToFolderHandler {
    bool canGoToFolderWithPath(const std::string&) override { return true; }
    void goToFolderWithPath(const std::string&, bool) override {}
};

class TwoColumnsTest : public ::testing::Test {
protected:
    TwoColumnsTest() {
        presenter->view()->resize(900, 400);
        // Qt holds back the resize event of a widget that is not shown yet, so the layout is asked
        // for directly.
        presenter->twoColumnsController().layoutColumns();
        root->calctotalsize();
    }
    PreviewPaneFactory recordingFactory() {
        return [this] {
            auto pane = std::make_unique<RecordingPreview>();
            // Ownership leaves with the returned pane; this plain pointer is good only while that
            // pane lives.
            preview = pane.get();
            return pane;
        };
    }
    void show(FilesListItems items) {
        presenter->listController().setDisplayData(docs, std::make_shared<FilesListItems>(std::move(items)), false);
    }

    ItemRef<FolderSystemItem> root = folder("/home/a");
    ItemRef<FolderSystemItem> docs = folder("Documents", root.get());
    ItemRef<FileSystemItem> report = file("report.pdf", docs.get(), 9 * kMB);
    ItemRef<FileSystemItem> notes = file("notes.txt", docs.get(), 3 * kMB);
    // Must stay above presenter: members are initialised in order, and a factory call during the
    // presenter's construction would have its pointer wiped by a later nullptr.
    RecordingPreview* preview = nullptr;
    int selectionChanges = 0;
    std::unique_ptr<CountingPresenter> presenter = std::make_unique<CountingPresenter>(recordingFactory(), selectionChanges);
};

TEST_F(TwoColumnsTest, SettingsReachTheListAndThePreview) {
    RecordingDiagram diagram;
    auto handler = std::make_shared<Handler>();
    presenter->setRadialController(&diagram);
    presenter->setGoToFolderHandler(handler);
    EXPECT_EQ(presenter->radialController(), &diagram);
    EXPECT_EQ(preview->radialController, &diagram);
    EXPECT_EQ(presenter->goToFolderHandler(), handler);
    EXPECT_EQ(preview->goToFolderHandler, handler);
    menutest::RecordingCollection collection;
    presenter->setCollection(&collection);
    EXPECT_EQ(presenter->listController().collection(), &collection);
    EXPECT_EQ(preview->collection, &collection);
    EXPECT_EQ(presenter->mainMenuDelegate(), &presenter->listController());
}

TEST_F(TwoColumnsTest, SelectionChangesReachThePresenterUntilItIsFreed) {
    show({report, notes});
    presenter->listController().tableView()->selectRow(1);
    EXPECT_EQ(selectionChanges, 2) << "the reload, then the click";
    // Keeps the list alive past its presenter, so the calls below would reach a freed presenter if
    // the list still reported to it.
    const std::shared_ptr<FilesListViewController> list = presenter->twoColumnsController().listControllerPtr();
    presenter.reset();
    list->reload(false);
    list->setSelectionOnRadial();
    EXPECT_EQ(selectionChanges, 2);
}

TEST_F(TwoColumnsTest, AnEmptyFolderHidesTheListAndPreviewsItselfAt280) {
    TwoColumnsController& area = presenter->twoColumnsController();
    show({report});
    EXPECT_FALSE(area.isListHidden());
    area.setEmptyRoot(true, docs);
    EXPECT_TRUE(area.isListHidden());
    EXPECT_TRUE(presenter->listController().view()->isHidden());
    EXPECT_EQ(preview->view()->width(), 280);
    EXPECT_EQ(preview->shown.back(), std::vector<std::string>{"Documents"});
    // With the list back at 257, the preview gets the remaining 900 - 257 = 643.
    area.setEmptyRoot(false, docs);
    EXPECT_FALSE(area.isListHidden());
    EXPECT_EQ(presenter->listController().view()->geometry().width(), 257);
    EXPECT_EQ(preview->view()->geometry(), QRect(257, 0, 900 - 257, 400));
}

TEST_F(TwoColumnsTest, TheAreaLaysItselfOutAtOnceOnlyWhenThePreviewFillsOrEmpties) {
    TwoColumnsController& area = presenter->twoColumnsController();
    area.showPreview(true, {report});
    // Swapping one file for another keeps the preview filled, so the count stays at 1 until the
    // empty list below.
    area.showPreview(true, {notes});
    EXPECT_EQ(area.immediateLayouts(), 1);
    area.showPreview(true, {});
    EXPECT_EQ(area.immediateLayouts(), 2);
}

}  // namespace
