#pragma once

// The window class of the news and tools windows: frameless, translucent, a tool window of the
// application that can take the focus; its content (the page) fills it. It tells its controller
// when it moved, when it closes and when it became or stopped being the active window.

#include <QWidget>

#include <functional>

class PromoWindow : public QWidget {
public:
    explicit PromoWindow(QWidget* parent = nullptr);

    void setContent(QWidget* content);
    // One level above ordinary windows, where the window system has levels (X11); a shown
    // window stays shown.
    void setAboveOrdinaryWindows(bool above);
    static bool windowSystemHasLevels();
    QWidget* content() const { return content_; }

    std::function<void()> onMoved;
    std::function<void()> onClosing;
    std::function<void(bool active)> onActiveChanged;
    // The Escape key, wherever the focus is in the window.
    std::function<void()> onCancel;

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* content_ = nullptr;
};
