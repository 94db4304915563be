#pragma once

// SignedIconsToolBarViewController: a horizontal bar of captioned icons, at most one selected.
//
// - The view (a SignedIconsToolBarView holding the stack of item views in a QHBoxLayout) is built
//   on first use of view() or of the bar's look; spacing, insets and distribution set before are
//   applied then. Item controllers are made when the view is built and on every later write of
//   items; they take their look only from the next write of itemConfigurator, so a host sets the
//   configurator last.
// - Item identifiers are "0", "1", …; a click selects (telling the delegate only when the
//   selection changes) and then reports the click. A disabled item ignores clicks.
// - The stack's margins: left and right from the left inset (the centred stack grows to the same
//   margin on either side), top and bottom from theirs; the right inset is not used. In `fill`
//   the stack is pinned at the leading margin and spans the bar.
// - Once a centred stack has grown to its margins and its captions no longer fit, the items share
//   the width in proportion to their widths; nothing sets that back.
// - Main thread only. The view lives while the controller does, unless a parent destroys it.

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item_view_controller.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_views.h"
#include "foundation/owned_view.h"

class QHBoxLayout;

class SignedIconsToolBarViewController : public QObject, public SignedIconsToolBarItemViewControllerDelegate {
    Q_OBJECT

public:
    enum class StackDistribution { gravityAreas, fillProportionally };
    // A layout constraint: its constant and whether it takes part.
    struct Constraint {
        double constant = 0;
        bool active = true;
    };
    using ItemController = std::shared_ptr<SignedIconsToolBarItemViewController>;

    static std::unique_ptr<SignedIconsToolBarViewController> makeFromNib();
    ~SignedIconsToolBarViewController() override;

    bool isViewLoaded() const { return view_ != nullptr; }
    SignedIconsToolBarView* view();
    QWidget* stackView() const { return stackView_; }
    StackDistribution stackDistribution() const { return stackDistribution_; }
    const Constraint& leadingConstraint() const { return leading_; }
    const Constraint& greaterThanLeadingConstraint() const { return greaterThanLeading_; }
    const Constraint& topConstraint() const { return top_; }
    const Constraint& bottomConstraint() const { return bottom_; }
    // The item controllers in item order, each with its minimum width.
    const std::vector<std::pair<ItemController, double>>& controllers() const { return controllers_; }

    std::weak_ptr<SignedIconsToolBarDelegate> delegate() const { return delegate_; }
    virtual void setDelegate(std::weak_ptr<SignedIconsToolBarDelegate> delegate) { delegate_ = std::move(delegate); }
    std::optional<int> selectedIndex() const { return selectedIndex_; }
    virtual void setSelectedIndex(std::optional<int> index);
    const std::vector<SignedIconsToolBarItem>& items() const { return items_; }
    virtual void setItems(std::vector<SignedIconsToolBarItem> items);
    virtual SignedIconsToolBarItemView* itemView(int index) const;
    virtual void reloadItems();
    const std::shared_ptr<const SignedIconsToolBarItemStateConfigurator>& itemConfigurator() const {
        return itemConfigurator_;
    }
    virtual void setItemConfigurator(std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator);
    double minItemWidth() const { return minItemWidth_; }
    virtual void setMinItemWidth(double width);
    double spacing() const { return spacing_; }
    virtual void setSpacing(double spacing);
    const SignedIconsToolBarInsets& itemsInsets() const { return itemsInsets_; }
    virtual void setItemsInsets(SignedIconsToolBarInsets insets);
    virtual void applyInsets();
    SignedIconsToolBarDistribution distribution() const { return distribution_; }
    virtual void setDistribution(SignedIconsToolBarDistribution distribution);
    virtual void setItemDisabled(int index, bool disabled);
    // Whether Tab reaches the items, as buttons (none does by default: the preferences' tabs).
    void setItemsTakeKeyboardFocus(bool takes);
    const std::optional<Color>& fillColor() const { return fillColor_; }
    virtual void setFillColor(std::optional<Color> color);
    const std::optional<Color>& borderColor() const { return borderColor_; }
    virtual void setBorderColor(std::optional<Color> color);
    double borderWidth() const { return borderWidth_; }
    virtual void setBorderWidth(double width);
    double cornerRadius() const { return cornerRadius_; }
    virtual void setCornerRadius(double radius);

    // The overflow rule; runs after every layout of the bar.
    virtual void viewDidLayout();
    // Publishes the item views as the bar's accessibility children.
    virtual void viewDidAppear();

    void itemSelected(SignedIconsToolBarItemViewController& item) override;
    void itemClicked(SignedIconsToolBarItemViewController& item) override;

protected:
    SignedIconsToolBarViewController() = default;
    virtual void viewDidLoad();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStackLayout();
    void applyStackDistribution();

    QPointer<QWidget> stackView_;
    QHBoxLayout* barLayout_ = nullptr;
    QHBoxLayout* stackLayout_ = nullptr;
    StackDistribution stackDistribution_ = StackDistribution::gravityAreas;
    Constraint leading_{0, false};
    Constraint greaterThanLeading_;
    Constraint top_;
    Constraint bottom_;

    std::weak_ptr<SignedIconsToolBarDelegate> delegate_;
    std::optional<int> selectedIndex_;
    std::vector<std::pair<ItemController, double>> controllers_;
    std::vector<SignedIconsToolBarItem> items_;
    std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> itemConfigurator_;
    double minItemWidth_ = 112;
    double spacing_ = 10;
    SignedIconsToolBarInsets itemsInsets_{10, 10, 10, 10};
    SignedIconsToolBarDistribution distribution_ = SignedIconsToolBarDistribution::center;
    bool itemsTakeKeyboardFocus_ = false;
    std::optional<Color> fillColor_ = Color();
    std::optional<Color> borderColor_ = Color(1.0 / 3, 1.0 / 3, 1.0 / 3);
    double borderWidth_ = 1;
    double cornerRadius_ = 5;
    OwnedView<SignedIconsToolBarView, ViewRelease::unlessPlaced> view_;  // last, so it goes first, as a delete in the destructor did
};
