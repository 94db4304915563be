#pragma once

// Lays one window over a root window as its sheet, and takes it away again.
//
// - While a window is shown, the root's content lies under an event-eating view and a blurred,
//   darkened picture of itself; the shown window is a window-modal child of the root, centred
//   over it (sheet_geometry.h) and re-centred whenever either of them is resized; activating the
//   root hands the focus back to the top-most sheet.
// - Where translucent windows are not blended (X11 without a compositing manager), a translucent
//   window that paints something is shown opaque, shaped to what it paints, and translucent again
//   once taken off.
// - Where the window system cannot place top-level windows (Wayland), the shown window becomes a
//   child view centred in the root's content instead.
// - One presentation per controller: a second begin while a window is shown is ignored, and
//   endSheet() is the only way back. The completion runs once, before the shown window is taken
//   off and closed, so a next queued sheet is up before the old one goes.
// - A shown window closed or hidden from outside (the window manager's close, close()) ends the
//   presentation as endSheet() does, unless the owner takes the close (setClosedFromOutside),
//   for example to answer it; a window merely minimised with its root stays.
// - Destroying a controller that shows a window takes the overlay away without the completion.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

#include "foundation/owned_view.h"

class CustomSheetController : public QObject {
    Q_OBJECT

public:
    CustomSheetController(QWidget* rootWindow, double verticalOffset, std::function<void()> completion);
    ~CustomSheetController() override;

    void beginSheetWithWindow(QWidget* window);
    void endSheet();

    bool isShowing() const { return showing_; }
    // Runs in place of endSheet() when the shown window went from outside.
    void setClosedFromOutside(std::function<void()> handler) { closedFromOutside_ = std::move(handler); }
    QWidget* sheet() const { return sheet_; }
    void reposition();

    // The visible frame (Qt global coordinates) of the screen that clamps a window sheet; none:
    // no clamp. Tests replace it (an empty function: back to the window's screen).
    using VisibleFrameSource = std::function<std::optional<QRect>(const QWidget* sheet, const QWidget* root)>;
    static void setVisibleFrameSourceForTesting(VisibleFrameSource source);
    // Forces the child-view form (true) or the top-level one (false); none: from the platform.
    static void setEmbeddedSheetsForTesting(std::optional<bool> embedded);
    // Whether translucent windows are blended (true) or not; none: from the window system.
    static void setTranslucentWindowsBlendForTesting(std::optional<bool> blend);
    // What sheets go by, for other translucent windows that take the same form.
    static bool translucentWindowsBlendInEffect();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeDown(bool runCompletion);
    void reshape();
    void shownWindowWent();

    QPointer<QWidget> rootWindow_;
    double verticalOffset_;
    std::function<void()> completion_;
    std::function<void()> closedFromOutside_;
    QPointer<QWidget> sheet_;
    OwnedView<QWidget> blocker_;
    OwnedView<QWidget> backdrop_;
    Qt::WindowFlags sheetFlags_;
    Qt::WindowModality sheetModality_ = Qt::NonModal;
    bool showing_ = false;
    bool embedded_ = false;
    bool shaped_ = false;
};
