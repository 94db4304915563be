/*
 * Works out a menu's size first, then its origin from that size, in coordinates where y grows
 * upwards. A sub-menu starts from subMenuPoint(), whose result is a point of the kind
 * contextMenuOrigin() takes. The conversions to and from Qt read the screens at each call, so they
 * follow a change of the primary screen's height.
 */
#include "VXCommonCocoaControls/context_menu/vx_context_menu_geometry.h"

#include <algorithm>
#include <numeric>

#include "VXCocoaPackage/views/flip.h"
#include "VXCocoaPackage/windows/screen_frames.h"

namespace {

constexpr double kScreenMargin = 10;
constexpr double kLeftSubMenuGap = 2;
constexpr double kRightSubMenuGap = 5;

double primaryScreenHeight() {
    const std::vector<ScreenFrames> screens = ScreenSource::current().screens();
    // The first screen is taken as the primary one; with no screens the height is 0.
    return screens.empty() ? 0 : screens.front().frame.height();
}

}  // namespace

QSizeF contextMenuSize(const std::vector<double>& requiredWidths, const std::vector<double>& rowHeights,
                       const VXContextMenuMetrics& metrics) {
    const double widest = requiredWidths.empty() ? 0 : *std::max_element(requiredWidths.begin(), requiredWidths.end());
    double width = std::max(metrics.minWindowSize, widest);
    // Cut after the raise to the minimum: a need of 120 becomes 169, and a greatest width of 150
    // then makes it 150.
    if (metrics.maxWindowWidth) width = std::min(*metrics.maxWindowWidth, width);
    const double rows = std::accumulate(rowHeights.begin(), rowHeights.end(), 0.0);
    return {width, 2 * metrics.borderWidth + metrics.menuTopInset + metrics.menuBottomInset + rows};
}

QPointF contextMenuOrigin(QPointF point, QSizeF size, const VXContextMenuPlacement& placement,
                          const std::optional<QRectF>& mainScreen) {
    const double shift = placement.centered ? size.width() / 2 : placement.rightAligned ? size.width() : 0;
    double x = point.x() - shift;
    const double offset = placement.opensUpward ? 0 : size.height();
    if (mainScreen) {
        const double rightEdge = mainScreen->x() + mainScreen->width();
        // Merely touching the edge counts. On a screen ending at 1920, a window 200 wide at x =
        // 1720 moves to 1710.
        if (rightEdge <= x + size.width()) x = rightEdge - size.width() - kScreenMargin;
    }
    // The left limit is applied last, so it wins for a window too wide to satisfy both.
    return {std::max(kScreenMargin, x), point.y() - offset};
}

QPointF subMenuPoint(const QRectF& row, double width, VXContextSubMenuDirection direction) {
    // Only `left` is tested, so `none` opens on the right. For a row from 300 to 500 and a width
    // of 169, left gives 129 and right gives 505.
    const double x = direction == VXContextSubMenuDirection::left ? row.x() - width - kLeftSubMenuGap
                                                                   : row.x() + row.width() + kRightSubMenuGap;
    return {x, row.y() + row.height()};
}

QRectF globalRectToScreen(const QRectF& global) { return yUpRectToQt(global, primaryScreenHeight()); }

// The same flip as the other way round, since mirroring y about one height undoes itself.
QRectF screenRectToGlobal(const QRectF& screen) { return yUpRectToQt(screen, primaryScreenHeight()); }

QPointF globalPointToScreen(QPointF global) { return {global.x(), primaryScreenHeight() - global.y()}; }
