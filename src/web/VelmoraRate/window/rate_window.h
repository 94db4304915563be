#pragma once

// The rate dialogue's window: always borderless, clear and without a shadow, whatever flags it
// is made with, so the page's own background is all that shows; it can become the key and the
// main window. It tells its owner when it closes, however it closed.

#include <functional>

#include "VXCocoaPackage/sheets/transparent_window.h"

class RateWindow : public TransparentWindowKeyMainAcceptable {
    Q_OBJECT

public:
    explicit RateWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Called after a close event was accepted.
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;
};
