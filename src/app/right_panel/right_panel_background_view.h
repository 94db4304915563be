#pragma once

// The right panel's backdrop: a rounded rectangle (radius 18) half a point inside the bounds,
// filled with the contents colour and stroked at 1 point with the contents stroke colour, so a
// 1-point line lies whole on the pixels of a standard display. Colours resolve at each paint.

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

QPainterPath rightPanelBackgroundPath(QSizeF size);

class RightPanelBackgroundView : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCornerRadius = 18;

    explicit RightPanelBackgroundView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
