#pragma once

// The older core's star-dialog window. One shared controller, made when launch has finished;
// its window is made only when first asked for. Main thread only.

#include <QPointer>
#include <QWidget>

class RateDialogView;

class RateWindowController {
public:
    static RateWindowController& sharedInstance();

    // The window, made on the first call (windowDidLoad runs then).
    QWidget* window();
    RateDialogView* dialogView();
    bool isWindowLoaded() const { return window_ != nullptr; }

private:
    RateWindowController() = default;
    void windowDidLoad();

    QPointer<QWidget> window_;
    QPointer<RateDialogView> view_;
};
