#pragma once

// The remove list's bottom bar: the footer's fill, its two lower corners rounded as the list's
// (the minimum-y edge of the y-up layer).

#include <QWidget>

class RemoveListBottomBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kCornerRadius = 24;

    explicit RemoveListBottomBarView(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
