/*
 * Lays out views in a row from left to right, sharing the width by their natural and minimum
 * widths or equally. Adding, removing, resizing and changing a setting all run layoutArranged(),
 * which collects the widths, passes them to stackItemWidths() and sets the geometries. The views
 * are held weakly, so one deleted elsewhere drops out at the next layout.
 */
#include "VXCocoaPackage/search_segments/segmented_container_view.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "VXCocoaPackage/search_segments/segment_accessibility.h"
#include "VXCocoaPackage/search_segments/segment_view.h"

// Both lists must have the same length and order. The result can add up to more than `available`,
// because no view is pushed below its minimum.
std::vector<double> stackItemWidths(const std::vector<double>& naturals, const std::vector<double>& minimums,
                                    double available, bool equal) {
    const std::size_t count = naturals.size();
    if (count == 0) return {};
    if (equal) {
        const double largestMinimum = *std::max_element(minimums.begin(), minimums.end());
        // For three views in 240 each gets 80. If one has a minimum of 100, all get 100 and the
        // row runs over.
        return std::vector<double>(count, std::max(available / double(count), largestMinimum));
    }
    std::vector<double> widths = naturals;
    double missing = std::accumulate(widths.begin(), widths.end(), 0.0) - available;
    if (missing <= 0) {
        // Here `missing` is zero or negative, so subtracting it widens. Naturals 50 and 70 in 150
        // give -30, and the widths become 65 and 85.
        for (double& width : widths) width -= missing / double(count);
        return widths;
    }
    // Each round shares what is missing among the views still above their minimum.
    while (missing > 1e-9) {
        std::size_t shrinkable = 0;
        for (std::size_t i = 0; i < count; ++i) shrinkable += widths[i] > minimums[i] ? 1 : 0;
        if (shrinkable == 0) break;
        const double share = missing / double(shrinkable);
        for (std::size_t i = 0; i < count; ++i) {
            if (widths[i] <= minimums[i]) continue;
            const double taken = std::min(share, widths[i] - minimums[i]);
            widths[i] -= taken;
            missing -= taken;
        }
    }
    return widths;
}

SegmentedContainerView::SegmentedContainerView(QWidget* parent) : QWidget(parent) { installSegmentAccessibility(); }

std::vector<QWidget*> SegmentedContainerView::arrangedSubviews() const {
    std::vector<QWidget*> views;
    for (const auto& view : arranged_) {
        if (view) views.push_back(view);
    }
    return views;
}

void SegmentedContainerView::addArrangedSubview(QWidget* view) {
    if (!view) return;
    view->setParent(this);
    arranged_.emplace_back(view);
    // setParent() hides a widget, so it has to be shown again.
    view->show();
    layoutArranged();
}

void SegmentedContainerView::removeArrangedSubview(QWidget* view) {
    // Entries whose view has been deleted are cleared as well. The removed view keeps its parent
    // and visibility; only its place in the row is given up.
    std::erase_if(arranged_, [view](const QPointer<QWidget>& held) { return !held || held == view; });
    layoutArranged();
}

std::vector<VXSegmentView*> SegmentedContainerView::segmentViews() const {
    std::vector<VXSegmentView*> segments;
    for (QWidget* view : arrangedSubviews()) {
        if (auto* segment = qobject_cast<VXSegmentView*>(view)) segments.push_back(segment);
    }
    return segments;
}

void SegmentedContainerView::setSpacing(double spacing) {
    spacing_ = spacing;
    layoutArranged();
}

void SegmentedContainerView::setEqualWidths(bool equal) {
    equalWidths_ = equal;
    layoutArranged();
}

std::vector<double> SegmentedContainerView::naturalWidths() const {
    std::vector<double> widths;
    for (QWidget* view : arrangedSubviews()) {
        auto* segment = qobject_cast<VXSegmentView*>(view);
        widths.push_back(segment ? segment->naturalWidth() : std::max(0, view->sizeHint().width()));
    }
    return widths;
}

void SegmentedContainerView::layoutArranged() {
    const std::vector<QWidget*> views = arrangedSubviews();
    std::vector<double> minimums;
    for (QWidget* view : views) {
        auto* segment = qobject_cast<VXSegmentView*>(view);
        minimums.push_back(segment ? segment->segment().minWidth.value_or(0.0) : 0.0);
    }
    // The max() keeps the unsigned subtraction from wrapping round when there are no views.
    const double available = width() - spacing_ * double(std::max<std::size_t>(views.size(), 1) - 1);
    const std::vector<double> widths = stackItemWidths(naturalWidths(), minimums, available, equalWidths_);
    // Whole pixels, so that equal widths stay equal.
    const int step = int(std::lround(spacing_));
    int x = 0;
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Three equal views in 252 with spacing 4 share 244, so each is 81 wide, at x 0, 85 and
        // 170. The row ends at 251, and the pixel lost to rounding stays free at the right.
        const int width = int(std::lround(widths[i]));
        views[i]->setGeometry(x, 0, width, height());
        x += width + step;
    }
}

QSize SegmentedContainerView::sizeHint() const {
    const std::vector<QWidget*> views = arrangedSubviews();
    const std::vector<double> widths = naturalWidths();
    double width = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (!views.empty()) width += spacing_ * double(views.size() - 1);
    int height = 0;
    for (QWidget* view : views) height = std::max(height, view->sizeHint().height());
    // Rounded up so that the hint is never smaller than the sum of the natural widths and gaps.
    return QSize(int(std::ceil(width)), height);
}

void SegmentedContainerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutArranged();
}
