#pragma once

// PreferencesMainView: the content of the preferences window: a custom title bar with the window
// title and the toolbar of two captioned icons that selects the tab, and the container that shows
// the General pane or the grant-access pane.
//
// - Selecting a tab sets the toolbar's selection; the toolbar tells the view only when it
//   changes, so the tab already shown is not shown (nor told updateData) again.
// - Every time the application becomes active the grant-access pane is rebuilt, whichever tab is
//   shown and also while the window is hidden: the user comes back from granting access.
// - The title bar is kTitleBarHeight high; sheets hang from its lower edge.
// - Main thread only.

#include <QPointer>

#include <memory>
#include <optional>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "access/flows/grant_access_factory.h"
#include "app/preferences/preferences_general_view.h"
#include "app/preferences/preferences_grant_access_view.h"

enum class PreferencesMainViewTab : int { general = 0, grantAccess = 1 };

// 0 and 1 convert; any other integer is none.
std::optional<PreferencesMainViewTab> preferencesMainViewTab(int rawValue);

class PreferencesMainView : public PopupWindowMainView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferencesMainView)

public:
    static constexpr double kTitleBarHeight = 89;

    explicit PreferencesMainView(QWidget* parent = nullptr);
    ~PreferencesMainView() override;

    PreferencesGeneralView* generalView() const { return generalView_.get(); }
    PreferencesGrantAccessView* grantAccessView() const { return grantAccessView_.get(); }
    QWidget* toolBarContainerView() const { return toolBarContainerView_; }
    QWidget* tabContainerView() const { return tabContainerView_; }
    AttributedLabel* windowTitle() const { return windowTitle_; }
    ColoredView* titlebarBackgroundView() const { return titlebarBackgroundView_; }
    double titleBarHeight() const { return kTitleBarHeight; }
    PreferencesMainViewTab selectedTab() const { return selectedTab_; }
    SignedIconsToolBarViewController* toolBar() const { return toolBar_.get(); }
    VXDiskAccessVC* contentVC() const { return contentVC_.get(); }

    virtual void selectTab(PreferencesMainViewTab tab);
    virtual void loadPanesDefaultInformation();
    virtual void didBecomeActive();
    virtual void showTab(int index);
    void onPressCloseButton();

    // The toolbar's selection changed.
    void toolBarDidSelectItem(std::optional<int> index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void awakeFromNib();

    std::unique_ptr<PreferencesGeneralView> generalView_;
    std::unique_ptr<PreferencesGrantAccessView> grantAccessView_;
    QPointer<QWidget> toolBarContainerView_;
    QPointer<QWidget> tabContainerView_;
    QPointer<AttributedLabel> windowTitle_;
    QPointer<ColoredView> titlebarBackgroundView_;
    PreferencesMainViewTab selectedTab_ = PreferencesMainViewTab::general;
    std::unique_ptr<SignedIconsToolBarViewController> toolBar_;
    std::unique_ptr<VXDiskAccessVC> contentVC_;
    std::shared_ptr<SignedIconsToolBarDelegate> toolBarDelegate_;
};
