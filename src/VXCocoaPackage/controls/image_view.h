#pragma once

// ImageView: a view that shows one image, fitted into its bounds with its proportions kept
// (never enlarged), centred; the image views of the kit build on it.
// On Linux: NSUnsmoothableImageView is our own Qt widget; the prefix only recalls the design's kit.

#include <QWidget>

#include "foundation/image.h"

// `content` fitted into `frame` with its proportions kept, never enlarged, centred.
QRectF fittedRect(QSizeF content, const QRectF& frame);

class ImageView : public QWidget {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(Image image);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image image_;
};

// The image view of the unsmoothable family: it draws as the plain one (an image has no text).
class NSUnsmoothableImageView : public ImageView {
    Q_OBJECT

public:
    using ImageView::ImageView;
};
