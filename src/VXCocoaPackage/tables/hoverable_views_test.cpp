// Hover-tracking cells and rows with the pointer test answered by the test: how many areas they
// keep, which options, when the hook fires, reuse; and a hovered list, light and dark, written to
// build/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include <vector>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/tables/hoverable_views.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"

namespace {

// Counts any non-null window as key, because the areas under test are active only in a key window
// and a test window may never become one.
struct AlwaysKey : KeyWindowProvider {
    bool isKeyWindow(const QWidget* window) const override { return window != nullptr; }
};

// The destructor sets the provider back to null, not to the one before, so an inner scope would
// also end an outer one.
struct KeyWindowScope {
    AlwaysKey provider;
    KeyWindowScope() { KeyWindowProvider::setCurrent(&provider); }
    ~KeyWindowScope() { KeyWindowProvider::setCurrent(nullptr); }
};

// Answers the pointer test from a field and counts redraw requests instead of scheduling paints,
// so a test can tell how many writes reached the flag.
template <class Base>
struct Fake : Base {
    using Base::Base;
    bool pointerOver = false;
    int redraws = 0;
    bool isMouseOverView() const override { return pointerOver; }
    void setNeedsDisplay() override { ++redraws; }
};

// Records the hook's calls in order. The base constructor runs its tracking update before these
// members exist and without these overrides, so the list starts empty.
struct FakeCell : TableCellViewWithTrackingArea {
    bool pointerOver = false;
    std::vector<bool> changes;
    bool isMouseOverView() const override { return pointerOver; }
    void isHoveredDidChange(bool hovered) override { changes.push_back(hovered); }
};

// sendEvent delivers before it returns, so a test can check the result on the next line.
void send(QWidget& view, QEvent::Type type) {
    QEvent event(type);
    QApplication::sendEvent(&view, &event);
}

TEST(HoverableViews, TwoUpdatesLeaveOneAreaAndTheHoverFollowsThePointer) {
    Fake<HoverableTableRowView> row;
    row.updateTrackingAreas();
    EXPECT_FALSE(row.isHovered());
    row.pointerOver = true;
    row.updateTrackingAreas();
    EXPECT_TRUE(row.isHovered());
    ASSERT_EQ(row.trackingAreas().installed().size(), 1u);
    EXPECT_EQ(row.trackingAreas().installed()[0], row.hoverTrackingArea());
    // 545 is 512 for following the visible rectangle (0x200) plus 33 for entering, leaving and the
    // key window.
    EXPECT_EQ(row.hoverTrackingArea()->options, 545u);
    EXPECT_TRUE(row.hoverTrackingArea()->rect.isNull());

    const int before = row.redraws;
    row.setHovered(true);
    row.setHovered(true);
    // Both writes store the true that is already there, yet each asks for a redraw: the two
    // updates above made 2, so the count ends at 4.
    EXPECT_EQ(row.redraws, before + 2);
}

TEST(HoverableViews, HoverableViewsTakeEnterAndLeaveAsTheyCome) {
    KeyWindowScope key;
    QWidget window;
    auto* cell = new Fake<HoverableCellView>(&window);
    window.show();
    // The pointer is still away, so the flag is false here and the true after Enter can only come
    // from the event itself.
    cell->updateTrackingAreas();
    send(*cell, QEvent::Enter);
    EXPECT_TRUE(cell->isHovered());
    cell->pointerOver = true;  // leaving wins over the geometry here
    send(*cell, QEvent::Leave);
    EXPECT_FALSE(cell->isHovered());
}

TEST(HoverableViews, TheTrackingCellSwitchesRebuildItsArea) {
    FakeCell cell;
    cell.resize(120, 24);
    cell.show();  // a hidden view hears of its new size when shown
    ASSERT_NE(cell.trackingArea(), nullptr);
    EXPECT_EQ(cell.trackingArea()->options, 33u);
    EXPECT_EQ(cell.trackingArea()->rect, QRectF(0, 0, 120, 24));

    cell.pointerOver = true;
    // The rebuild returns before the pointer test, so the pointer now over the cell is not
    // noticed: no hook call, and the flag stays false.
    cell.setTrackingEnable(false);
    EXPECT_TRUE(cell.trackingAreas().installed().empty());
    EXPECT_NE(cell.trackingArea(), nullptr);  // the removed area stays referenced
    EXPECT_TRUE(cell.changes.empty());
    EXPECT_FALSE(cell.isHovered());

    // The resize also rebuilds, but with tracking off it asks nothing. Switching on runs the first
    // pointer test that sees the pointer, hence a single true, and the new area takes the new
    // width.
    cell.resize(140, 24);
    cell.setTrackingEnable(true);
    ASSERT_EQ(cell.trackingAreas().installed().size(), 1u);
    EXPECT_EQ(cell.trackingArea()->rect, QRectF(0, 0, 140, 24));
    EXPECT_EQ(cell.changes, std::vector<bool>{true});

    cell.setTrackMouseMovedEvents(true);
    // The mouse-moved option adds 2 to the 33 from before.
    EXPECT_EQ(cell.trackingArea()->options, 35u);
    EXPECT_EQ(cell.trackingAreas().installed().size(), 1u);
    // Without mouse tracking Qt sends a widget move events only while a button is pressed.
    EXPECT_TRUE(cell.hasMouseTracking());
}

TEST(HoverableViews, TheTrackingCellAsksTheGeometryOnEveryPointerEvent) {
    KeyWindowScope key;
    QWidget window;
    auto* cell = new FakeCell;
    cell->setParent(&window);
    cell->setTrackMouseMovedEvents(true);
    window.show();

    // Set after the window is shown, so the updates run by showing saw the pointer away and the
    // list of changes is still empty.
    cell->pointerOver = true;
    send(*cell, QEvent::Leave);  // still over the view: stays hovered
    EXPECT_TRUE(cell->isHovered());
    EXPECT_EQ(cell->changes, std::vector<bool>{true});
    cell->pointerOver = false;
    send(*cell, QEvent::Enter);  // entering does not force true
    EXPECT_FALSE(cell->isHovered());
    cell->pointerOver = true;
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(cell, &move);
    // Leave with the pointer over gives true, Enter with it away gives false, and the move with it
    // over gives true again.
    EXPECT_EQ(cell->changes, (std::vector<bool>{true, false, true}));
}

TEST(HoverableViews, AReusedCellAwayFromThePointerReportsFalse) {
    QTableView table;
    auto* cell = new FakeCell;
    // The object name is the identifier the table is asked for below.
    cell->setObjectName("FakeCell");
    cell->pointerOver = true;
    cell->updateTrackingAreas();
    ASSERT_TRUE(cell->isHovered());

    enqueueReusableView(table, cell);
    // No event tells the cell that the pointer went away. Only the tracking update in
    // prepareForReuse can find out, when the cell is taken out again.
    cell->pointerOver = false;
    EXPECT_EQ(makeViewWithIdentifier(table, "FakeCell"), cell);
    EXPECT_FALSE(cell->isHovered());
    EXPECT_EQ(cell->changes, (std::vector<bool>{true, false}));
}

// A list row as a file list would draw it: a rounded fill while hovered.
class SampleRow : public HoverableTableRowView {
public:
    SampleRow(QString title, QString size, QWidget* parent) : HoverableTableRowView(parent), title_(std::move(title)), size_(std::move(size)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The fill is inset by 4 at the sides and 1 above and below, so a 336 by 32 row gets a 328
        // by 30 shape and the fills of neighbouring rows would stay 2 pixels apart.
        if (isHovered()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Color(Color::Components{0.23, 0.44, 0.95, 0.14}, Color::Components{0.44, 0.59, 1, 0.22}).qColor());
            painter.drawRoundedRect(QRectF(rect()).adjusted(4, 1, -4, -1), 6, 6);
        }
        QFont font = painter.font();
        font.setPixelSize(13);
        painter.setFont(font);
        painter.setPen(Color(Color::Components{0.11, 0.12, 0.14, 1}, Color::Components{0.91, 0.91, 0.93, 1}).qColor());
        painter.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, title_);
        painter.setPen(Color(Color::Components{0.42, 0.44, 0.48, 1}, Color::Components{0.62, 0.64, 0.68, 1}).qColor());
        painter.drawText(rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignRight, size_);
    }

private:
    QString title_, size_;
};

TEST(HoverableViewsScreenshot, WritesAHoveredList) {
    const Color window(Color::Components{0.96, 0.96, 0.97, 1}, Color::Components{0.12, 0.12, 0.13, 1});
    const Color card(Color::Components{1, 1, 1, 1}, Color::Components{0.17, 0.18, 0.19, 1});
    for (const auto& look : kScreenshotLooks) {
        // Lives to the end of the iteration, so building, painting and saving all happen under the
        // same look.
        ScopedScreenshotLook current(look.appearance);
        QWidget root;
        root.resize(360, 164);
        auto* background = new ColoredView(&root);
        background->setGeometry(12, 12, 336, 140);
        background->setBackgroundColor(card);
        background->setCornerRadius(10);
        const std::vector<std::pair<QString, QString>> rows{
            {"Applications", "38.2 GB"}, {"Library", "21.7 GB"}, {"Movies", "14.9 GB"}, {"Documents", "3.4 GB"}};
        for (int i = 0; i < int(rows.size()); ++i) {
            auto* row = new SampleRow(rows[i].first, rows[i].second, background);
            // The rows start at 6, 38, 70 and 102. The last ends at 134, which leaves 6 pixels
            // below it in the 140-pixel card, as above the first.
            row->setGeometry(0, 6 + i * 32, 336, 32);
        }
        root.show();  // laid out first: a resize asks the pointer again, and it is elsewhere
        // SampleRow has no Q_OBJECT, so the search goes by the metaobject of
        // HoverableTableRowView. Here that gives the sample rows in the order they were made, and
        // index 1 is Library.
        const auto sampleRows = background->findChildren<SampleRow*>();
        for (int i = 0; i < int(sampleRows.size()); ++i) sampleRows[i]->setHovered(i == 1);
        // The check covers only that each image is saved; its pixels are not compared with
        // anything.
        for (const double ratio : {1.0, 2.0})
            EXPECT_TRUE(saveScreenshot(renderAt(root, ratio, window.qColor()), "hoverable-rows", look.suffix));
    }
}

}  // namespace
