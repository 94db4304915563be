/*
 * Drives the rows' delegate through a real tree view, once by clicks and once as a picture. The
 * fixture holds one representation, model, delegate, view, listener and processing flag;
 * showRows() must run first, because it connects them to each other. A click is a mouse release
 * handed straight to editorEvent() at a point taken from operationItemCellGeometry(), and what the
 * cells answer is read back as strings from the listener. The picture test then replaces the rows
 * in the representation, reloads the model and renders the view once for each look.
 */
#include "collection/remove_list/cells/operation_cells.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cerrno>

#include "collection/collection_test_support.h"
#include "collection/remove_list/operations_outline_model.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "foundation/observable_boolean.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"

namespace {

using namespace collectiontest;

// A display item whose every field the test sets.
class FakeItem : public OperationDisplayItem, public OperationsListItem {
public:
    FakeItem(std::string path, OperationResult state, SelectionAvailabilityType availability, bool selected = true)
        : path_(std::move(path)), state_(std::move(state)), availability_(availability), selected_(selected) {}
    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the whole path is the name;
    // "/home/u/a.txt" gives "a.txt".
    std::string name() const override { return path_.substr(path_.rfind('/') + 1); }
    QIcon icon() const override { return {}; }
    std::string path() const override { return path_; }
    std::uint64_t size() const override { return 12'345'678; }
    bool isSelected() const override { return selected_; }
    void setSelected(bool selected) override { selected_ = selected; }
    SelectionAvailabilityType availability() const override { return availability_; }
    OperationResult state() const override { return state_; }

private:
    std::string path_;
    OperationResult state_;
    SelectionAvailabilityType availability_;
    bool selected_;
};

// Serves as the listener of both cells and keeps their calls in order as text, such as "check 2
// off". The number is the row within its parent, so rows of different groups could not be told
// apart by it.
struct RecordingListener : OperationItemCellViewListener, OperationsGroupCellViewListener {
    std::vector<std::string> events;
    void operationCellDidChangeCheck(const QModelIndex& row, bool checked) override {
        events.push_back("check " + std::to_string(row.row()) + (checked ? " on" : " off"));
    }
    void operationCellDidPressInfo(const QModelIndex& row, const QRectF&) override {
        events.push_back("info " + std::to_string(row.row()));
    }
    void operationCellDidPressStatus(const QModelIndex& row, const QRectF&) override {
        events.push_back("status " + std::to_string(row.row()));
    }
    void toggleGroup(const QModelIndex& group) override { events.push_back("toggle " + std::to_string(group.row())); }
};

class OperationCellsTest : public ::testing::Test {
protected:
    // The body runs after the members below are built and the destructor's body before they are
    // destroyed, so the test bundle is set for painting and clicking but not yet while the
    // delegate and the view are constructed.
    OperationCellsTest() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    ~OperationCellsTest() override { platform::Bundle::restoreMainForTesting(); }

    // The representation groups real operation items; its rows are replaced with fakes here.
    void showRows(OperationsListViewRepresentation::Rows rows) {
        // The representation is filled before the reload, so that the model takes up the new rows;
        // Picture keeps the same order when it swaps them.
        representation->setDisplayItems(std::move(rows));
        model.reload();
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.setHeaderHidden(true);
        view.setRootIsDecorated(false);
        // Without indentation a row's visualRect() starts at the view's left edge at every depth,
        // so the item cells get the full width.
        view.setIndentation(0);
        view.setUniformRowHeights(false);
        view.resize(620, 500);
        view.expandAll();
        // The cells hold the listener weakly; the fixture's shared pointer is what keeps it alive
        // through the test.
        delegate.itemCell()->setListener(listener);
        delegate.groupCell()->setListener(listener);
        delegate.itemCell()->setIsProcessing(processing);
    }
    // Passes the release directly to the delegate, without a press and without the view's own
    // event handling. The point and option.rect are both in viewport coordinates, as visualRect()
    // gives them. The left button is named as the one that changed, while the set of held buttons
    // is empty, as it is on a real release.
    void clickAt(const QModelIndex& index, QPointF point) {
        QStyleOptionViewItem option;
        option.rect = view.visualRect(index);
        QMouseEvent release(QEvent::MouseButtonRelease, point, point, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        delegate.editorEvent(&release, &model, option, index);
    }
    OperationItemCellGeometry geometryOf(const QModelIndex& index) { return operationItemCellGeometry(view.visualRect(index)); }

    // The order of the members matters: the model is initialised from the representation, and the
    // view, declared after the model and the delegate, is destroyed before them.
    std::shared_ptr<OperationsListViewRepresentation> representation =
        std::make_shared<OperationsListViewRepresentation>(OperationsListViewRepresentation::Items{});
    OperationsOutlineModel model{representation};
    OperationRowsDelegate delegate;
    QTreeView view;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<SimpleObservableBoolean> processing = std::make_shared<SimpleObservableBoolean>(false);
};

const auto kAvailable = SelectionAvailabilityType::available();
const auto kHidden = SelectionAvailabilityType::locked(SelectionLockReason::isHidden(false));

// Clicks the left button and then the status mark of four rows. Row 0 awaits review, so only its
// check box answers; row 1 is locked and reports info in the same place; row 2 failed and answers
// to both; row 3 succeeded and has only its status mark. A click that finds no button leaves no
// event, which is why eight clicks give five entries.
TEST_F(OperationCellsTest, ButtonsAnswerByTheirRowsControls) {
    showRows({std::make_shared<FakeItem>("/home/u/a.txt", OperationResult::review(), kAvailable),
              std::make_shared<FakeItem>("/home/u/.hidden", OperationResult::review(), kHidden),
              std::make_shared<FakeItem>("/home/u/b.txt", OperationResult::failedWithErrno(EACCES), kAvailable),
              std::make_shared<FakeItem>("/home/u/c.txt", OperationResult::success(), kAvailable)});
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = model.index(row, 0);
        clickAt(index, geometryOf(index).checkbox.center());
        clickAt(index, geometryOf(index).status.center());
    }
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"check 0 off", "info 1", "check 2 off", "status 2", "status 3"}));

    listener->events.clear();
    processing->setValue(true);  // no reconfiguring: the next click reads it
    clickAt(model.index(0, 0), geometryOf(model.index(0, 0)).checkbox.center());
    EXPECT_TRUE(listener->events.empty());
    processing->setValue(false);
    clickAt(model.index(0, 0), geometryOf(model.index(0, 0)).checkbox.center());
    // Again "off": a click only reports the wanted state, and as the listener does not write it
    // back, the fake is still selected.
    EXPECT_EQ(listener->events, std::vector<std::string>{"check 0 off"});
}

// Both groups with review, locked, failed and succeeded rows, one selected, light and dark.
TEST_F(OperationCellsTest, Picture) {
    // Only connects the view, model and delegate; the rows themselves are made anew for each look.
    showRows({});
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        SmallTree tree;
        auto failed = OperationItem::init(tree.x, {});
        failed->setState(OperationResult::failedWithErrno(EACCES));
        auto review = OperationItem::init(tree.y, {});
        auto hidden = FileSystemItem::initWithPathSize(".cache", tree.root.get(), 5, 0, false, false);
        hidden->setHiddenFlag(true);
        auto locked = OperationItem::init(hidden, {});
        auto removed = OperationItem::init(tree.f, {});
        removed->setState(OperationResult::success());
        auto warned = OperationItem::init(tree.z, {});
        warned->setState(OperationResult::success(WarningMessage{"Renamed", "It got a new name"}));
        representation->setDisplayItems(
            {std::make_shared<OperationsGroup>("Not removed items", std::vector<std::shared_ptr<OperationItem>>{failed, review, locked}),
             std::make_shared<OperationsGroup>("Removed items", std::vector<std::shared_ptr<OperationItem>>{removed, warned})});
        model.reload();
        // New group rows start out collapsed in a QTreeView, so they are expanded again after each
        // reload; otherwise the item rows would be absent from the picture.
        view.expandAll();
        // Row 1 under group 0 is the item in review, the second of the "Not removed items".
        view.selectionModel()->select(model.index(1, 0, model.index(0, 0)), QItemSelectionModel::Select);
        // The rows stand on the sheet's panel colour.
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, FigmaColor::varPopupsBg.color().qColor());
        view.setPalette(palette);
        view.setFrameShape(QFrame::NoFrame);
        QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
        {
            // The painter lives in its own scope so that it has finished with the image before the
            // picture is saved.
            QPainter p(&picture);
            view.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        EXPECT_TRUE(saveScreenshot(picture, "collection/remove_list_rows", look.suffix));
    }
}

}  // namespace
