// The table pieces against a real QTableView: rows under events, cell views made and reused by
// type name, and wheel events that a not-scrollable table keeps from its scroll area.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

#include "VXCocoaPackage/tables/table_view_extension.h"

namespace ordwell_test {

// Its meta-object name is ordwell_test::FileCellView, which gives viewTypeName a prefix to cut
// off. QWidget has to come first among the bases, as moc requires.
class FileCellView : public QWidget, public ReusableView {
    Q_OBJECT

public:
    using QWidget::QWidget;
    void prepareForReuse() override { ++reuses; }
    int reuses = 0;
};

class ViewMoreCellView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

}  // namespace ordwell_test

namespace {

using ordwell_test::FileCellView;
using ordwell_test::ViewMoreCellView;

struct Table {
    // Declared before the table so that it outlives the view that reads it.
    QStandardItemModel model{3, 2};
    QTableView table;
    Table() {
        table.setModel(&model);
        table.resize(300, 300);
        table.show();
        table.verticalHeader()->setDefaultSectionSize(20);
    }
    QPoint windowPointOfRow(int row) {
        const QRect rect = table.visualRect(model.index(row, 1));
        // The table is its own window, so a point in its coordinates is also the scene position
        // that rowFor reads.
        return table.viewport()->mapTo(&table, rect.center());
    }
};

TEST(TableViewExtension, RowAndColumnUnderAnEventAndNoneBelowTheLastRow) {
    Table t;
    const QPoint onRow2 = t.windowPointOfRow(2);
    QMouseEvent press(QEvent::MouseButtonPress, onRow2, onRow2, t.table.mapToGlobal(onRow2), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(rowFor(t.table, press), 2);
    EXPECT_EQ(columnFor(t.table, press), 1);

    // Three rows of 20 end at 60 in the viewport; the middle of row 2 lies near 50, so 60 further
    // down is about 110, below the last row but still in the 300-high table.
    const QPoint below = onRow2 + QPoint(0, 60);
    QMouseEvent under(QEvent::MouseButtonPress, below, below, t.table.mapToGlobal(below), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(rowFor(t.table, under), std::nullopt);
    EXPECT_EQ(columnFor(t.table, under), std::nullopt);
}

TEST(TableViewExtension, TypeNamesAreThePlainClassNames) {
    EXPECT_EQ(viewTypeName<FileCellView>(), "FileCellView");
    EXPECT_EQ(viewTypeName<NotScrollableTableView>(), "NotScrollableTableView");
}

TEST(TableViewExtension, MakeOrCreateSetsTheIdentifierAndLaterReusesTheView) {
    Table t;
    // Nothing is parked and no creator is registered, so makeView has no source; makeOrCreateView
    // then builds a view itself.
    EXPECT_EQ(makeView<FileCellView>(t.table), nullptr);
    FileCellView* made = makeOrCreateView<FileCellView>(t.table);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), "FileCellView");
    EXPECT_EQ(made->geometry(), QRect(0, 0, 0, 0));

    enqueueReusableView(t.table, made);
    EXPECT_EQ(reusableViewCount(t.table, "FileCellView"), 1);
    EXPECT_EQ(made->parentWidget(), &t.table);
    EXPECT_EQ(makeOrCreateView<FileCellView>(t.table), made);
    EXPECT_EQ(made->reuses, 1);
    EXPECT_EQ(reusableViewCount(t.table, "FileCellView"), 0);

    // A parked view of another type under that name is no FileCellView and goes back.
    auto* stranger = new ViewMoreCellView;
    stranger->setObjectName("FileCellView");
    enqueueReusableView(t.table, stranger);
    // makeView takes the stranger out, fails to cast it and parks it again, which is why the count
    // is still 1.
    EXPECT_EQ(makeView<FileCellView>(t.table), nullptr);
    EXPECT_EQ(reusableViewCount(t.table, "FileCellView"), 1);
    delete made;
}

TEST(TableViewExtension, RegisteredInterfaceFilesMakeViewsOthersRegisterNone) {
    Table t;
    registerNibs<>(t.table);  // an empty list registers nothing
    EXPECT_EQ(makeViewWithIdentifier(t.table, "FileCellView"), nullptr);

    int made = 0;
    // The creator holds a reference to `made` and sits in a program-wide map, so it has to be
    // removed before the test ends.
    registerInterfaceFile("FileCellView", [&] {
        ++made;
        return new FileCellView;
    });
    registerNibs<FileCellView, ViewMoreCellView>(t.table);
    // A view fresh from its creator has no parent, so the test owns it.
    std::unique_ptr<FileCellView> cell(makeView<FileCellView>(t.table));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->objectName(), "FileCellView");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(makeView<ViewMoreCellView>(t.table), nullptr);
    registerInterfaceFile("FileCellView", nullptr);

    // Views deleted while parked are not handed out.
    auto* parked = new FileCellView;
    parked->setObjectName("FileCellView");
    enqueueReusableView(t.table, parked);
    delete parked;
    // The table got its own copy of the creator, so removing the interface file was not enough:
    // without this line makeView would build a new view instead of answering null.
    registerNib(t.table, "FileCellView", nullptr);
    EXPECT_EQ(makeView<FileCellView>(t.table), nullptr);
}

TEST(TableViewExtension, AWheelOverTheNotScrollableTableMovesNothing) {
    QScrollArea area;
    area.resize(200, 150);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    QStandardItemModel model(40, 1);
    auto* table = new NotScrollableTableView;
    table->setModel(&model);
    table->setMinimumHeight(600);
    layout->addWidget(table);
    area.setWidget(content);
    area.show();
    table->scrollToBottom();
    // Starting off zero lets a move in either direction show.
    table->verticalScrollBar()->setValue(5);
    // Without room to scroll in the outer area, its value of 0 below would prove nothing.
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);

    const QPointF local(20, 20);
    // An angle of -120 is one wheel notch down. It goes to the viewport, as a real one would, and
    // reaches the table's wheelEvent from there.
    QWheelEvent wheel(local, table->viewport()->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(table->viewport(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(table->verticalScrollBar()->value(), 5);

    // The same wheel over a plain table scrolls it.
    QTableView plain;
    plain.setModel(&model);
    plain.resize(200, 100);
    plain.show();
    QWheelEvent again(local, plain.viewport()->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plain.viewport(), &again);
    // Shows that such an event does scroll a table, so the stillness above comes from the
    // override.
    EXPECT_GT(plain.verticalScrollBar()->value(), 0);
}

TEST(TableViewExtension, TheClearShadowIsSharedAndClear) {
    EXPECT_EQ(clearShadow().color.light().alpha, 0);
    EXPECT_EQ(&clearShadow(), &clearShadow());
}

}  // namespace

#include "table_view_extension_test.moc"
