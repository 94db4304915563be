#pragma once

// ExtraToolsPanelPresenter: makes the extra-tools panel and gives its buttons their actions:
// help desk opens the window of the maker's other tools, contact us the support dialog.
//
// - The actions hold the presenter weakly: once it is gone the buttons do nothing, even while the
//   panel stays in the container it was added to (the container owns it from then).
// - The main window adds the panel once into its support-buttons container and keeps the
//   presenter for the whole run. Main thread only.

#include <QPointer>

#include <functional>
#include <memory>

#include "foundation/owned_view.h"
#include "promotion/views/extra_tools_panel_view_controller.h"

class ExtraToolsPanelPresenter {
public:
    struct Actions {
        std::function<void()> contactUs;  // empty: the shared support dialog
        std::function<void()> helpDesk;   // empty: the shared tools window
    };

    ExtraToolsPanelPresenter();
    explicit ExtraToolsPanelPresenter(Actions actions);
    ~ExtraToolsPanelPresenter();
    ExtraToolsPanelPresenter(const ExtraToolsPanelPresenter&) = delete;
    ExtraToolsPanelPresenter& operator=(const ExtraToolsPanelPresenter&) = delete;

    ExtraToolsPanelViewController* vc() const { return vc_; }
    QWidget* view() const { return vc_; }
    // Pins the panel's left and top edges, width and height to the container's.
    void addTo(QWidget* container);

private:
    std::shared_ptr<const Actions> alive_;
    OwnedView<ExtraToolsPanelViewController, ViewRelease::unlessPlaced> vc_;  // last, so it goes first; a panel never added to a container is the presenter's own
};
