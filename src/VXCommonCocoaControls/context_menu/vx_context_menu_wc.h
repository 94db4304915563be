#pragma once

// VXContextMenuWC: the controller of one open context menu, a frameless window that never takes
// the focus, holding a one-column table with one row per visible item of its model, sized to the
// items and placed at a point of the screen (vx_context_menu_geometry.h, y-up).
//
// - The presenter makes a new controller for every opening, configures it, shows it and learns of
//   its closing through the delegate (held weakly), told once per window close, whatever closed it.
// - Choosing a row (a selection change) unticks every item, ticks the chosen one, runs its action
//   (in the alternative state its alternative action when it has one) and closes. A row without an
//   item, or no selection, only closes.
// - The owner's window resigning key closes the menu.
// - The window is built when the controller is made; the spaces inside the border follow the
//   border and the insets one turn of the event loop after showMenu(). A destroyed controller
//   hides its window without telling the delegate and deletes it on the next turn.
// - Main thread only.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VXCommonCocoaControls/context_menu/vx_context_menu_geometry.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_table_view.h"
#include "foundation/color.h"

class ColoredView;
class VXContextMenuWindow;
class VXMenuScrollView;
class WindowEventsObserver;

class VXContextMenuWCDelegate {
public:
    virtual ~VXContextMenuWCDelegate() = default;
    virtual void contextMenuWillClose() = 0;
};

class VXContextMenuWC : public QObject,
                        public std::enable_shared_from_this<VXContextMenuWC>,
                        private VXContextMenuTableDelegate {
    Q_OBJECT

public:
    // The four spaces between the table's frame and the background's edges.
    struct MenuConstraints {
        double leading = 0;
        double trailing = 0;
        double top = 0;
        double bottom = 0;
        bool operator==(const MenuConstraints&) const = default;
    };

    VXContextMenuWC();
    ~VXContextMenuWC() override;

    VXContextMenuWindow* window() const;
    ColoredView* backgroundView() const { return backgroundView_; }
    VXMenuScrollView* scrollView() const { return scrollView_; }
    VXContextMenuTableView* tableView() const { return tableView_; }
    const MenuConstraints& menuConstraints() const { return constraints_; }

    const VXContextMenuModel& model() const { return model_; }
    void setModel(VXContextMenuModel model) { model_ = std::move(model); }
    const std::vector<std::string>& registeredNibs() const { return registeredNibs_; }
    bool isInAlternativeState() const { return isInAlternativeState_; }
    void setIsInAlternativeState(bool alternative) { isInAlternativeState_ = alternative; }
    std::weak_ptr<VXContextMenuWCDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<VXContextMenuWCDelegate> delegate) { delegate_ = std::move(delegate); }
    double menuTopInset() const { return menuTopInset_; }
    void setMenuTopInset(double inset) { menuTopInset_ = inset; }
    double menuBottomInset() const { return menuBottomInset_; }
    void setMenuBottomInset(double inset) { menuBottomInset_ = inset; }
    // Whether the shadow is attached (it is made on the first showing).
    bool hasShadowWindow() const;
    QWidget* parentWindow() const { return parentWindow_.data(); }
    void setParentWindow(QWidget* window) { parentWindow_ = window; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(Color color) { borderColor_ = color; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    double minWindowSize() const { return minWindowSize_; }
    void setMinWindowSize(double size) { minWindowSize_ = size; }
    std::optional<double> maxWindowWidth() const { return maxWindowWidth_; }
    void setMaxWindowWidth(std::optional<double> width) { maxWindowWidth_ = width; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }

    // Applies the looks, wires the table and reloads it; the first step of showMenu().
    void setupMenu();
    // Sizes, places and shows the window without making it key; `at` is y-up on the screen.
    void showMenu(bool rightAligned, bool centered, bool opensUpward, QPointF at);
    void attachShadowWindow();
    // Registers the cell factories of the items, each name once.
    void registerCellNibs(const std::vector<VXContextMenuDisplayItemRef>& items);
    // Sets the four spaces from the border and the insets on the next turn of the event loop.
    void scheduleConstraintsUpdate();
    void close();

    // The menu's frame on the screen (y-up), without the shadow around it.
    QRectF menuFrame() const;
    bool isVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowWillClose();
    void parentWindowDidResignKey();
    void layoutMenu();

    int numberOfRows() const override;
    double heightOfRow(int row) const override;
    bool shouldSelectRow(int row) const override;
    std::unique_ptr<QWidget> viewForRow(VXContextMenuTableView& table, int row) override;
    std::unique_ptr<QWidget> rowViewForRow(int row) override;
    void selectionDidChange(VXContextMenuTableView& table) override;

    QPointer<VXContextMenuWindow> window_;
    ColoredView* backgroundView_ = nullptr;
    VXMenuScrollView* scrollView_ = nullptr;
    VXContextMenuTableView* tableView_ = nullptr;
    MenuConstraints constraints_;

    VXContextMenuModel model_;
    std::vector<std::string> registeredNibs_;
    bool isInAlternativeState_ = false;
    std::weak_ptr<VXContextMenuWCDelegate> delegate_;
    double menuTopInset_ = 0;
    double menuBottomInset_ = 0;
    QPointer<QWidget> parentWindow_;
    Color backgroundColor_;
    Color borderColor_;
    double borderWidth_ = 0;
    double minWindowSize_ = 169;
    std::optional<double> maxWindowWidth_;
    double cornerRadius_ = 0;
    std::unique_ptr<WindowEventsObserver> parentObserver_;
    bool closed_ = true;  // no window open
};
