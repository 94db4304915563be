#pragma once

// VXTextFieldBackground: one of the search field area's two stacked looks: a rounded outline,
// filled first when fillBackground is set, with an opacity of its own that the area fades.
//
// - The outline is the bounds inset by half the line width (borderRect of view_extension.h), so
//   the whole stroke stays inside the view for any width. Mouse events pass through it to the area.

#include <QWidget>

#include "foundation/color.h"

class VXTextFieldBackground : public QWidget {
    Q_OBJECT

public:
    explicit VXTextFieldBackground(QWidget* parent = nullptr);

    bool fillBackground() const { return fillBackground_; }
    void setFillBackground(bool fill) { fillBackground_ = fill; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { borderColor_ = color; }
    const Color& bgColor() const { return bgColor_; }
    void setBgColor(const Color& color) { bgColor_ = color; }
    // The layer's opacity, 0 to 1.
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    // Asks for a redraw (the toolkit's needsDisplay); setters of the look leave that to callers.
    void setNeedsDisplay() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fillBackground_ = false;
    double cornerRadius_ = 20;
    double borderWidth_ = 0.5;
    Color borderColor_;
    Color bgColor_;
    double opacity_ = 1;
};
