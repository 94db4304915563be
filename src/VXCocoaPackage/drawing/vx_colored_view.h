#pragma once

// VXColoredView: a rounded rectangle of one colour inside insets, at an opacity of its own.
//
// - Nothing is painted without a colour. The radius is clamped to half the shape's shorter side;
//   a shape without area paints nothing.
// - Changing the insets alone does not repaint (the next paint takes them).

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

#include <optional>

#include "VXCocoaPackage/views/drawing_extension.h"
#include "foundation/color.h"

// The shape of a VXColoredView of `size`, y-up.
QPainterPath vxColoredViewShape(QSizeF size, const EdgeInsets& inset, double cornerRadius);

class VXColoredView : public QWidget {
    Q_OBJECT

public:
    explicit VXColoredView(QWidget* parent = nullptr);

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color);
    const EdgeInsets& inset() const { return inset_; }
    void setInset(const EdgeInsets& inset) { inset_ = inset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double cornerRadius_ = 0;
    double opacity_ = 1;
    std::optional<Color> color_;
    EdgeInsets inset_;
};
