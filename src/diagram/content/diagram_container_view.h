#pragma once

// The backdrop of the live diagram: the diagram background colour over the bounds, then the
// image "diagram_light" when the bundle has one.

#include <QWidget>

class DiagramContainerView : public QWidget {
    Q_OBJECT

public:
    explicit DiagramContainerView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
