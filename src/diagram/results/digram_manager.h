#pragma once

// Shows and hides the diagram beside the lists of the results view, inside its container.
//
// - Widths are three hand-written constraints, each a constant and an active flag: the
//   flexible one (the diagram as wide as the container, the container as wide as the layout
//   makes it) alone while the diagram shows, or the two fixed ones (the container's width and
//   the diagram's) while it is hidden or moving. The owner's layout reads them through
//   containerWidth() and places the diagram with layoutDiagram().
// - Hiding slides the container's width to 0 in 0.25 s while the diagram keeps its width, so
//   it is cut, not squeezed. Showing slides it open to the requested width, but never closer
//   than 258 points to the container's parent's width, then hands back to the flexible width.
//   A show without animation ignores the requested width.
// - One transition at a time: a request while one runs, or for the state already reached, is
//   dropped without running its closures. will-change runs once the constraints have their
//   new arrangement (before a hide's slide, after a show's); did-change runs last.
// - Main thread only. The owner keeps the container, the diagram view and the manager together.

#include <QPointer>

#include <functional>
#include <optional>

#include "diagram/results/animation_group.h"

class QWidget;

class DigramManager {
public:
    static constexpr double kDuration = 0.25;
    // What stays outside the container while it opens: the narrowest list.
    static constexpr double kListMinWidth = 258;

    struct WidthConstraint {
        double constant = 100;
        bool active = false;
    };
    using Closure = std::function<void()>;

    // The diagram view becomes the container's child. `relayout` is asked to place the container
    // again after each change of a width; empty runner: runAnimationGroup() on the container.
    DigramManager(QWidget* container, QWidget* diagramView, std::function<void()> relayout,
                  AnimationGroupRunner runner = {});

    bool isDigramVisible() const { return isDigramVisible_; }
    bool isUpdating() const { return isUpdating_; }
    void hideDiagram(bool animated, Closure willChange, Closure didChange);
    void showDiagram(bool animated, Closure willChange, Closure didChange, double requestedWidth);

    // The container's width while the fixed constraint holds it; none: the layout's.
    std::optional<double> containerWidth() const;
    // Places the diagram in the container: leading and top on the container's, as high as it,
    // as wide as it or as the fixed diagram width.
    void layoutDiagram();

    const WidthConstraint& flexibleWidthConstaint() const { return flexibleWidthConstaint_; }
    const WidthConstraint& fixedWidthConstraint() const { return fixedWidthConstraint_; }
    const WidthConstraint& diagramFixWidthConstraint() const { return diagramFixWidthConstraint_; }
    QWidget* container() const { return container_; }

private:
    void setFixedWidth(double width);
    void changed();

    QPointer<QWidget> container_;
    QPointer<QWidget> diagramView_;
    std::function<void()> relayout_;
    AnimationGroupRunner runner_;
    WidthConstraint flexibleWidthConstaint_;
    WidthConstraint fixedWidthConstraint_;
    WidthConstraint diagramFixWidthConstraint_;
    bool isDigramVisible_ = true;
    bool isUpdating_ = false;
    std::shared_ptr<DigramManager*> self_ = std::make_shared<DigramManager*>(this);
};
