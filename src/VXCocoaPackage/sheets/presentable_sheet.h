#pragma once

// The two kinds of queued sheet: a dialog (an alert, a file dialog, any QDialog) shown
// window-modal over a transparent window that lies exactly over the parent, and a window shown
// as a window-modal child centred over the parent.
//
// - A sheet tells its listeners sheetDidEnd() once, after its handler or completion ran; neither
//   runs when the sheet object or its parent window is gone by then.
// - A dialog's handler runs 0.1 s after the dialog finished, on the main queue, with the
//   dialog's result. While up, the dialog is the transparent window's child; when it finishes it
//   goes back to the parent and flags it had, so its owner stays whoever it was.
// - A dialog or window deleted before its turn, or a dialog deleted while up, ends its sheet
//   without its handler, so the sheets behind it still come.
// - A window sheet owns its window until it is presented, then the parent does while it is up;
//   it ends when "vx_shouldBeClosedNotification" is posted with the window as sender.
// - Sheets are held by std::shared_ptr (the queue holds them). Main thread only.

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "VXCocoaPackage/sheets/custom_sheet_controller.h"
#include "VXCocoaPackage/sheets/transparent_window.h"
#include "foundation/owned_view.h"
#include "foundation/weak_delegates.h"
#include "platform/notification_center.h"

using ModalResponse = int;
// The answer of a sheet ended without a code.
inline constexpr ModalResponse kModalResponseStop = -1000;

inline constexpr const char* kShouldBeClosedNotification = "vx_shouldBeClosedNotification";

class PresentableSheet;

class PresentableSheetListener {
public:
    virtual ~PresentableSheetListener() = default;
    virtual void sheetDidEnd(PresentableSheet& sheet) = 0;
};

class PresentableSheet : public std::enable_shared_from_this<PresentableSheet> {
public:
    virtual ~PresentableSheet() = default;
    virtual void present(QWidget* parent) = 0;

    WeakDelegates<PresentableSheetListener>& listeners() { return listeners_; }
    // Set while presented; none before and after.
    QWidget* parentWindow() const { return parentWindow_; }

protected:
    void finish();
    // For a sheet whose dialog or window went before its turn: the queue moves on, nothing runs.
    void endUnshown();

    WeakDelegates<PresentableSheetListener> listeners_;
    QPointer<QWidget> parentWindow_;
};

using CompletionHandler = std::function<void(ModalResponse)>;

class CustomPresentableSheet : public PresentableSheet {
public:
    CustomPresentableSheet(QDialog* presentationSheet, CompletionHandler completionHandler);
    ~CustomPresentableSheet() override;

    void present(QWidget* parent) override;

    TransparentWindow* transparentWindow() const { return tmpWindow_.window(); }

private:
    void dialogFinished(ModalResponse response, bool answered);
    void giveDialogBack();

    TransparentWindowController tmpWindow_;
    CompletionHandler completionHandler_;
    QPointer<QDialog> presentationSheet_;
    QPointer<QWidget> originalParent_;
    Qt::WindowFlags originalFlags_;
    Qt::WindowModality originalModality_ = Qt::NonModal;
    std::shared_ptr<CustomSheetController> controller_;
    bool finished_ = false;
};

class CustomPresentableWindowSheet : public PresentableSheet {
public:
    CustomPresentableWindowSheet(QWidget* window, double verticalOffset, std::function<void()> completion);
    ~CustomPresentableWindowSheet() override;

    void present(QWidget* parent) override;

    QWidget* window() const { return window_; }

private:
    std::function<void()> completion_;
    OwnedView<QWidget> window_;
    double verticalOffset_;
    std::shared_ptr<CustomSheetController> controller_;
    platform::ObserverToken closeObserver_;
};
