#pragma once

// The application's main window and its root view.
//
// - `AppMainWindow` draws its own title-bar buttons (modern, at the top right end, 26 points in).
//   Key presses that the focused widget leaves reach it and go to its listener first; only those
//   the listener does not handle reach the base window.
// - F10 opens the menu bar's first menu; once an item is chosen, the focus goes back where it was. Its menu bar lies in the title band, 26 points in from the left and level with the buttons,
//   over the content view; the content leaves kTitleBandHeight free at its top for the band. A
//   menu bar that the desktop shows itself (a global menu) takes no room there. Beside its titles
//   the bar is band like the rest (title_band_menu_bar.h): it moves and maximises the window. The support
//   buttons' container (kSupportButtonsSize) lies left of the window's buttons, level with them.
// - The trailing title-bar container is the band's right-hand column (kTrailingTitleBarWidth up to
//   kControlsInset from the right edge), which the content view below keeps for its search field.
//   Only its frame counts: it takes no clicks, so the band stays a handle for moving.
// - Tab and Shift+Tab go through the controls in reading order (reading_order_focus.h): the title
//   band's buttons, the sidebar, then the content.
// - The path bar never takes the keyboard focus: a click into it leaves the focus where it was,
//   and makeFirstResponder() refuses it.
// - `MainWindowContentView` paints the rounded, bordered body: radius 24, fill token 1080, border
//   token 641, 1 point wide on a standard-density screen and 0.5 on a denser one (or none known),
//   measured again when the window moves to another screen.
// - Main thread only.

#include <QPointer>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"

class AppMainWindowListener;
class QAction;
class QMenuBar;
class QScreen;

class AppMainWindow : public WindowWithCustomControlsImpl {
    Q_OBJECT
public:
    static constexpr double kControlsInset = 26;
    static constexpr int kTitleBandHeight = 52;
    static constexpr QSize kSupportButtonsSize{72, 32};
    static constexpr int kTrailingTitleBarWidth = 214;

    explicit AppMainWindow(QWidget* parent = nullptr);
    ~AppMainWindow() override;

    std::shared_ptr<AppMainWindowListener> listener() const { return listener_.lock(); }
    // Held weakly.
    void setListener(const std::shared_ptr<AppMainWindowListener>& listener) { listener_ = listener; }

    // The full-screen item: "Exit Full Screen" in full screen, else "Enter Full Screen"; enabled.
    void validateFullScreenItem(QAction* item) const;
    // The full-screen item's action.
    void customToggleFullScreen(QObject* sender) { toggleFullScreen(sender); }
    bool canBecomeMainWindow() const override { return true; }
    // Moves the keyboard focus to `responder` (none: clears it); refused for the path bar.
    bool makeFirstResponder(QWidget* responder);

    // Owned by the window.
    QMenuBar* menuBar() const { return menuBar_; }
    QWidget* supportBtnsContainer() const { return supportBtnsContainer_; }
    QWidget* trailingTitleBarContainer() const { return trailingTitleBarContainer_; }

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void controlsPlaced() override { placeMenuBar(); }
    void changeEvent(QEvent* event) override;

private:
    void keepFocusOffPathBar(QWidget* old, QWidget* now);
    void focusOffMenuBar();
    void placeMenuBar();

    std::weak_ptr<AppMainWindowListener> listener_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* supportBtnsContainer_ = nullptr;
    QWidget* trailingTitleBarContainer_ = nullptr;
    QMetaObject::Connection focusGuard_;
    QPointer<QWidget> focusBeforeMenu_;
};

// No Q_OBJECT: the draggable base's forwarding constructor would take moc's copy for its own.
class MainWindowContentView : public NSViewWindowDraggable {
public:
    static constexpr double kCornerRadius = 24;

    explicit MainWindowContentView(QWidget* parent = nullptr);

    // 0.5 without a screen or on one of more than one device pixel per point, else 1.
    static double borderWidthFor(std::optional<double> devicePixelRatio);
    double borderWidth() const { return borderWidth_; }
    void updateBorderWidth();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followScreenOf(QWindow* window);

    double borderWidth_ = 1;
    QPointer<QWindow> observedWindow_;
    QMetaObject::Connection screenChanged_;
};
