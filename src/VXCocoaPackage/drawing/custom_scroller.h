#pragma once

// Thin scrollers of the lists and panels: 4 points across, a rounded knob (radius 2) and, for
// ListCustomScroller, a rounded slot behind it. The desktop has no overlay scrollers, so they
// take their 4 points beside the content.
//
// - The knob and slot rectangles follow the design's formulas in y-up coordinates, centring term
//   (x + w) * 0.5 exactly as given; a rectangle is vertical only when it is taller than wide, so
//   a square knob is drawn as a horizontal one.
// - The scroll bar's arrows are removed so that the style's knob, which takes the presses, is
//   the one painted.

#include <QRectF>
#include <QScrollBar>

QRectF customScrollerKnobRect(const QRectF& knob);
QRectF listScrollerKnobRect(const QRectF& knob);
QRectF listScrollerSlotRect(const QRectF& slot);

class CustomScroller : public QScrollBar {
    Q_OBJECT

public:
    static constexpr int kScrollerWidth = 4;

    explicit CustomScroller(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The knob's and the track's rectangles in y-up coordinates.
    QRectF knobRect() const;
    QRectF slotRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    virtual QRectF knobShape(const QRectF& knob) const { return customScrollerKnobRect(knob); }
    // None: no slot.
    virtual QRectF slotShape(const QRectF&) const { return {}; }
};

class ListCustomScroller : public CustomScroller {
    Q_OBJECT

public:
    explicit ListCustomScroller(Qt::Orientation orientation, QWidget* parent = nullptr)
        : CustomScroller(orientation, parent) {}

protected:
    QRectF knobShape(const QRectF& knob) const override { return listScrollerKnobRect(knob); }
    QRectF slotShape(const QRectF& slot) const override { return listScrollerSlotRect(slot); }
};
