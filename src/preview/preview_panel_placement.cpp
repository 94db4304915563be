/*
 * Works out the panel's opening place from plain rectangles, so it runs without a window. A saved
 * frame is tried first, then the places around the main window, and a choice made on a known
 * screen ends in the same clamp into that screen's area. The text functions turn a frame into
 * settings text and back.
 */
#include "preview/preview_panel_placement.h"

#include <QStringList>

#include <algorithm>

namespace {

// Widened before the product, which could pass the range of int.
long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The screen `frame` overlaps most; none when it overlaps none.
std::optional<QRect> screenOf(const QRect& frame, const std::vector<QRect>& screens) {
    std::optional<QRect> best;
    long long most = 0;
    for (const QRect& screen : screens) {
        // Strictly greater: a screen the frame does not touch never wins, and of two equal shares
        // the earlier screen does.
        if (const long long area = overlap(frame, screen); area > most) {
            most = area;
            best = screen;
        }
    }
    return best;
}

// Shrinks first, since each clamp needs an upper bound that is not below the lower one. A frame
// 500 wide at 2500, on an area from 1440 to 2719, goes to 2720 - 500 = 2220.
QRect keptInside(QRect frame, const QRect& area) {
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

}  // namespace

QRect previewPanelFrame(QSize size, const std::optional<QRect>& saved, const std::optional<QRect>& mainWindow,
                        const std::vector<QRect>& screens) {
    if (saved) {
        if (const auto screen = screenOf(*saved, screens)) return keptInside(*saved, *screen);
    }
    if (screens.empty()) return QRect(mainWindow ? mainWindow->topLeft() : QPoint(), size);
    const QRect area = (mainWindow ? screenOf(*mainWindow, screens) : std::nullopt).value_or(screens.front());
    QRect frame(QPoint(), size.boundedTo(area.size()));
    if (!mainWindow) {
        frame.moveCenter(area.center());
        return keptInside(frame, area);
    }
    // QRect's right() is left + width - 1, hence the + 1: a window at 100, 600 wide, puts the
    // panel at 699 + 1 + 12 = 712.
    const int right = mainWindow->right() + 1 + kPreviewPanelGap;
    const int left = mainWindow->left() - kPreviewPanelGap - frame.width();
    if (right + frame.width() - 1 <= area.right()) {
        frame.moveTopLeft(QPoint(right, mainWindow->top()));
    } else if (left >= area.left()) {
        frame.moveTopLeft(QPoint(left, mainWindow->top()));
    } else {
        frame.moveCenter(mainWindow->center());
    }
    return keptInside(frame, area);
}

QString previewPanelFrameText(const QRect& frame) {
    return QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

std::optional<QRect> previewPanelFrameFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0) return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}
