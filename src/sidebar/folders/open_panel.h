#pragma once

// The open panel as the choose-folder controller sees it, so that tests can answer it. The real
// one is Qt's folder dialog (sidebar/views/folder_open_panel.h).

#include <functional>
#include <string>
#include <vector>

class QWidget;

class OpenPanel {
public:
    enum class Response { cancel = 0, ok = 1 };

    virtual ~OpenPanel() = default;
    // Shows the panel window-modal on `window` and returns at once; `ended` runs once, when the
    // user closes it. A panel destroyed before that never calls it.
    virtual void beginSheetModalForWindow(QWidget& window, std::function<void(Response)> ended) = 0;
    // The chosen folders' paths as bytes, in the panel's order, as they stand when it ended.
    virtual std::vector<std::string> urls() const = 0;
};
