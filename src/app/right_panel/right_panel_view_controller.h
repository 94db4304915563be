#pragma once

// The right panel's frame: the backdrop, a main container for the content view of a location,
// a bottom bar container for the collection panel, and the decorative overview background that
// only the dark appearance shows. The content view also counts the overview background among
// its overview views, so it shows it again whenever it switches to an overview; the appearance
// rule here runs only at creation and at each change of appearance.
//
// Main thread only.

#include <QPointer>

#include <memory>

#include "foundation/owned_view.h"

class ControllerRootView;
class DiagramBackgroundView;
class QWidget;
class RightPanelBackgroundView;

class RightPanelViewController {
public:
    RightPanelViewController();
    ~RightPanelViewController();
    RightPanelViewController(const RightPanelViewController&) = delete;
    RightPanelViewController& operator=(const RightPanelViewController&) = delete;

    // Owned by the controller until a container takes it.
    QWidget* view() const;
    DiagramBackgroundView* overViewBackgroundView() const { return overViewBackgroundView_; }
    QWidget* bottomBarContainer() const { return bottomBarContainer_; }
    QWidget* mainContainer() const { return mainContainer_; }
    RightPanelBackgroundView* backdrop() const { return backdrop_; }

    // Shown only in the dark appearance.
    void onAppearanceChanged();
    // Places the pieces; the bottom bar is as high as the view it holds (none: no bar).
    void layoutViews();

private:
    class AppearanceListener;

    OwnedView<ControllerRootView> view_;
    RightPanelBackgroundView* backdrop_;
    DiagramBackgroundView* overViewBackgroundView_;
    QWidget* mainContainer_;
    QWidget* bottomBarContainer_;
    std::shared_ptr<AppearanceListener> appearanceListener_;
};
