/*
 * Feeds key, enter, move and leave events to a small table and checks its selection and the rows
 * reported to a recording listener. The fill is checked apart from the events, by drawing into an
 * image and reading pixels. Events are sent directly, so the listener's record can be read right
 * after each one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>

#include <memory>

#include "design_tokens/figma_color.h"
#include "widgets/views/table_view_with_highlight.h"

namespace {

// Records the calls it receives; the handles flag is the answer given for a key, so a case can
// switch between keeping and replacing the table's own handling.
struct Listener : HiglightedRowChangesListener {
    bool handles = false;
    int keys = 0;
    std::vector<int> rows;
    bool processKeyDownWith(QKeyEvent*) override {
        ++keys;
        return handles;
    }
    void outlineViewDidChange(int row) override { rows.push_back(row); }
};

struct Table {
    // Declared before the view, so the view is destroyed while its model still exists.
    QStandardItemModel model{5, 1};
    TableViewWithHighlight view;
    Table() {
        view.setModel(&model);
        view.resize(200, 300);
        // Starting on row 1 makes a handled Down key visible as a step to row 2.
        view.setCurrentIndex(model.index(1, 0));
        view.show();
    }
    QPointF rowCentre(int row) const { return QPointF(view.visualRect(model.index(row, 0)).center()); }
    void down() {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, {});
        QApplication::sendEvent(&view, &key);
    }
    void move(QPointF at) {
        // No button is held, so the move is pure hovering, which a real mouse would report only
        // with tracking on.
        QMouseEvent event(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton, {}, {});
        QApplication::sendEvent(view.viewport(), &event);
    }
};

}  // namespace

TEST(TableViewWithHighlightTest, KeysGoToTheListenerFirst) {
    Table table;
    table.down();  // no listener: dropped
    EXPECT_EQ(table.view.currentIndex().row(), 1);

    auto listener = std::make_shared<Listener>();
    table.view.setListener(listener);
    table.down();  // false keeps the table's own handling
    EXPECT_EQ(table.view.currentIndex().row(), 2);
    listener->handles = true;
    table.down();
    EXPECT_EQ(table.view.currentIndex().row(), 2);
    // The count includes the key that the listener declined, as it is asked each time; the first
    // key came before it was set.
    EXPECT_EQ(listener->keys, 2);
}

TEST(TableViewWithHighlightTest, ThePointerSetsTheRowAndLeavingReportsNone) {
    Table table;
    EXPECT_EQ(table.view.highlightedRow(), -1);
    auto listener = std::make_shared<Listener>();
    table.view.setListener(listener);
    const QPointF onTwo = table.rowCentre(2);
    QEnterEvent enter(onTwo, onTwo, table.view.viewport()->mapToGlobal(onTwo));
    QApplication::sendEvent(table.view.viewport(), &enter);
    table.move(onTwo + QPointF(3, 1));  // the same row: no second report
    table.move(table.rowCentre(3));
    table.move(QPointF(10, 290));  // below the last row
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(table.view.viewport(), &leave);
    // The point below the last row already set -1, so the leave that follows changes nothing and
    // adds no second -1.
    EXPECT_EQ(listener->rows, (std::vector<int>{2, 3, -1}));
    table.move(table.rowCentre(0));
    QApplication::sendEvent(table.view.viewport(), &leave);
    EXPECT_EQ(listener->rows, (std::vector<int>{2, 3, -1, 0, -1}));
    EXPECT_EQ(table.view.highlightController().rowAt(QPointF(10, -5)), -1);  // outside the visible part
}

TEST(TableViewWithHighlightTest, OnlyTheHighlightedRowIsFilledInsetFromBothSides) {
    Table table;
    TableViewHighlightController& controller = table.view.highlightController();
    controller.setHiglightedRow(1);
    const QRectF row(0, 20, 100, 20);
    // The width loses 4.25 on both sides, 100 - 8.5 = 91.5, and the height loses 1.
    EXPECT_EQ(TableViewHighlightController::highlightRect(row), QRectF(4.25, 20.25, 91.5, 19));
    QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
    // On a transparent image an alpha of 0 proves that a pixel was not painted, and a filled pixel
    // holds the fill colour unmixed.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    controller.drawHighlight(painter, 0, QRectF(0, 0, 100, 20));
    controller.drawHighlight(painter, 1, row);
    painter.end();
    // The point (50, 10) lies in row 0, which is not highlighted. The point (2, 30) is in row 1
    // but left of the 4.25 inset, while (50, 30) is inside the fill.
    EXPECT_EQ(image.pixelColor(50, 10).alpha(), 0);
    EXPECT_EQ(image.pixelColor(2, 30).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 30), FigmaColor::varCentalsidebarRowHover.color().qColor());
    controller.resetHighlight();
    EXPECT_EQ(controller.higlightedRow(), -1);
}
