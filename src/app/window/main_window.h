#pragma once

// The main window: the sidebar's locations at the left, the right panel with the diagram and the
// lists at the right, and the main window controller that drives both and owns the scan model.
//
// - The controller is set up (model, volumes, observers) when the window is made; scans start
//   only when asked (the launch, the sidebar, the overview's scan button).
// - It is the application's custom window: its root view is the rounded body, which holds the
//   menu's band at the top and the content container under it. The sidebar (its width its own,
//   204 or 96) and the right panel lie side by side in the content container, over which the
//   collection's remove list slides as a sheet.
// - Qt tells neither the start nor the end of a live resize, and a switch to or from full screen
//   only once it is made: the first resize of the shown window (or the switch) starts one for the
//   controller, and kFrameSettled without a further resize ends it.
// - Main thread only.

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "app/menu/main_menu_bar.h"
#include "app/window/app_main_window.h"
#include "sidebar/extra_tools_view_controller.h"
#include "sidebar/panel/volumes_sidebar_panel.h"

class CorvaneAdvertisementVC;
class ExtraToolsPanelPresenter;
class QHBoxLayout;
class ForceRestartController;
class MainContentContainer;
class VolumesTableController;
class RQTreeController;
class RightPanelPresenter;
class TWalkerFileSystem;

class MainWindow : public AppMainWindow {
    Q_OBJECT
public:
    struct Options {
        // The home folder of the sidebar's favourites; the user's when empty.
        std::string homeFolder;
        // Tests: the file calls of the model's walks.
        std::shared_ptr<TWalkerFileSystem> walkerFileSystem;
        // The tools panel at the foot of the sidebar; none leaves its place empty.
        ExtraToolsViewControllerFactory extraToolsFactory = {};
    };

    explicit MainWindow(QWidget* parent = nullptr);
    MainWindow(Options options, QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int kFrameSettled = 300;  // ms

    RQTreeController& treeController() const { return *treeController_; }
    RightPanelPresenter& rightPanel() const { return *rightPanel_; }
    VolumesTableController& sidebar() const { return *sidebar_; }
    ForceRestartController& forceRestartController() const { return *forceRestart_; }
    const std::string& homeFolder() const { return homeFolder_; }
    VolumesSidebarPanel* sidebarView() const { return sidebarView_; }
    MainContentContainer& contentContainer() const { return *contentContainer_; }
    // The page of the maker's other applications, made the first time the tools entry is chosen.
    CorvaneAdvertisementVC* siblingPage() const { return siblingPage_; }

    // Run when the window was closed: the application ends with it.
    std::function<void()> onClosed = [] { endApplication(); };

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class FrameChange { none, liveResize, enterFullScreen, exitFullScreen };
    void beginFrameChange(FrameChange change);
    void endFrameChange();
    // The sibling page in place of the right panel while the sidebar's tools entry is chosen.
    void showSiblingPage(bool presented);

    class PanelLink;
    class Alerts;
    class Toolbar;
    class HangGuard;
    class CollectionLink;
    class QuickLookLink;

    std::string homeFolder_;
    std::shared_ptr<VolumesTableController> sidebar_;
    QPointer<VolumesSidebarPanel> sidebarView_;
    MainContentContainer* contentContainer_ = nullptr;
    QHBoxLayout* contentRow_ = nullptr;
    CorvaneAdvertisementVC* siblingPage_ = nullptr;
    std::unique_ptr<RightPanelPresenter> rightPanel_;
    std::unique_ptr<PanelLink> panelLink_;
    std::unique_ptr<CollectionLink> collectionLink_;
    std::unique_ptr<Alerts> alerts_;
    std::unique_ptr<HangGuard> hangGuard_;
    std::unique_ptr<ForceRestartController> forceRestart_;
    // The help-desk and contact-us buttons in the title band, for the whole run.
    std::unique_ptr<ExtraToolsPanelPresenter> extraToolPanel_;
    std::unique_ptr<Toolbar> toolbar_;
    std::shared_ptr<QuickLookLink> quickLookLink_;
    std::shared_ptr<RQTreeController> treeController_;
    FrameChange frameChange_ = FrameChange::none;
    QTimer frameSettled_;
};
