#pragma once

// Autoresizing masks: which of a view's margins and dimensions follow its parent's size.
//
// - The six bits are the platform's: left margin 1, width 2, right margin 4, bottom margin 8,
//   height 16, top margin 32 (y-up: the bottom margin is the one at the parent's low-y edge).
//   To fix an edge or a dimension is to clear its bit.
// - Qt has no autoresizing: Autoresizer applies a widget's mask each time its parent resizes,
//   sharing the change evenly among the flexible parts of each axis.

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QWidget>

#include <cstdint>

namespace autoresizing {
inline constexpr std::uint32_t minXMargin = 1;
inline constexpr std::uint32_t width = 2;
inline constexpr std::uint32_t maxXMargin = 4;
inline constexpr std::uint32_t minYMargin = 8;
inline constexpr std::uint32_t height = 16;
inline constexpr std::uint32_t maxYMargin = 32;
}  // namespace autoresizing

struct AutoresizingMask {
    std::uint32_t bits = 0;

    void setAutoresizingBit(std::uint32_t bit, bool value) { bits = value ? (bits | bit) : (bits & ~bit); }
    void fixLeftEdge(bool fix) { setAutoresizingBit(autoresizing::minXMargin, !fix); }
    void fixRightEdge(bool fix) { setAutoresizingBit(autoresizing::maxXMargin, !fix); }
    void fixTopEdge(bool fix) { setAutoresizingBit(autoresizing::maxYMargin, !fix); }
    void fixBottomEdge(bool fix) { setAutoresizingBit(autoresizing::minYMargin, !fix); }
    void fixWidth(bool fix) { setAutoresizingBit(autoresizing::width, !fix); }
    void fixHeight(bool fix) { setAutoresizingBit(autoresizing::height, !fix); }
    // Keeps the distances to the parent's edges and stretches with it.
    void applyAllMasks() {
        fixLeftEdge(true);
        fixTopEdge(true);
        fixBottomEdge(true);
        fixRightEdge(true);
        fixWidth(false);
        fixHeight(false);
    }
    // Keeps the size and floats.
    void removeAllMasks() {
        fixLeftEdge(false);
        fixTopEdge(false);
        fixBottomEdge(false);
        fixRightEdge(false);
        fixWidth(true);
        fixHeight(true);
    }
};

// `frame` (y-up, in the parent) after the parent went from `oldSize` to `newSize`.
QRectF autoresizedFrame(const QRectF& frame, QSizeF oldSize, QSizeF newSize, AutoresizingMask mask);

// Applies a widget's mask whenever its parent resizes, for as long as both exist.
class Autoresizer : public QObject {
    Q_OBJECT

public:
    Autoresizer(QWidget* view, AutoresizingMask mask);
    AutoresizingMask mask() const { return mask_; }
    void setMask(AutoresizingMask mask) { mask_ = mask; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> view_;
    AutoresizingMask mask_;
    // Not the event's old size: a hidden parent's resizes arrive as one event without it.
    QSize parentSize_;
};
