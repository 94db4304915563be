/*
 * Exercises the bar through its public geometry and title queries, synthetic mouse events and, at
 * the end, rendered pictures. The narrow-bar tests take their widths from sizeHint() and compare
 * against it, since the real text widths depend on the fonts present. Widgets need a QApplication
 * to exist before these tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <algorithm>

#include "testsupport/screenshot.h"
#include "widgets/views/path_bar.h"

namespace {

// Gives each cell the path "/" plus its title, so {"a", "b"} stand for "/a" and "/b" as siblings,
// not for a nested path. That is enough here, because the bar does not interpret paths.
std::vector<PathBarCell> cells(std::initializer_list<const char*> titles) {
    std::vector<PathBarCell> result;
    for (const char* title : titles) result.push_back(PathBarCell{title, std::string("/") + title, Image()});
    return result;
}

// Stands behind the bar as its parent. Its handler leaves the event accepted, so a press that
// arrives is counted once and goes no further.
class ClickRecorder : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// sendEvent delivers synchronously, so the result can be checked right after the call, and it
// passes an ignored mouse event on to the parent as real input would be. The release reports no
// button held any more, as Qt does after the last one goes up.
void click(QWidget* widget, QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(PathBarTest, EachStyleSizesItsCellsFromTheContentSize) {
    struct Case {
        PathCellStyle style;
        double dw, dh;
    };
    // The differences are taken from baseCellSize() of the same bar, which keeps the expected
    // values independent of the font. For the tight looks that is 4 narrower and 4 taller.
    for (const Case& c : {Case{PathCellStyle::pathComponent, 1, 0}, Case{PathCellStyle::customSpacing, -4, 4},
                          Case{PathCellStyle::unsmoothableCustomSpacing, -4, 4}, Case{PathCellStyle::element, 5, 0}}) {
        PathBar bar(nullptr, c.style);
        const PathBarCell cell{"Documents", std::nullopt, Image()};
        const QSizeF base = bar.baseCellSize(cell);
        EXPECT_EQ(bar.cellSize(cell), QSizeF(base.width() + c.dw, base.height() + c.dh)) << int(c.style);
    }
}

TEST(PathBarTest, ArrowsStandBeforeAllButTheFirstCellOfTheArrowStyle) {
    PathBar bar(nullptr, PathCellStyle::element);
    // A single cell is also the first one, so there is nothing to separate.
    bar.setPathComponentCells(cells({"only"}));
    EXPECT_EQ(bar.arrowCount(), 0);
    bar.setPathComponentCells(cells({"a", "b", "c"}));
    EXPECT_EQ(bar.arrowCount(), 2);
    EXPECT_FALSE(bar.drawsArrow(0));
    EXPECT_FALSE(bar.drawsArrow(3));  // not a cell of the bar
    // Changing the style alone must remove the arrows, with the same three cells still in place.
    bar.setCellStyle(PathCellStyle::customSpacing);
    EXPECT_EQ(bar.arrowCount(), 0);
}

TEST(PathBarTest, TheUnsmoothedTightLookKeepsTheNormalBackgroundStyle) {
    PathBar fixed(nullptr, PathCellStyle::unsmoothableCustomSpacing);
    fixed.setBackgroundStyle(PathBarBackgroundStyle::emphasized);
    EXPECT_EQ(fixed.backgroundStyle(), PathBarBackgroundStyle::normal);
    // The counter-check: the tight look that shares the same spacing but is smoothed does accept
    // the emphasised style.
    PathBar plain(nullptr, PathCellStyle::customSpacing);
    plain.setBackgroundStyle(PathBarBackgroundStyle::emphasized);
    EXPECT_EQ(plain.backgroundStyle(), PathBarBackgroundStyle::emphasized);
}

TEST(PathBarTest, ClicksGoToTheCellOrThroughToTheWidgetBehind) {
    ClickRecorder behind;
    // Owned by `behind` through the parent link, which is also the route an ignored press takes.
    auto* bar = new PathBar(&behind);
    bar->setPathComponentCells(cells({"a", "bb", "ccc"}));
    bar->setGeometry(0, 0, 300, 24);
    QSignalSpy pressed(bar, &PathBar::pathPressed);
    // Read after setGeometry, because the frames depend on the bar's size.
    const std::vector<QRectF> frames = bar->cellFrames();
    click(bar, frames[1].center());
    ASSERT_EQ(pressed.count(), 1);
    // takeFirst() also empties the spy, so the count after the second click starts from zero.
    EXPECT_EQ(pressed.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(behind.presses, 0);
    // A point to the right of the last cell but still inside the bar's height belongs to no cell.
    EXPECT_EQ(bar->cellIndexAt(QPointF(frames[2].right() + 20, 12)), -1);

    bar->setHandlesClicks(false);
    click(bar, frames[1].center());
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(behind.presses, 1);
}

TEST(PathBarTest, ANarrowBarElidesTheEarlierTitlesFirstAndStaysInside) {
    PathBar bar;
    bar.setPathComponentCells(cells({"A rather long folder name", "Another long folder name", "Last"}));
    // Being 60 short must be made up by the first two titles. Which of them gives way depends on
    // their measured widths, so the check below accepts an ellipsis in either.
    bar.resize(bar.sizeHint().width() - 60, 24);
    const std::vector<QString> titles = bar.drawnTitles();
    EXPECT_EQ(titles[2], "Last");
    EXPECT_TRUE(titles[0].contains(QChar(0x2026)) || titles[1].contains(QChar(0x2026)));
    EXPECT_LE(bar.cellFrames().back().right(), bar.width());
}

TEST(PathBarTest, ShortTitlesThatCannotShrinkFoldIntoAnEllipsisThenTheLastOneGivesWay) {
    // The titles are meant to be below the minimum width that eliding stops at, so the row goes
    // straight to folding cells.
    PathBar bar(nullptr, PathCellStyle::unsmoothableCustomSpacing);
    const std::vector<QString> shown{"tmp", "ab", "mnt", "Data", "var", "log"};
    bar.setPathComponentCells(cells({"tmp", "ab", "mnt", "Data", "var", "log"}));
    const QString ellipsis(QChar(0x2026));
    const int full = bar.sizeHint().width();
    bar.resize(full, 24);
    EXPECT_EQ(bar.drawnTitles(), shown);
    // One pixel too few is enough to turn the first title into the ellipsis.
    bar.resize(full - 1, 24);
    EXPECT_EQ(bar.drawnTitles()[0], ellipsis);
    bool lastGaveWay = false;
    // Steps through the widths one pixel at a time, so that the change from one stage to the next
    // is checked wherever the font puts it.
    for (int width = full - 1; width >= 30; --width) {
        SCOPED_TRACE(width);
        bar.resize(width, 24);
        const std::vector<QString> titles = bar.drawnTitles();
        EXPECT_LE(bar.cellFrames().back().right(), width);
        EXPECT_EQ(titles[0], ellipsis);
        // Folded from the front: the cells after the first fold into it one after another.
        const auto firstShown = std::find_if(titles.begin() + 1, titles.end() - 1, [](const QString& t) { return !t.isEmpty(); });
        // Between the ellipsis and the first title still shown there may be nothing but empty
        // titles; the line after it requires the rest, up to the last, to be unchanged and at
        // their old index.
        EXPECT_TRUE(std::all_of(titles.begin() + 1, firstShown, [](const QString& t) { return t.isEmpty(); }));
        EXPECT_TRUE(std::equal(firstShown, titles.end() - 1, shown.begin() + (firstShown - titles.begin())));
        if (titles.back() != "log") {
            EXPECT_EQ(firstShown, titles.end() - 1) << "the last title gives way only after the others folded";
            EXPECT_TRUE(titles.back().isEmpty() || titles.back().endsWith(ellipsis));
            lastGaveWay = true;
        }
    }
    // Without this the checks inside the branch could pass by not running at all, if the last
    // title were still whole at the narrowest width.
    EXPECT_TRUE(lastGaveWay);
}

TEST(PathBarTest, TitlesShowAsTheyAreOnOneLine) {
    PathBar bar;
    bar.setPathComponentCells({PathBarCell{"a<b>&amp;", std::nullopt, Image()}, PathBarCell{"two\nlines", std::nullopt, Image()}});
    bar.resize(400, 24);
    const std::vector<QString> titles = bar.drawnTitles();
    // Angle brackets and an entity must come back literally, not be read as markup.
    EXPECT_EQ(titles[0], "a<b>&amp;");
    EXPECT_FALSE(titles[1].contains('\n'));
    EXPECT_TRUE(titles[1].startsWith("two") && titles[1].endsWith("lines"));
}

TEST(PathBarTest, Screenshots) {
    for (const auto& look : kScreenshotLooks) {
        QWidget window;
        window.setPalette(look.appearance == Appearance::dark ? QPalette(QColor(40, 40, 40)) : QPalette(QColor(246, 246, 246)));
        window.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&window);
        for (PathCellStyle style : {PathCellStyle::pathComponent, PathCellStyle::customSpacing,
                                    PathCellStyle::unsmoothableCustomSpacing, PathCellStyle::element}) {
            auto* bar = new PathBar(&window, style);
            bar->setPathComponentCells(cells({"System", "home", "dana", "Documents", "Reports 2026"}));
            column->addWidget(bar);
        }
        // The fixed width of 220 is there to show the arrow look with elided titles next to the
        // rows at normal width.
        auto* narrow = new PathBar(&window, PathCellStyle::element);
        narrow->setPathComponentCells(cells({"A rather long folder name", "Another long folder name", "Last"}));
        narrow->setFixedWidth(220);
        column->addWidget(narrow);
        window.resize(420, 150);
        window.show();
        EXPECT_TRUE(saveScreenshot(window.grab().toImage(), "widgets/path_bar", look.suffix));
    }
}
