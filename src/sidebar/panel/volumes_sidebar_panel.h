#pragma once

// The sidebar at the left of the main window: it shows the rows of a VolumesTableController and
// hands it the user's clicks, keys and menu choices. From the top: the left menu's two buttons
// on their panels, the table of locations in its scroll view with the choose-folder button right
// under the last row, and the tools panel's container at the bottom, all over the rounded panel
// background with its shadow.
//
// - Its width is the controller's (204 or 96), set as the widget's fixed width. A move of the
//   width draws through an animation but arrives by the main queue's clock (asyncAfter of
//   0.15 s), so tests run it by hand.
// - Cells come from the table's reuse pool: a cell a row lets go of goes back into it.
// - The table's own announcement of a selection the controller made is not reported back.
// - A right click on a location's row selects it at once, before its menu is validated, and the
//   menu's items act on that location.
// - The panel attaches itself as the controller's surface and detaches when it goes; the
//   controller must outlive it.
// - Main thread only.

#include <QPointer>
#include <QStandardItemModel>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"
#include "sidebar/volumes_table_controller.h"
#include "widgets/views/reuse_pool.h"

class ChooseOtherFolderButton;
class LeftMenuBackgroundView;
class PanelBackgroudView;
class QAction;
class QMenu;
class QVariantAnimation;
class ShowHideDiagramBtn;
class SwitchLeftMenuWidthState;
class VolumesScrollView;
class VolumesTableView;

class VolumesSidebarPanel : public QWidget, public VolumesTableSurface {
    Q_OBJECT

public:
    static constexpr int kButtonsTop = 12;
    static constexpr int kButtonPanel = 40;
    static constexpr int kButtonInset = 6;
    static constexpr int kButtonGap = 4;
    static constexpr int kTableTop = kButtonsTop + kButtonPanel + 12;
    static constexpr int kChooseButtonHeight = 36;
    static constexpr int kChooseButtonInset = 8;
    static constexpr double kShadowBlur = 4;

    explicit VolumesSidebarPanel(VolumesTableController& controller, QWidget* parent = nullptr,
                                 MainQueue& queue = MainQueue::shared(), ExtraToolsViewControllerFactory extraTools = {});
    ~VolumesSidebarPanel() override;

    VolumesTableController& controller() const { return controller_; }
    VolumesTableView* disksTableList() const { return disksTableList_; }
    VolumesScrollView* dtlScrollView() const { return dtlScrollView_; }
    ChooseOtherFolderButton* chooseOtherFolderBtn() const { return chooseOtherFolderBtn_; }
    SwitchLeftMenuWidthState* changeMenuSizeBtn() const { return changeMenuSizeBtn_; }
    ShowHideDiagramBtn* showHideDiagramBtn() const { return showHideDiagramBtn_; }
    PanelBackgroudView* panelBackground() const { return panelBackground_; }
    QWidget* extraToolsContainer() const { return extraToolsContainer_; }
    QMenu* menu() const { return menu_; }
    QAction* menuItem(VolumesMenuItem item) const { return menuItems_[static_cast<std::size_t>(item)]; }
    ReusePool& reusePool() { return reusePool_; }
    // The cell of a row, none for a row the table does not have.
    QWidget* cellAt(int row) const;

    // ---- VolumesTableSurface ----
    void reloadRows() override;
    void reloadRow(int row) override;
    void showSelectedRow(int row) override;
    void scrollRowToVisible(int row) override;
    bool isTableFirstResponder() const override;
    void makeTableFirstResponder() override;
    void setChooseButtonTop(double top) override;
    void setMenuWidth(double width, bool animated, std::function<void()> completion) override;
    void embedExtraTools(QWidget* view) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Link;
    class RowDelegate;

    void buildMenu();
    void validateMenu();
    void layOut();
    QWidget* makeCell(int row);

    VolumesTableController& controller_;
    MainQueue& queue_;
    std::shared_ptr<Link> link_;
    ReusePool reusePool_;
    QStandardItemModel model_;
    PanelBackgroudView* panelBackground_;
    LeftMenuBackgroundView* widthPanel_;
    LeftMenuBackgroundView* diagramPanel_;
    SwitchLeftMenuWidthState* changeMenuSizeBtn_;
    ShowHideDiagramBtn* showHideDiagramBtn_;
    VolumesScrollView* dtlScrollView_;
    QWidget* document_;
    VolumesTableView* disksTableList_;
    ChooseOtherFolderButton* chooseOtherFolderBtn_;
    QWidget* extraToolsContainer_;
    QPointer<QWidget> extraToolsView_;
    QMenu* menu_;
    std::array<QAction*, 6> menuItems_{};
    // The location the context menu was opened over (none: over no row); its items act on it.
    std::optional<std::weak_ptr<TopLevelItem>> menuLocation_;
    QPointer<QVariantAnimation> widthAnimation_;
    double chooseButtonTop_ = 0;
    bool mirroring_ = false;
    // What a late width arrival checks: the panel still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
