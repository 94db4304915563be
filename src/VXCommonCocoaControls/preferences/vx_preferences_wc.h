#pragma once

// VXPreferencesWC: the package's ready-made preferences window. An application hands it a toolbar
// whose items carry the tab contents, a configurator, and shows its window.
//
// - The constructor builds the window and its views (as the interface file would) and runs the
//   window-loaded step at once.
// - The toolbar is set once; a second one is refused with a warning on the standard output, as
//   is selecting a tab before there is a toolbar or out of range. No error reaches the user.
// - While the window is active a local key monitor takes Ctrl with a main-row digit (Ctrl+1 … 9,
//   0 for the tenth) when there is such a tab; every other key passes on. Becoming active again
//   refreshes a tab given as a view controller (updateData).
// - Main thread only; the window lives as long as the controller.

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/plumbing/local_event_monitor.h"
#include "VXCommonCocoaControls/preferences/vx_preferences_main_view.h"
#include "VXCommonCocoaControls/preferences/vx_preferences_windows.h"

class VXPreferencesWC : public QObject {
    Q_OBJECT

public:
    struct Configurator {
        QWidget* backgroundView = nullptr;
        VXPreferencesMainView::Configurator preferencesMainViewUIConfigurator;
        std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> toolbarItemStateConfigurator;
        std::optional<double> toolbarHorizontalPadding;
    };

    VXPreferencesWC();
    ~VXPreferencesWC() override;

    VXPreferencesWindow* window() const { return window_.get(); }
    VXPreferencesMainView* mainView() const { return mainView_; }
    QWidget* backgroundViewContainer() const { return backgroundViewContainer_; }
    QWidget* backgroundView() const { return backgroundView_; }
    double toolbarHorizontalPadding() const { return toolbarHorizontalPadding_; }
    bool hasKeyDownMonitor() const { return keyDownMonitor_.has_value(); }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void applyConfigurator();

    void setToolBarController(std::shared_ptr<SignedIconsToolBarViewController> toolBar);
    const std::shared_ptr<SignedIconsToolBarViewController>& appProvidedToolBarController() const {
        return appProvidedToolBarController_;
    }
    void selectTab(int index);
    PreferencesViewProtocol* selectedTabViewController() const;

    void setOnWillCloseAction(std::function<void()> action) { onWillCloseAction_ = std::move(action); }
    // The main view's; dropped while there is no main view.
    std::function<void(int)> onTabSelectionChanged() const;
    void setOnTabSelectionChanged(std::function<void(int)> action);

    // The window's events.
    void windowDidLoad();
    void windowDidBecomeKey();
    void windowDidResignKey();
    void windowWillClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildViews();
    void installKeyDownMonitor();
    void removeKeyDownMonitor();
    EventFate keyDown(const LocalEvent& event);

    std::optional<Configurator> configurator_;
    std::unique_ptr<VXPreferencesWindow> window_;
    QPointer<QWidget> backgroundViewContainer_;
    QPointer<VXPreferencesMainView> mainView_;
    QPointer<QWidget> toolbarPaddingView_;
    double toolbarHorizontalPadding_ = 0;
    QPointer<QWidget> backgroundView_;
    std::shared_ptr<SignedIconsToolBarViewController> appProvidedToolBarController_;
    std::function<void()> onWillCloseAction_;
    std::optional<LocalEventMonitorToken> keyDownMonitor_;
};
