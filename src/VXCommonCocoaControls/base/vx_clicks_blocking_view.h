#pragma once

// A view that swallows left-button presses and releases over its whole frame, except while the
// pointer lies in `ignoreArea`: those pass on to the widgets below it in the parent chain.
//
// - Each press and release is judged by where the pointer is when it is handled (QCursor::pos(),
//   global coordinates), not by the position stored in the event, so a press inside the area
//   and a release outside it pass and are swallowed.
// - The area is half-open: its minimum x and y lie inside, its maximum x and y outside. The
//   empty area (the initial one) lets nothing through.
// - A double click's second press is a press. Other buttons, moves, the wheel and keys are not
//   touched.

#include <QRectF>
#include <QWidget>

class VXClicksBlockingView : public QWidget {
    Q_OBJECT
public:
    explicit VXClicksBlockingView(QWidget* parent = nullptr);

    // Global (screen) coordinates, as the callers measure them.
    QRectF ignoreArea() const { return ignoreArea_; }
    void setIgnoreArea(const QRectF& area) { ignoreArea_ = area; }

    // Whether a press or release at the global point passes on.
    bool passesClickAt(const QPointF& global) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void judge(QMouseEvent* event);
    QRectF ignoreArea_;
};
