#pragma once

// ViewHeightConstraintsHeightFlexible: lets the vertical gaps of a container give way when its
// window is taller than the screen can show, and puts them back exactly.
//
// - A container's vertical gaps are those of its vertical box layout (QVBoxLayout, or a QBoxLayout
//   running up or down): the top and bottom margins, the layout's spacing, and its fixed spacer
//   items (addSpacing). They are read once, when the container is registered; a container without
//   such a layout has none and never changes.
// - Flexible, each gap of h pixels becomes an item that prefers h and may shrink to h / 2 (it never
//   grows); two neighbouring items that only stretchable space separated (they are not related by a
//   fixed gap) are kept at least kAntiOverlapGap apart.
// - Restoring takes those items out again and puts back the margins, the spacing and the very
//   spacer items, with their stretch factors, as they were.
// - Main thread only.

#include <QLayoutItem>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QSpacerItem;

inline constexpr int kAntiOverlapGap = 5;

struct VerticalGap {
    enum class Kind { topMargin, spacing, spacer, bottomMargin };
    Kind kind = Kind::spacer;
    int value = 0;
    const QSpacerItem* spacer = nullptr;  // the layout's item, for a spacer

    bool operator==(const VerticalGap&) const = default;
};

// The container's vertical gaps, in this order: top margin, spacing, spacers from the top down,
// bottom margin; gaps of 0 are left out.
std::vector<VerticalGap> collectVerticalConstraints(const QWidget* container);

// A gap that prefers `preferred` pixels and gives way down to `minimum`.
class FlexibleGapItem : public QLayoutItem {
public:
    FlexibleGapItem(int preferred, int minimum) : preferred_(preferred), minimum_(minimum) {}

    QSize sizeHint() const override { return {0, preferred_}; }
    QSize minimumSize() const override { return {0, minimum_}; }
    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, preferred_}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Spacing never gathers around a gap, as around the layout's own spacers.
    bool isEmpty() const override { return true; }
    void setGeometry(const QRect& rect) override { geometry_ = rect; }
    QRect geometry() const override { return geometry_; }

private:
    int preferred_;
    int minimum_;
    QRect geometry_;
};

class ViewHeightConstraintsHeightFlexible {
public:
    explicit ViewHeightConstraintsHeightFlexible(QWidget* view);
    ~ViewHeightConstraintsHeightFlexible();
    ViewHeightConstraintsHeightFlexible(const ViewHeightConstraintsHeightFlexible&) = delete;
    ViewHeightConstraintsHeightFlexible& operator=(const ViewHeightConstraintsHeightFlexible&) = delete;

    QWidget* view() const { return view_; }
    const std::vector<VerticalGap>& originalConstraints() const { return originalConstraints_; }
    const std::vector<FlexibleGapItem*>& flexibleConstraints() const { return flexibleConstraints_; }
    const std::vector<FlexibleGapItem*>& antiOverlapConstraints() const { return antiOverlapConstraints_; }
    bool isFlexible() const { return isFlexible_; }

    // Nothing when already flexible or when the container had no gaps.
    void makeFlexible();
    // Nothing unless flexible.
    void restore();

private:
    struct SavedItem {
        QLayoutItem* item;
        int stretch;
    };

    QBoxLayout* layout() const;

    QPointer<QWidget> view_;
    std::vector<VerticalGap> originalConstraints_;
    std::vector<FlexibleGapItem*> flexibleConstraints_;
    std::vector<FlexibleGapItem*> antiOverlapConstraints_;
    bool isFlexible_ = false;
    // While flexible: the layout as it was, and the spacers taken out of it (ours until restored).
    std::vector<SavedItem> savedItems_;
    std::vector<QLayoutItem*> takenSpacers_;
    QMargins savedMargins_;
    int savedSpacing_ = 0;
};
