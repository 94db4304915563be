#pragma once

// SegmentedContainerView: the row that holds a segmented control's segments side by side (the
// stack view elsewhere), and what accessibility sees of it: a page-tab list whose children are
// its segment views only, in order, whatever else is arranged in it.
//
// - Arranged views fill its height; widths come from stackItemWidths over their natural widths
//   (a segment's, else the view's size hint) and minimums (a segment's minimum width, else 0),
//   placed left to right `spacing` apart. A negative spacing overlaps neighbours.
// - With equal widths every view is as wide as the first. Main thread only.

#include <QPointer>
#include <QWidget>

#include <vector>

class VXSegmentView;

// Widths for views of `naturals` (with `minimums`) sharing `available`: room to spare is shared
// evenly; missing room is taken evenly from the views above their minimum, none going below it.
// With `equal`, one width for all: the available share, at least the largest minimum.
std::vector<double> stackItemWidths(const std::vector<double>& naturals, const std::vector<double>& minimums,
                                    double available, bool equal);

class SegmentedContainerView : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedContainerView(QWidget* parent = nullptr);

    std::vector<QWidget*> arrangedSubviews() const;
    void addArrangedSubview(QWidget* view);
    // Takes the view out of the row; it stays a child until its owner removes it.
    void removeArrangedSubview(QWidget* view);
    // The arranged views that are segment views, in order.
    std::vector<VXSegmentView*> segmentViews() const;
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    bool equalWidths() const { return equalWidths_; }
    void setEqualWidths(bool equal);
    void layoutArranged();
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<double> naturalWidths() const;

    std::vector<QPointer<QWidget>> arranged_;
    double spacing_ = 0;
    bool equalWidths_ = false;
};
