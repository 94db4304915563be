#pragma once

// WindowWithCustomControlsImpl: the kit's window that draws its own content edge to edge, with its
// own close, maximise and minimise buttons in place of the desktop's title bar. The main window,
// the preferences window and most dialogs derive from it. (WindowWithCustomControls is the
// interface through which others find its buttons; this class implements it.)
//
// - The window is frameless and translucent: its content view paints everything. A press on the
//   background that no control takes moves the window once dragged (window_drag_views.h); a
//   double click there within the title band (titleBandHeight()) maximises or restores a resizable
//   window, as the desktop's title bars do. A press
//   within kResizeMargin of an edge of a resizable window resizes it from that edge, or from the
//   corner within kCornerReach of one (startSystemResize; where the window system does not serve
//   that, the window follows the pointer itself). A shaped window's edges are those of its shape,
//   so its rounded corners resize along their curve. The edges are taken before any view inside
//   sees the press, and the pointer shows the edge's shape over them.
// - Its rounded body shows no corners of another colour where translucent windows are not blended:
//   there it is shaped to what it paints (outline_shape.h), from its first show on.
// - It keeps the toolkit's style-mask bits (closable 2, miniaturizable 4, resizable 8); the
//   full-screen bit (0x4000) is the window's full-screen state. A button shows only when the mask
//   has its bit and the desktop's button layout names it; minimise and zoom also hide in a sheet or
//   child window (at the next updateControls()).
// - The buttons sit in a row at the content view's top right end, in the desktop's order (close at
//   the far right when it publishes none), above everything in the content view. The row is
//   centred on the place the kit's old 12- or 14-point images had, mirrored: the last button's
//   centre lies `controlsLeading` plus half that height in from the right edge and `controlsTop`
//   plus half of it down, never past the content view's edges. They close, minimise and maximise
//   (or leave full screen); setTarget() gives a button another action.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "platform/title_bar_layout.h"

class CustomControlButton;
class QHBoxLayout;
class QKeyEvent;
class QVBoxLayout;
class QWindow;
class WindowEventsObserver;

enum class ControlsType { legacy = 0, modern = 1 };

using WindowStyleMask = std::uint32_t;
namespace window_style {
inline constexpr WindowStyleMask titled = 1;
inline constexpr WindowStyleMask closable = 2;
inline constexpr WindowStyleMask miniaturizable = 4;
inline constexpr WindowStyleMask resizable = 8;
inline constexpr WindowStyleMask fullScreen = 0x4000;
}  // namespace window_style

// The style bit a button needs; 0 for a key that is no button of the title bar.
WindowStyleMask styleBitForButton(WindowButtonKind key);
// Points between the buttons.
double controlsSpacing(ControlsType type);

// Height of the row the window's layout was designed around: that of the kit's old images.
double controlsRowHeight(ControlsType type);
// The buttons from left to right; the desktop's layout reads both its ends as one row.
std::vector<WindowButtonKind> titleBarOrder(const std::optional<platform::TitleBarLayout>& layout);

class WindowWithCustomControlsImpl : public QWidget, public WindowWithCustomControls {
    Q_OBJECT

public:
    using Action = std::function<void(QObject* sender)>;
    static constexpr int kResizeMargin = 6;
    static constexpr int kCornerReach = 16;

    explicit WindowWithCustomControlsImpl(WindowStyleMask styleMask = window_style::titled | window_style::closable |
                                                                      window_style::miniaturizable |
                                                                      window_style::resizable,
                                          QWidget* parent = nullptr);
    ~WindowWithCustomControlsImpl() override;

    ControlsType controlsType() const { return controlsType_; }
    virtual void setControlsType(ControlsType type);
    // Runs `action` with the button as sender on its click, while `target` (if given) exists.
    virtual void setTarget(WindowButtonKind key, QObject* target, Action action);
    virtual CustomControlButton* button(WindowButtonKind key) const;
    virtual void setKeyEquivalent(WindowButtonKind key, const std::string& keyEquivalent);
    double controlsLeading() const { return controlsLeading_; }
    virtual void setControlsLeading(double leading);
    double controlsTop() const { return controlsTop_; }
    virtual void setControlsTop(double top);
    // Spacing, visibility, order and look of every button.
    virtual void updateControls();
    virtual bool shouldShowButton(WindowButtonKind key) const;

    std::map<WindowButtonKind, QAbstractButton*> buttons() const override;
    QWidget* stackView() const { return stackView_; }

    QWidget* contentView() const { return contentView_; }
    // The window owns its content view: the previous one is deleted. The buttons move onto the new one.
    void setContentView(QWidget* view);

    WindowStyleMask styleMask() const;
    void setStyleMask(WindowStyleMask mask);

    virtual bool canBecomeKeyWindow() const { return true; }
    virtual bool canBecomeMainWindow() const { return false; }

    void setVisible(bool visible) override;

    void miniaturize(QObject* sender);
    // Enters or leaves full screen; zooms instead while Alt is held.
    void toggleFullScreen(QObject* sender);
    // Between the zoomed (maximised) and the normal size.
    void zoom(QObject* sender);

    // The buttons from left to right, hidden ones included.
    const std::vector<WindowButtonKind>& buttonOrder() const { return order_; }

    // How far down from the top a double click on the background maximises or restores the
    // window; by default as far below the buttons' row as the row lies below the top.
    int titleBandHeight() const;
    void setTitleBandHeight(int height) { titleBandHeight_ = height; }

    // Replaces what asks the window system to resize a window from its edges (none: the real one);
    // it answers whether the window system took the resize.
    static void setSystemResizerForTesting(std::function<bool(QWindow*, Qt::Edges)> resizer);

protected:
    // Makes and registers the button of a key. The constructor makes the three buttons, so a
    // subclass cannot make them otherwise: the call is not virtual.
    CustomControlButton* makeButton(WindowButtonKind key);
    // A modifier key went down or up.
    virtual void flagsChanged(QKeyEvent* event);
    void onWindowKeyStateChanged(bool becameKey);
    // The buttons' row has its place (after a resize, a new order or new visibility).
    virtual void controlsPlaced() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Resize {
        Qt::Edges edges;
        QPointF from;
        QRect start;
    };

    void installStack();
    void placeStack();
    void applyTitleBarLayout();
    bool inLayout(WindowButtonKind key) const;
    void refreshLook(WindowButtonKind key);
    void refreshAllLooks();
    void runAction(WindowButtonKind key, CustomControlButton* sender);
    Qt::Edges edgesAt(QPointF position) const;
    bool filterWindowEvent(QEvent* event);
    void startResize(Qt::Edges edges, const QMouseEvent& press);
    void followResize(const QMouseEvent& move);
    void showEdgeCursor(Qt::Edges edges);

    WindowMoveOnDrag move_;
    std::optional<int> titleBandHeight_;
    std::optional<Resize> resizing_;
    std::optional<Qt::CursorShape> edgeCursor_;
    QPointer<QWindow> filteredWindow_;
    std::vector<WindowButtonKind> order_;
    ControlsType controlsType_ = ControlsType::legacy;
    QWidget* stackView_ = nullptr;
    QHBoxLayout* stackLayout_ = nullptr;
    double controlsLeading_ = 24;
    double controlsTop_ = 24;
    std::map<WindowButtonKind, CustomControlButton*> buttons_;
    struct Target {
        QPointer<QObject> target;
        bool hasTarget = false;
        Action action;
    };
    std::map<WindowButtonKind, Target> targets_;
    QVBoxLayout* frameLayout_ = nullptr;
    QWidget* contentView_ = nullptr;
    WindowStyleMask styleMask_ = 0;
    bool wasFullScreen_ = false;
    WindowEventsObserver* keyObserver_ = nullptr;
};
