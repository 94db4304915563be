#pragma once

// PopupWindowMainView: the chrome of the popup windows (about, support, preferences, the styled
// alerts' background): a background colour, an optional header band with rounded top corners,
// an optional gradient border and a solid border, all inside the view's rounded corners.
//
// - The solid border is what the layer's border was elsewhere: a ring of `solidBorderWidth`
//   along the rounded outline, painted last, in the last colour `solidBorder` was given
//   (setting none keeps the colour shown before).
// - On a screen of pixel ratio 1 the solid border width is rounded up to a whole point when the
//   view is shown and whenever its window changes screens; it does not come back to a fraction
//   on a denser screen later. No screen counts as a dense one.
// - Colours resolve while painting, so light and dark follow the appearance.
// - The view moves its window when pressed (window dragging).

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "foundation/color.h"

class PopupWindowMainView : public NSViewWindowDraggable {
    Q_OBJECT
    // The base forwards any arguments to QWidget: keep Qt from taking it for copyable.
    Q_DISABLE_COPY_MOVE(PopupWindowMainView)

public:
    struct PopupGradientBorderConfig {
        Color firstColor;
        Color secondColor;
        double lineWidth = 0;
    };

    explicit PopupWindowMainView(QWidget* parent = nullptr);

    double headerHeight() const { return headerHeight_; }
    void setHeaderHeight(double height);
    bool drawHeader() const { return drawHeader_; }
    void setDrawHeader(bool draw);
    const Color& headerColor() const { return headerColor_; }
    void setHeaderColor(const Color& color);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    bool drawPopupBackground() const { return drawPopupBackground_; }
    void setDrawPopupBackground(bool draw);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    const std::optional<PopupGradientBorderConfig>& gradientBorderConfig() const { return gradientBorderConfig_; }
    void setGradientBorderConfig(std::optional<PopupGradientBorderConfig> config);
    const std::optional<Color>& solidBorder() const { return solidBorder_; }
    void setSolidBorder(std::optional<Color> color);
    double solidBorderWidth() const { return solidBorderWidth_; }
    void setSolidBorderWidth(double width);
    // The colour the border is painted in.
    const std::optional<Color>& borderColor() const { return borderColor_; }

    void adjustBorderWidthToScreen();

protected:
    // The pixel ratio of the window's screen, else of the primary screen; none without screens.
    virtual std::optional<double> screenScale() const;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double headerHeight_;
    bool drawHeader_ = true;
    Color headerColor_;
    Color backgroundColor_;
    bool drawPopupBackground_ = true;
    double cornerRadius_;
    std::optional<PopupGradientBorderConfig> gradientBorderConfig_;
    std::optional<Color> solidBorder_;
    double solidBorderWidth_ = 1;
    std::optional<Color> borderColor_;
};
