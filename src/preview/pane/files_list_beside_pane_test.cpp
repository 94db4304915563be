/*
 * Builds a small tree by hand, shows it in the files list with the preview pane beside it, and
 * saves pictures of the whole view for each look. Every round starts with a new presenter, shows
 * four files with one selected, and then switches the same list to an empty folder. The waits
 * between the steps let the pane's fade end before a picture is taken.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "lists/files/biggest_table_view.h"
#include "lists/files/files_test_support.h"
#include "lists/files/two_columns_controller.h"
#include "platform/bundle.h"
#include "preview/pane/preview_view_controller.h"
#include "testsupport/screenshot.h"
#include "widgets/program_pictures_test_support.h"

namespace {

using namespace filestest;

class Presenter : public TwoColumnsControllerPresenter {
public:
    explicit Presenter(const PreviewPaneFactory& factory)
        : TwoColumnsControllerPresenter(factory, [](const std::string&) { return false; }) {}
    void listSelectionDidChange() override {}
};

// The files list beside the pane, as a user sees it.
TEST(TwoColumnsPictures, Screenshots) {
    ProgramPictures pictures;
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    const auto root = folder("/home/a");
    const auto docs = folder("Documents", root.get());
    const auto movie = file("Holiday <summer> & friends\tcut.mov", docs.get(), 1'234'000'000);
    const auto report = file("report.pdf", docs.get(), 56'000'000);
    const auto secret = file(".secret-notes.txt", docs.get(), 3 * kMB, true);
    const auto kept = folder("kept", docs.get());
    const auto below = file("inside-kept.zip", kept.get(), 2 * kMB);
    const auto empty = folder("Empty", root.get());
    root->calctotalsize();
    // Collecting the folder reaches the file inside it only through its parent, and the two
    // assertions pin that state down before the file is listed.
    kept->setCollected(true);
    ASSERT_TRUE(below->isParentCollected());
    ASSERT_FALSE(below->isCollected());

    for (const ScreenshotLook& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        Presenter presenter(PreviewViewController::factory());
        presenter.view()->resize(820, 560);  // the preview pane's height for its whole metadata box
        presenter.view()->show();
        FilesListViewController& list = presenter.listController();
        list.setDisplayData(docs, std::make_shared<FilesListItems>(FilesListItems{movie, report, secret, below}), false);
        // Row 1 is selected here and row 0 highlighted further down, so one picture shows both
        // states.
        list.tableView()->selectRow(1);
        ASSERT_TRUE(waitUntil([&] { return presenter.previewVC().hasItems() && presenter.previewVC().view()->isVisible(); }));
        QTest::qWait(400);  // the pane's fade
        list.tableView()->highlightController().setHiglightedRow(0);
        saveArea(presenter.view(), "files-list", look.suffix);

        list.setDisplayData(empty, std::make_shared<FilesListItems>(), false);
        QTest::qWait(400);
        saveArea(presenter.view(), "files-list-empty-folder", look.suffix);
        // The pane keeps its width of 280 even when the list has nothing to preview.
        EXPECT_EQ(presenter.previewVC().view()->width(), 280);
    }
}

}  // namespace
