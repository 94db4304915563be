#pragma once

// LayerBackedColoredView: a flat colour, once the view is layer-backed. A view made from an
// interface becomes so when it wakes (awakeFromNib); one made in code paints nothing until
// setLayerBacked(true), whatever its colour.

#include <QWidget>

#include <optional>

#include "foundation/color.h"

class LayerBackedColoredView : public QWidget {
    Q_OBJECT

public:
    explicit LayerBackedColoredView(QWidget* parent = nullptr);

    void awakeFromNib() { setLayerBacked(true); }
    bool isLayerBacked() const { return layerBacked_; }
    void setLayerBacked(bool on);
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool layerBacked_ = false;
    std::optional<Color> color_;
};
