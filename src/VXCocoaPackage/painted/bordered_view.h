#pragma once

// BorderedView: a square background behind a rounded fill and border. A border width of
// exactly 0.5 is one device pixel (paint_scale.h). Setters repaint; colours resolve at paint.

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

#include <optional>

#include "foundation/color.h"

// The rounded outline of a BorderedView of `size`, y-up, for the line width actually used.
QPainterPath borderedViewOutline(QSizeF size, double lineWidth, double cornerRadius);

class BorderedView : public QWidget {
    Q_OBJECT

public:
    explicit BorderedView(QWidget* parent = nullptr);

    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<Color> color);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    const std::optional<Color>& fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Color> backgroundColor_;
    double cornerRadius_ = 0;
    std::optional<Color> borderColor_;
    double borderWidth_ = 0;
    std::optional<Color> fillColor_;
};
