#pragma once

// The view behind one half of the selection footer: it paints its MultyStrokeLayer, when it has
// one, under its children and keeps the layer's bounds and shapes on its own rectangle. Without
// a layer it paints nothing.

#include <QWidget>

#include <memory>

#include "collection/footer/multy_stroke_layer.h"

class MultyStrokeBackgroundView : public QWidget {
    Q_OBJECT

public:
    explicit MultyStrokeBackgroundView(QWidget* parent = nullptr);
    ~MultyStrokeBackgroundView() override;

    MultyStrokeLayer* layer() const { return layer_.get(); }
    // Takes the layer over, sized to the view.
    void setLayer(std::unique_ptr<MultyStrokeLayer> layer);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<MultyStrokeLayer> layer_;
};
