#pragma once

// Pins: a child's edges and sizes set by offsets from its container, in place of a constraint
// engine.
//
// - A constraint is a record: item.attribute = multiplier × toItem.toAttribute + constant, or
//   item.attribute = constant for a fixed one (no second item). Edges count as Qt does, y down:
//   top 8 lies 8 below the container's top, bottom −8 lies 8 above its bottom, so insets keep
//   their signs (right and bottom negative for a child inside).
// - Activating constraints hands each to the PinLayout of the container of its two items (made
//   when the container has no layout). Only constraints between a child and its container, and
//   fixed widths and heights, can be applied: any other is refused with a warning, as is a
//   container that already has another kind of layout.
// - PinLayout places each child from the edges and sizes pinned on it; what is not pinned keeps
//   the child's current geometry. Leading and trailing are left and right (no right-to-left).
// - Main thread only.

#include <QLayout>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "VXCocoaPackage/views/drawing_extension.h"

class QWidget;

enum class LayoutAttribute { left = 1, right = 2, top = 3, bottom = 4, leading = 5, trailing = 6, width = 7, height = 8 };

struct LayoutConstraint {
    QWidget* item = nullptr;
    LayoutAttribute attribute = LayoutAttribute::left;
    QWidget* toItem = nullptr;                    // none for a fixed constraint
    std::optional<LayoutAttribute> toAttribute;   // none for a fixed constraint
    double multiplier = 1;
    double constant = 0;

    bool operator==(const LayoutConstraint&) const = default;
};

// item.attribute = 1 × other.attribute + constant.
LayoutConstraint equalConstraint(QWidget* item, LayoutAttribute attribute, QWidget* other, double constant = 0);
// item.attribute = constant (multiplier 0, no second item).
LayoutConstraint fixedConstraint(QWidget* item, LayoutAttribute attribute, double constant);

// Activates all of them at once; false when one was refused (the others still apply).
bool activateConstraints(const std::vector<LayoutConstraint>& constraints);

class PinLayout : public QLayout {
    Q_OBJECT

public:
    explicit PinLayout(QWidget* container);
    ~PinLayout() override;

    // The constraints applied, as activated (a child's attribute pinned again replaces the pin).
    const std::vector<LayoutConstraint>& constraints() const { return constraints_; }
    // Takes a constraint between a child of the container and the container, or a fixed width or
    // height of a child; false (and nothing kept) for any other.
    bool apply(const LayoutConstraint& constraint);

    // Where the child goes in a container of `rect`.
    QRect childGeometry(const QWidget* child, const QRect& rect) const;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    QWidget* container() const { return parentWidget(); }
    QList<QLayoutItem*> items_;
    std::vector<LayoutConstraint> constraints_;
};

// Makes `view` fill `container`: frame = the container's bounds at once, then left, top, width
// and height pinned equal.
void addToContainer(QWidget* view, QWidget* container);
// One equal constraint per attribute between `view` and `other`, activated at once.
void pinEqualAttributes(QWidget* view, QWidget* other, std::initializer_list<LayoutAttribute> attributes);
// Adds `subview` to `container` with leading, top, width and height equal to the container's.
void addPinnedSubview(QWidget* container, QWidget* subview);
// Puts `view` in the slot `installed`, behind the container's other children: the view there
// leaves its parent (and so is hidden) and `retire`, when given, gets it; `place` then adds the new
// one to the container. Nothing happens when `view` is already there; none, or no container,
// leaves the slot empty. True when a view went in.
bool replaceSlotView(QPointer<QWidget>& installed, QWidget* view, QWidget* container,
                     const std::function<void(QWidget* view, QWidget* container)>& place,
                     const std::function<void(QWidget* old)>& retire = {});
// A place for replaceSlotView: the container's bounds as they are now, shown.
void placeAtContainerBounds(QWidget* view, QWidget* container);
// A retire for replaceSlotView: the old view is deleted once control returns to the event loop.
void retireLater(QWidget* old);
// Adds `subview` to `container`: its leading, trailing, top and bottom are the container's plus
// left, right, top and bottom as they stand (none: all zero).
void addSubviewWithInsets(QWidget* container, QWidget* subview, std::optional<EdgeInsets> insets = std::nullopt);
