#pragma once

// VXUpdateLayerHandlingView: hands each repaint to a closure, so that its user can restyle the
// view whenever Qt asks it to paint. Without a closure it paints nothing.

#include <QWidget>

#include <functional>

class VXUpdateLayerHandlingView : public QWidget {
    Q_OBJECT

public:
    explicit VXUpdateLayerHandlingView(QWidget* parent = nullptr);

    const std::function<void()>& onUpdateLayer() const { return onUpdateLayer_; }
    void setOnUpdateLayer(std::function<void()> handler) { onUpdateLayer_ = std::move(handler); }
    // What a repaint runs; other code may call it too.
    void updateLayer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onUpdateLayer_;
};
