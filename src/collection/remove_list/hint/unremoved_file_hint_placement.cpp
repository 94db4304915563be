/*
 * Works out the hint's text, width, direction and position from plain values, without touching a
 * window. The caller goes from the mark to an anchor, lets fittingHintDirection() choose a side,
 * gets the corner for it, and then shifts that corner into the free area. The arrow's place is
 * worked out last, from the shifted frame, so that it makes up for the shift.
 */
#include "collection/remove_list/hint/unremoved_file_hint_placement.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The fit check and the placement share these gaps; were they to differ, a direction judged to fit
// could end up overlapping the top bar.
constexpr int gapAbove = 25;
constexpr int gapBelow = 10;

// Height above the screen's lower edge.
int yUp(int yDown, int screenBottom) { return screenBottom - yDown; }

}  // namespace

QString unremovedFileHintText(const QString& message) {
    // Line feeds inside the message stay, and a message of nothing but line feeds becomes empty.
    qsizetype end = message.size();
    while (end > 0 && message.at(end - 1) == QLatin1Char('\n')) --end;
    return message.left(end);
}

int unremovedFileHintWidth(const QString& text) {
    int characters = 0;
    // The finder starts at 0 and each step ends one grapheme, so an emoji of two code units counts
    // once. Empty text counts 0 and gets the narrow width.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1) ++characters;
    return characters < 120 ? 250 : 440;
}

QPoint unremovedFileHintAnchor(const QRect& markGlobal) {
    return {markGlobal.x() + markGlobal.width() / 2, markGlobal.y() + markGlobal.height()};
}

// Checks only the side in use and keeps it while the window fits there; the opposite side is
// returned without a check of its own.
PrefferedHintDirection fittingHintDirection(PrefferedHintDirection current, QPoint anchor, QSize window,
                                            const std::optional<HintScreen>& screen) {
    if (!screen) return current;
    const int screenBottom = screen->geometry.y() + screen->geometry.height();
    const int y = yUp(anchor.y(), screenBottom);
    const int screenHeight = screen->geometry.height();
    const int menuBarHeight = screen->available.y() - screen->geometry.y();
    switch (current) {
    case PrefferedHintDirection::hintTop:
        // With a screen from 200 to 1200, a bar 30 high and a window 80 high, an anchor at 335
        // gives 865 + 25 + 80 = 970, which equals the limit and stays above; 334 gives 971 and
        // goes below.
        return y + gapAbove + window.height() > screenHeight - menuBarHeight ? PrefferedHintDirection::hintBottom
                                                                             : PrefferedHintDirection::hintTop;
    case PrefferedHintDirection::hintBottom:
        return window.height() > y - gapBelow ? PrefferedHintDirection::hintTop : PrefferedHintDirection::hintBottom;
    case PrefferedHintDirection::hintLeft:
    case PrefferedHintDirection::hintRight: break;
    }
    return current;
}

std::optional<QPoint> unremovedFileHintTopLeft(PrefferedHintDirection direction, QPoint anchor, QSize window) {
    const int x = anchor.x() - window.width() / 2;
    // In y-up terms the window's lower edge goes to y + 25 (above) or y - 10 - height (below);
    // flipped, its top edge lands 25 + height above the anchor or 10 below it.
    switch (direction) {
    case PrefferedHintDirection::hintTop: return QPoint(x, anchor.y() - gapAbove - window.height());
    case PrefferedHintDirection::hintBottom: return QPoint(x, anchor.y() + gapBelow);
    case PrefferedHintDirection::hintLeft:
    case PrefferedHintDirection::hintRight: break;
    }
    return std::nullopt;
}

QPoint keptOnScreen(const QRect& frame, const std::optional<HintScreen>& screen) {
    if (!screen) return frame.topLeft();
    const QRect& area = screen->available;
    // QRect's right() is the last column inside, hence the + 1: in an area from 0 to 1600 a frame
    // 250 wide starts at 1350 at most. The outer max comes last, so the left edge wins when the
    // frame is too wide.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

int unremovedFileHintArrowX(int anchorX, const QRect& frame, int margin) {
    // std::clamp needs low <= high, so a window narrower than two margins has its upper limit
    // raised: width 30 and margin 20 give 20 for both.
    const int low = margin, high = std::max(margin, frame.width() - margin);
    return std::clamp(anchorX - frame.left(), low, high);
}
