#pragma once

// VXPreferencesMainView: the shell's content: a title, a captioned-icon toolbar that selects the
// tab, and a container that shows the selected tab's content.
//
// - The view is the toolbar's delegate. On a selection it sends the tab's content
//   loadDefaultInformation the first time the index is opened and updateData every later time,
//   before the content is shown, then runs onTabSelectionChanged.
// - Content is the item's tab view controller's view, else its tab view, else an empty view of
//   the container's own. The items keep owning their contents: taking content out of the
//   container only unparents it, and the view hands it back when it goes.
// - Main thread only.

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "foundation/text/attributed_string_generator.h"

#include "VXCocoaPackage/buttons/kit_button.h"

// A tab given as a view controller: the shell shows its view.
class VXPreferencesTabViewController : public PreferencesViewProtocol {
public:
    virtual QWidget* view() = 0;
};

class VXPreferencesMainView : public NSViewWindowDraggable {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VXPreferencesMainView)

public:
    struct Configurator {
        std::shared_ptr<const AttributedStringGenerator> windowTitleStyle;
        std::optional<double> expectedWidth;
    };
    // A width of the layout; the view is at least as wide as its constant.
    struct WidthConstraint {
        double constant = 0;
    };

    explicit VXPreferencesMainView(QWidget* parent = nullptr);
    ~VXPreferencesMainView() override;

    const std::function<void(int)>& onTabSelectionChanged() const { return onTabSelectionChanged_; }
    void setOnTabSelectionChanged(std::function<void(int)> action) { onTabSelectionChanged_ = std::move(action); }
    const WidthConstraint& widthConstraintOptional() const { return widthConstraintOptional_; }
    const WidthConstraint& widthConstraintGreaterThan() const { return widthConstraintGreaterThan_; }
    QWidget* toolBarContainerView() const { return toolBarContainerView_; }
    QWidget* tabContainerView() const { return tabContainerView_; }
    AttributedLabel* windowTitle() const { return windowTitle_; }
    KitButton* hiddenCloseButton() const { return hiddenCloseButton_; }
    KitButton* hiddenTabSwitchButton() const { return hiddenTabSwitchButton_; }

    SignedIconsToolBarViewController* toolBar() const { return toolBar_; }
    // Installs the toolbar (the caller keeps owning it); the previous one's view leaves.
    void setToolBar(SignedIconsToolBarViewController* toolBar);
    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void applyConfigurator();
    const std::set<int>& openedTabs() const { return openedTabs_; }

    void toolBarDidSelectItem(std::optional<int> index);
    void showTabContent(QWidget* view);
    void onPressCloseButton();
    void onCmdWKeyPressed();

private:
    void awakeFromNib();
    void removeTabContents();

    std::function<void(int)> onTabSelectionChanged_;
    WidthConstraint widthConstraintOptional_;
    WidthConstraint widthConstraintGreaterThan_;
    QPointer<QWidget> toolBarContainerView_;
    QPointer<QWidget> tabContainerView_;
    QPointer<AttributedLabel> windowTitle_;
    QPointer<KitButton> hiddenCloseButton_;
    QPointer<KitButton> hiddenTabSwitchButton_;
    QPointer<SignedIconsToolBarViewController> toolBar_;
    std::optional<Configurator> configurator_;
    std::set<int> openedTabs_;
    std::shared_ptr<SignedIconsToolBarDelegate> toolBarDelegate_;
};
