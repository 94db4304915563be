#pragma once

// VXExpandableSearchFieldPlate: the expandable search field's background. It fills its frame with
// a colour, optionally rounded, and strokes a border just outside the fill.
//
// - The border lies outside the fill (its inner edge follows the fill's outline), and a widget
//   cannot paint outside its rectangle: the plate's widget is its frame grown by `outset` on every
//   side, which its owner sets to the widest border it will draw. frame() is the filled part.
// - A requested border below 1 is 1 on a screen of scale 1 (the screen of its window, else the
//   primary one); with no screen at all it keeps the requested width.
// - It tracks the pointer as NSHoveredView, with its tracking area renewed whenever it enters a
//   window, so hover is reported only while that window is key.

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>

#include "VXCocoaPackage/plumbing/hovered_view.h"
#include "foundation/color.h"

// The border's line width for a requested `borderWidth` under `screenScale` (none: no screen).
double plateBorderLineWidth(double borderWidth, std::optional<double> screenScale);

// The border of a fill `fill` with `cornerRadius`: the path follows the fill grown by half the
// line width, rounded with the radius grown likewise when that is above 0.
struct PlateBorder {
    double lineWidth = 0;
    QRectF rect;
    double radius = 0;
    bool rounded = false;
};
PlateBorder plateBorder(const QRectF& fill, double cornerRadius, double borderWidth, std::optional<double> screenScale);

class VXExpandableSearchFieldPlate : public NSHoveredView {
    Q_OBJECT

public:
    explicit VXExpandableSearchFieldPlate(QWidget* parent = nullptr);

    const std::optional<Color>& fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> color);
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const std::function<void()>& onMouseDown() const { return onMouseDown_; }
    void setOnMouseDown(std::function<void()> handler) { onMouseDown_ = std::move(handler); }

    double outset() const { return outset_; }
    // The filled frame in the parent's coordinates; the widget covers it grown by the outset
    // (rounded out to whole pixels).
    const QRectF& frame() const { return frame_; }
    void setFrame(const QRectF& frame, double outset);
    // The filled part in the plate's own coordinates.
    QRectF fillRect() const;

protected:
    void viewDidMoveToWindow() override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Color> fillColor_;
    std::optional<Color> borderColor_;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    std::function<void()> onMouseDown_;
    QRectF frame_;
    double outset_ = 0;
};
