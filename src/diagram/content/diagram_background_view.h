#pragma once

// A view that draws one image stretched over its bounds: the large diagram picture of the
// overview and the right panel's overview background. Without an image it draws nothing.

#include <QImage>
#include <QWidget>

#include "foundation/image.h"

class DiagramBackgroundView : public QWidget {
    Q_OBJECT

public:
    explicit DiagramBackgroundView(QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(Image image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image image_;
    QImage rendered_;
};
