#pragma once

// What the right panel asks of the collection panel: its view for the bottom bar, the main-menu
// commands it answers, and its connection with the lists and the diagram. The lists' proxy and
// the diagram controller lie above this folder and are passed as handles it does not open here.
//
// PlaceholderCollectionController stands in until the panel is built: no view, no command.
// Main thread only.

#include "collection/main_menu_delegate.h"

class QWidget;
class ListProxyController;
class RadialController;

class DoCollectionController : public MainMenuDelegate {
public:
    // The bottom bar's view, none while there is none to show.
    virtual QWidget* view() = 0;
    // Held weakly; the content view of the location owns both.
    virtual void setListProxyController(ListProxyController* proxy) = 0;
    virtual void setRadialController(RadialController* controller) = 0;
};

class PlaceholderCollectionController : public DoCollectionController {
public:
    QWidget* view() override { return nullptr; }
    void setListProxyController(ListProxyController* proxy) override { listProxyController_ = proxy; }
    void setRadialController(RadialController* controller) override { radialController_ = controller; }
    bool canPerformMainMenuAction(MainMenuActionType, QAction*) override { return false; }
    void performMainMenuAction(MainMenuActionType) override {}

    ListProxyController* listProxyController() const { return listProxyController_; }
    RadialController* radialController() const { return radialController_; }

private:
    ListProxyController* listProxyController_ = nullptr;
    RadialController* radialController_ = nullptr;
};
