#pragma once

// LayoutView: the root view of the search bar and of the expandable field, whose controllers
// place the subviews by hand: it calls back on each resize and each time it is shown.

#include <QWidget>

#include <functional>

class LayoutView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    void setOnLayout(std::function<void()> handler) { onLayout_ = std::move(handler); }
    void setOnShow(std::function<void()> handler) { onShow_ = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (onLayout_) onLayout_();
    }
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (onLayout_) onLayout_();
        if (onShow_) onShow_();
    }

private:
    std::function<void()> onLayout_;
    std::function<void()> onShow_;
};
