#pragma once

// VXShadowView: the soft shadow of a shape, outside it (drop) or inside it (inner), without the
// shape itself, so that what lies under or inside the shape stays visible.
//
// - The shape comes from a closure mapping the bounds to a path (y-up); without it, or without
//   a colour, nothing is painted.
// - The geometry (shadowGeometry) is rebuilt when the size, the radius, the offset, the mode or
//   the shape changes, not when the colour or the opacity does.
// - Qt widgets clip to their rectangle: a drop shadow shows only inside the view's bounds, so give
//   the view room around its shape.

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

// Where a shadow is cast and where it may show, in y-up coordinates.
struct ShadowGeometry {
    double spread = 0;      // radius + the larger offset component
    QRectF frame;           // the bounds grown by 3 x spread
    QPainterPath mask;      // drop: the frame less the shape; inner: the shape
    QPainterPath shadow;    // drop: the shape; inner: the frame less the shape
};
ShadowGeometry shadowGeometry(const QRectF& bounds, double radius, QSizeF offset, bool innerShadow,
                              const QPainterPath& shape);

class VXShadowView : public QWidget {
    Q_OBJECT

public:
    using BuildShadowPath = std::function<QPainterPath(const QRectF& bounds)>;

    explicit VXShadowView(QWidget* parent = nullptr);

    const std::optional<QColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<QColor> color);
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius);
    QSizeF shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(QSizeF offset);
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);
    bool isInnerShadow() const { return isInnerShadow_; }
    void setIsInnerShadow(bool inner);
    const BuildShadowPath& buildShadowPathBlock() const { return buildShadowPathBlock_; }
    void setBuildShadowPathBlock(BuildShadowPath block);

    // The geometry painted now; none without a shape.
    const std::optional<ShadowGeometry>& geometry() const { return geometry_; }

protected:
    void updateShadowPath();
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<QColor> shadowColor_;
    double shadowRadius_ = 1;
    QSizeF shadowOffset_{0, 0};
    float shadowOpacity_ = 1.0f;
    bool isInnerShadow_ = false;
    BuildShadowPath buildShadowPathBlock_;
    std::optional<ShadowGeometry> geometry_;
};
