#pragma once

// Thin views that the user drags to resize a neighbouring panel: the column separator at the
// right edge of a list column (dragging right widens the column) and the split separator at the
// left edge of a split layout's right-hand panel (dragging left widens the panel).
//
// - Each drives the constant of one width constraint that its owner applies: every change is
//   sent as `constantChanged`, and `constraint()` holds the value.
// - Both draw a line at their right edge (0.5 points on a display of more than one device pixel
//   per point, else 1) in the footer stroke colour, show the left-right resize cursor while
//   resizing is on, and tell the listener when a drag starts and, on every mouse-up, that it
//   ended.
// - The column keeps at least minWidth (257): w0 plus the pointer's movement, never less.
// - The panel keeps at least 300 points as the constraint describes it, and a mouse-down first
//   corrects a constraint that is more than a point away from where the separator really is.
// - Main thread only.

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "VXCocoaPackage/plumbing/pin_layout.h"

class ColumnResizeSeparatorListener {
public:
    virtual ~ColumnResizeSeparatorListener() = default;
    virtual void separatorDidStartResize() = 0;
    virtual void separatorDidEndResize() = 0;
};

// What the two separators share: the constraint, the listener, the cursor and the line.
class ResizeSeparatorBase : public QWidget {
    Q_OBJECT

public:
    explicit ResizeSeparatorBase(QWidget* parent = nullptr);

    bool enableResize() const { return enableResize_; }
    void setEnableResize(bool enable);
    std::shared_ptr<ColumnResizeSeparatorListener> listener() const { return listener_.lock(); }
    void setListener(const std::shared_ptr<ColumnResizeSeparatorListener>& listener) { listener_ = listener; }
    const std::optional<LayoutConstraint>& constraint() const { return constraint_; }
    void setConstraint(std::optional<LayoutConstraint> constraint) { constraint_ = std::move(constraint); }
    double separatorWidth() const { return separatorWidth_; }
    void setSeparatorWidth(double width);
    // The line's width for the screen the view is on (or the primary one).
    void updateSeparatorWidth();
    bool isDragging() const { return startPoint_.has_value(); }

signals:
    void constantChanged(double constant);

protected:
    // Where the pointer is, in the window's coordinates.
    static QPointF windowPoint(const QWidget* view, const QMouseEvent* event);
    void setConstant(double constant);
    // Tells the listener and remembers where the pointer and the constant started (a constraint is set).
    void beginDrag(const QMouseEvent* event);
    void drawLine();
    void updateTrackingAreas();
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    std::optional<QPointF> startPoint_;
    std::optional<double> initialWidth_;
    std::optional<LayoutConstraint> constraint_;

private:
    bool enableResize_ = true;
    std::weak_ptr<ColumnResizeSeparatorListener> listener_;
    double separatorWidth_ = 0.5;
};

class ColumnResizeSeparator : public ResizeSeparatorBase {
    Q_OBJECT

public:
    explicit ColumnResizeSeparator(QWidget* parent = nullptr);

    bool drawSepararator() const { return drawSepararator_; }
    void setDrawSepararator(bool draw);
    double minWidth() const { return minWidth_; }
    void setMinWidth(double width) { minWidth_ = width; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool drawSepararator_ = true;
    double minWidth_;
};

// A column whose width the separator drives: the view starts at `width` (also the separator's
// minimum) and follows every change of the constraint's constant.
void followColumnWidth(ColumnResizeSeparator& separator, QWidget& view, double width);

class SplitViewResizeSeparator : public ResizeSeparatorBase {
    Q_OBJECT

public:
    explicit SplitViewResizeSeparator(QWidget* parent = nullptr);

    double minWidth() const { return minWidth_; }
    const std::optional<double>& minPossibleConstantValue() const { return minPossibleConstantValue_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<double> minPossibleConstantValue_;
    const double minWidth_;
};
