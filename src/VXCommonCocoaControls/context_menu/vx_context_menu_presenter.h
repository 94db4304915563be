#pragma once

// VXContextMenuPresenterImpl: what an owner uses the package's context menu through. It keeps the
// items, opens a new menu window (VXContextMenuWC) at a point for a view, and watches the
// application's events while it lives. A sub-menu is simply another presenter, set as an item's
// subMenu; the parent shows and closes it.
//
// - Clicks, keys and modifier changes come through an event handler that is active while an item
//   (hidden ones too) has a shortcut or a menu is open; pointer moves through a monitor of their
//   own while a menu is open.
// - Nothing acts while the owner view is absent or in no window, so shortcuts do nothing before
//   the first opening unless the owner view was set directly. Keys act only while the owner's
//   window is key.
// - A shortcut of a visible item (only the first that matches) goes to the application's main menu
//   first (the first menu bar, the owner window's before the others); otherwise, with the menu
//   open, it selects the item's row, and with it closed ticks the item and runs its action (never
//   the alternative one), whether or not the item is enabled. Either way the key is swallowed.
// - While a menu is open every other visible window of the application lies under a click-blocking
//   view (the owner's lets `ignoreArea` through); they go one turn of the event loop after the
//   close, only those of the opening that closed. A left press outside the menu, its open
//   sub-menus and `ignoreArea` closes it.
// - Points and `ignoreArea` are y-up screen coordinates (vx_context_menu_geometry.h).
// - Made shared: the handlers hold it weakly. Main thread only.

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

#include "VXCocoaPackage/plumbing/event_handler.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_wc.h"
#include "foundation/color.h"

class QWidget;
class VXClicksBlockingView;

class VXContextMenuPresenter {
public:
    virtual ~VXContextMenuPresenter() = default;
    virtual std::weak_ptr<VXContextMenuItemValidation> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<VXContextMenuItemValidation> delegate) = 0;
    virtual Color backgroundColor() const = 0;
    virtual void setBackgroundColor(Color color) = 0;
    virtual Color borderColor() const = 0;
    virtual void setBorderColor(Color color) = 0;
    virtual double borderWidth() const = 0;
    virtual void setBorderWidth(double width) = 0;
    virtual double cornerRadius() const = 0;
    virtual void setCornerRadius(double radius) = 0;
    virtual double menuTopInset() const = 0;
    virtual void setMenuTopInset(double inset) = 0;
    virtual double menuBottomInset() const = 0;
    virtual void setMenuBottomInset(double inset) = 0;
    virtual double minWindowSize() const = 0;
    virtual void setMinWindowSize(double size) = 0;
    virtual std::optional<double> maxWindowWidth() const = 0;
    virtual void setMaxWindowWidth(std::optional<double> width) = 0;
    // Y-up screen coordinates.
    virtual QRectF ignoreArea() const = 0;
    virtual void setIgnoreArea(QRectF area) = 0;
    virtual QWidget* ownerWindow() const = 0;
    virtual QWidget* ownerView() const = 0;
    virtual bool isVisible() const = 0;
    virtual QWidget* menuWindow() const = 0;
    virtual void setItems(std::vector<VXContextMenuDisplayItemRef> items) = 0;
    virtual void addItem(VXContextMenuDisplayItemRef item) = 0;
    virtual void removeAllItems() = 0;
    // `at` is y-up on the screen.
    virtual void show(QWidget* view, bool rightAligned, bool opensUpward, QPointF at) = 0;
    virtual void showCentered(QWidget* view, bool opensUpward, QPointF at) = 0;
    virtual void close() = 0;
    // True when the move concerned a row of the menu.
    virtual bool handleMouseMoved(const LocalEvent& event) = 0;
};

class VXContextMenuPresenterImpl : public VXContextMenuPresenter,
                                   public VXContextMenuWCDelegate,
                                   public VXEventHandlerListener,
                                   public std::enable_shared_from_this<VXContextMenuPresenterImpl> {
public:
    static std::shared_ptr<VXContextMenuPresenterImpl> make();
    ~VXContextMenuPresenterImpl() override;
    VXContextMenuPresenterImpl(const VXContextMenuPresenterImpl&) = delete;
    VXContextMenuPresenterImpl& operator=(const VXContextMenuPresenterImpl&) = delete;

    const std::shared_ptr<VXContextMenuWC>& contextMenu() const { return contextMenu_; }
    const std::shared_ptr<VXEventHandler>& eventsHandler() const { return eventsHandler_; }
    const VXContextMenuModel& model() const { return model_; }
    bool contextMenuIsActive() const { return contextMenuIsActive_; }
    bool observeMouseEvents() const { return observeMouseEvents_; }
    bool hasMouseMovedMonitor() const { return monitor_.has_value(); }
    const std::shared_ptr<VXContextMenuPresenter>& visibleSubMenu() const { return visibleSubMenu_; }
    std::vector<QWidget*> clickBlockingViews() const;

    std::weak_ptr<VXContextMenuItemValidation> delegate() const override { return delegate_; }
    void setDelegate(std::weak_ptr<VXContextMenuItemValidation> delegate) override { delegate_ = std::move(delegate); }
    Color backgroundColor() const override { return backgroundColor_; }
    void setBackgroundColor(Color color) override { backgroundColor_ = color; }
    Color borderColor() const override { return borderColor_; }
    void setBorderColor(Color color) override { borderColor_ = color; }
    double borderWidth() const override { return borderWidth_; }
    void setBorderWidth(double width) override { borderWidth_ = width; }
    double cornerRadius() const override { return cornerRadius_; }
    void setCornerRadius(double radius) override { cornerRadius_ = radius; }
    double menuTopInset() const override { return menuTopInset_; }
    void setMenuTopInset(double inset) override { menuTopInset_ = inset; }
    double menuBottomInset() const override { return menuBottomInset_; }
    void setMenuBottomInset(double inset) override { menuBottomInset_ = inset; }
    double minWindowSize() const override { return minWindowSize_; }
    void setMinWindowSize(double size) override { minWindowSize_ = size; }
    std::optional<double> maxWindowWidth() const override { return maxWindowWidth_; }
    void setMaxWindowWidth(std::optional<double> width) override { maxWindowWidth_ = width; }
    QRectF ignoreArea() const override { return ignoreArea_; }
    void setIgnoreArea(QRectF area) override { ignoreArea_ = area; }
    QWidget* ownerWindow() const override;
    QWidget* ownerView() const override { return ownerView_.data(); }
    void setOwnerView(QWidget* view) { ownerView_ = view; }
    bool isVisible() const override;
    QWidget* menuWindow() const override;

    void setItems(std::vector<VXContextMenuDisplayItemRef> items) override;
    void addItem(VXContextMenuDisplayItemRef item) override;
    void removeAllItems() override;
    void show(QWidget* view, bool rightAligned, bool opensUpward, QPointF at) override;
    void showCentered(QWidget* view, bool opensUpward, QPointF at) override;
    void close() override;
    bool handleMouseMoved(const LocalEvent& event) override;

    void updateEventMonitoring();
    EventFate handleEvent(const LocalEvent& event) override;
    void contextMenuWillClose() override;
    void addClickBlockingViews();
    void removeClickBlockingViews();
    void updateMouseMovedMonitor();

private:
    VXContextMenuPresenterImpl();
    void open(QWidget* view, bool rightAligned, bool centered, bool opensUpward, QPointF at);
    EventFate handleKey(const LocalEvent& event);
    void removeClickBlockingViews(const std::vector<QPointer<QWidget>>& views);
    // Whether the point lies on an open sub-menu of this menu (at any depth).
    bool inOpenSubMenu(QPointF screenPoint) const;

    std::shared_ptr<VXContextMenuWC> contextMenu_;
    std::shared_ptr<VXEventHandler> eventsHandler_;
    VXContextMenuModel model_;
    bool contextMenuIsActive_ = false;
    std::weak_ptr<VXContextMenuItemValidation> delegate_;
    double menuTopInset_ = 0;
    double menuBottomInset_ = 0;
    Color backgroundColor_;
    Color borderColor_;
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    double minWindowSize_ = 169;
    std::optional<double> maxWindowWidth_;
    QRectF ignoreArea_;
    QPointer<QWidget> ownerView_;
    std::optional<LocalEventMonitorToken> monitor_;
    bool observeMouseEvents_ = false;
    std::shared_ptr<VXContextMenuPresenter> visibleSubMenu_;
    std::vector<QPointer<QWidget>> clickBlockingViews_;
};

// Offers a key press to the application's main menu: the first menu bar of the top-level windows,
// the window of `preferred` first. An enabled action whose shortcut is the key is triggered, and
// the answer is true.
bool offerToMainMenu(const QEvent* keyEvent, const QWidget* preferred);
