#pragma once

// VXBluredView: whatever lies behind it in its window, blurred by blurRadius, under a
// translucent tint.

#include <QWidget>

#include "foundation/color.h"

class VXBluredView : public QWidget {
    Q_OBJECT

public:
    explicit VXBluredView(QWidget* parent = nullptr);

    static constexpr Color kDefaultColor = Color::fromBytes(117, 138, 190, 0.17);

    const Color& color() const { return color_; }
    void setColor(Color color);
    double blurRadius() const { return blurRadius_; }
    void setBlurRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color color_ = kDefaultColor;
    double blurRadius_ = 1;
};
