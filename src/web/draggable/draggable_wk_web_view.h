#pragma once

// Lets the user drag a window by any point of a page that does not take the press itself.
//
// - A left press that moves 5 points or more hands the move to the window system
//   (QWindow::startSystemMove); a shorter one stays a click for the page.
// - The page's view and every widget it later makes for input (the engine adds its own) are
//   watched; the helper lives as long as the view.
// - On Linux: the page is a Qt WebEngine view.

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;
class WebPage;

class DraggableWKWebView : public QObject {
public:
    static constexpr int kDragDistance = 5;
    // Starts the move of the widget's window; false when the window system refused.
    using StartMove = std::function<bool(QWidget* widget)>;

    // Watches the page's view; the helper is owned by the view.
    static DraggableWKWebView* install(WebPage& page);
    static DraggableWKWebView* install(QWidget* view);

    // Tests see the move in place of the window system.
    void setStartMove(StartMove startMove) { startMove_ = std::move(startMove); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DraggableWKWebView(QWidget* view);
    void watch(QObject* object);

    std::optional<QPoint> pressedAt_;
    StartMove startMove_;
};
