#pragma once

// VXSupportDialogScroller: the support dialog's thin rounded scroller. Its style (a proxy of the
// Fusion style, owned by the scroller) paints the track and the knob in the scroller's colours
// and gives the whole length to the knob's travel: no arrows.
//
// - The knob is its rectangle inset across the scroller's length only horizontally, by 3 with
//   corner radius 3 when the knob is at most 12 wide, else by 4 with radius 4 (knobShape()).
// - The track is the given rectangle rounded by 5, filled with the track colour and, when a
//   border colour is set, stroked 0.2 wide in it.
// - Colours resolve while painting, so light and dark follow the appearance. Main thread only.

#include <QRectF>
#include <QScrollBar>

#include <optional>

#include "foundation/color.h"

class VXSupportDialogScroller : public QScrollBar {
    Q_OBJECT

public:
    // The desktop has no overlay scrollers; the answer is kept for hosts that ask.
    static constexpr bool isCompatibleWithOverlayScrollers = true;
    // Points across the scroller.
    static constexpr int kExtent = 12;

    struct KnobShape {
        QRectF rect;
        double radius = 0;
        bool operator==(const KnobShape&) const = default;
    };
    static KnobShape knobShape(const QRectF& knob);

    explicit VXSupportDialogScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

    const Color& knobColor() const { return knobColor_; }
    void setKnobColor(Color color);
    const Color& trackColor() const { return trackColor_; }
    void setTrackColor(Color color);
    const std::optional<Color>& trackBorderColor() const { return trackBorderColor_; }
    void setTrackBorderColor(std::optional<Color> color);

    // The knob's rectangle in the scroller's bounds (Qt coordinates).
    QRectF knobRect() const;

private:
    Color knobColor_ = Color(0.5, 0.5, 0.5, 0.5);
    Color trackColor_ = Color(0, 0, 0, 0);
    std::optional<Color> trackBorderColor_;
};
