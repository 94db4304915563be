#pragma once

// SignedIconsToolBarItemViewController: one item of the captioned-icon toolbar: an icon above its
// caption inside a coloured, event-announcing view.
//
// - The view is built on first use of view(), as its interface file would build it: an image view
//   and a caption label with the seven layout values below.
// - updateAppearance() does nothing until the view exists and both item and configurator are set;
//   then it applies the whole look for the current state. Every flag change that changes the
//   flag applies it again.
// - Held by its toolbar through a shared pointer; it is its view's delegate (weakly). The view
//   lives while the controller does, unless a parent widget destroys it first.

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_item.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_views.h"
#include "foundation/owned_view.h"

class SignedIconsToolBarItemViewController;

// The item's link to its toolbar; the toolbar controller is the only implementation.
class SignedIconsToolBarItemViewControllerDelegate {
public:
    virtual ~SignedIconsToolBarItemViewControllerDelegate() = default;
    virtual void itemSelected(SignedIconsToolBarItemViewController& item) = 0;
    virtual void itemClicked(SignedIconsToolBarItemViewController& item) = 0;
};

class SignedIconsToolBarItemViewController : public VXEventAnnouncerViewDelegate,
                                             public std::enable_shared_from_this<SignedIconsToolBarItemViewController> {
public:
    using State = SignedIconsToolBarItem::State;

    // The constants of the item's layout constraints.
    struct Layout {
        double leading = 0;
        double trailing = 0;
        double top = 0;
        double bottom = 0;
        double imageWidth = 0;
        double imageHeight = 0;
        double imageViewToLabel = 0;
    };

    static std::shared_ptr<SignedIconsToolBarItemViewController> makeFromNib();
    ~SignedIconsToolBarItemViewController() override;

    bool isViewLoaded() const { return view_ != nullptr; }
    SignedIconsToolBarItemView* view();
    ImageView* imageView() const { return imageView_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    const Layout& layout() const { return layout_; }

    // Not owned: the toolbar, which owns this controller.
    SignedIconsToolBarItemViewControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(SignedIconsToolBarItemViewControllerDelegate* delegate) { delegate_ = delegate; }
    const std::optional<SignedIconsToolBarItem>& item() const { return item_; }
    void setItem(std::optional<SignedIconsToolBarItem> item) { item_ = std::move(item); }
    const std::shared_ptr<const SignedIconsToolBarItemStateConfigurator>& configurator() const { return configurator_; }
    void setConfigurator(std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator) {
        configurator_ = std::move(configurator);
    }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    const State& state() const { return state_; }
    // Sets one flag of the state; updates the look when it changed.
    void setStateFlag(bool State::*flag, bool value);

    virtual void updateAppearance();

    void isInKeyWindowChanged(VXEventAnnouncerView* view) override;
    void isHoveredChanged(VXEventAnnouncerView* view) override;
    void isPressedChanged(VXEventAnnouncerView* view) override;
    void shouldSelect(VXEventAnnouncerView* view) override;

protected:
    SignedIconsToolBarItemViewController() = default;
    virtual void viewDidLoad();

private:
    void applyLayout();

    QPointer<ImageView> imageView_;
    QPointer<AttributedLabel> titleLabel_;
    Layout layout_;
    SignedIconsToolBarItemViewControllerDelegate* delegate_ = nullptr;
    std::optional<SignedIconsToolBarItem> item_;
    std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator_;
    std::string identifier_;
    State state_;
    OwnedView<SignedIconsToolBarItemView, ViewRelease::unlessPlaced> view_;  // last, so it goes first; a view still without a parent is ours alone
};
