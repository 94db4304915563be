#pragma once

// The main window: the sidebar's locations at the left, the right panel with the diagram and the
// lists at the right, and the main window controller that drives both and owns the scan model.
//
// - The controller is set up (model, volumes, observers) when the window is made; scans start
//   only when asked (the launch, the sidebar, the overview's scan button).
// - The sidebar is the placeholder table for now; the right panel is the real presenter.
// - Main thread only.

#include <QMainWindow>

#include <memory>
#include <string>

class PlainVolumesTable;
class RQTreeController;
class RightPanelPresenter;
class TWalkerFileSystem;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Options {
        // The home folder of the sidebar's favourites; the user's when empty.
        std::string homeFolder;
        // Tests: the file calls of the model's walks.
        std::shared_ptr<TWalkerFileSystem> walkerFileSystem;
    };

    explicit MainWindow(QWidget* parent = nullptr);
    MainWindow(Options options, QWidget* parent = nullptr);
    ~MainWindow() override;

    RQTreeController& treeController() const { return *treeController_; }
    RightPanelPresenter& rightPanel() const { return *rightPanel_; }
    PlainVolumesTable& sidebar() const { return *sidebar_; }

private:
    class PanelLink;
    class Alerts;
    class HangGuard;

    std::shared_ptr<PlainVolumesTable> sidebar_;
    std::unique_ptr<RightPanelPresenter> rightPanel_;
    std::unique_ptr<PanelLink> panelLink_;
    std::unique_ptr<Alerts> alerts_;
    std::unique_ptr<HangGuard> hangGuard_;
    std::shared_ptr<RQTreeController> treeController_;
};
