#pragma once

// WindowWithCustomControlsImpl: the kit's window that draws its own content edge to edge, with its
// own close, minimise and zoom buttons in place of the desktop's title bar. The main window, the
// preferences window and most dialogs derive from it. (WindowWithCustomControls is the interface
// through which others find its buttons; this class implements it.)
//
// - The window is frameless and translucent: its content view paints everything. A press on the
//   background that no control takes moves the window (startSystemMove); a press within
//   kResizeMargin of an edge of a resizable window resizes it (startSystemResize).
// - It keeps the toolkit's style-mask bits (closable 2, miniaturizable 4, resizable 8); the
//   full-screen bit (0x4000) is the window's full-screen state. A button shows only when the mask
//   has its bit; minimise and zoom also hide in a sheet or child window (at the next
//   updateControls()).
// - The buttons sit in a horizontal stack `controlsLeading` right of and `controlsTop` below the
//   content view's top-left corner, above everything in the content view. They close, minimise and
//   toggle full screen, or zoom while Alt is held; setTarget() gives a button another action.
// - Their images ("window_btn_..." of the kit's bundle, "m_" ones for the modern type) follow the
//   key state, full screen, hover and Alt, as controlImageNames() says.
// - Main thread only.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/tables/accessibility_children.h"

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

struct ControlImageNames {
    std::string main;
    std::string hovered;
    bool operator==(const ControlImageNames&) const = default;
};
// The images the button of `key` shows in that state of its window.
ControlImageNames controlImageNames(WindowButtonKind key, ControlsType type, bool isKey, bool isFullScreen,
                                    bool optionHeld);

class WindowWithCustomControlsImpl : public QWidget, public WindowWithCustomControls {
    Q_OBJECT

public:
    using Action = std::function<void(QObject* sender)>;
    static constexpr int kResizeMargin = 4;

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
    // Spacing, visibility and images of every button.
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

    void miniaturize(QObject* sender);
    // Enters or leaves full screen; zooms instead while Alt is held.
    void toggleFullScreen(QObject* sender);
    // Between the zoomed (maximised) and the normal size.
    void zoom(QObject* sender);

    // Replaces what asks the window system to resize a window from its edges (none: the real one).
    static void setSystemResizerForTesting(std::function<void(QWindow*, Qt::Edges)> resizer);

protected:
    // Makes and registers the button of a key. The constructor makes the three buttons, so a
    // subclass cannot make them otherwise: the call is not virtual.
    CustomControlButton* makeButton(WindowButtonKind key);
    // A modifier key went down or up.
    virtual void flagsChanged(QKeyEvent* event);
    void onWindowKeyStateChanged(bool becameKey);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void installStack();
    void placeStack();
    void refreshImages(WindowButtonKind key);
    void refreshAllImages();
    bool optionHeld() const;
    void runAction(WindowButtonKind key, CustomControlButton* sender);
    Qt::Edges edgesAt(QPointF position) const;

    WindowMoveOnDrag move_;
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
    std::optional<bool> flagsOption_;
    WindowEventsObserver* keyObserver_ = nullptr;
};
