#pragma once

// The drop area's icon: an image drawn scaled into the whole view. Its natural size is the
// image's (zero without one). Setting an image neither repaints the view nor tells the layout:
// the owner sets it before the view is shown.
// On Linux: NSUnsmoothableImageView is our own Qt widget; the NS prefix only recalls the design's kit.

#include <QWidget>

#include "foundation/image.h"

class NSNotHandlingSelfDrawingImageView : public QWidget {
    Q_OBJECT

public:
    explicit NSNotHandlingSelfDrawingImageView(QWidget* parent = nullptr);

    const Image& image() const { return image_; }
    void setImage(Image image) { image_ = std::move(image); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image image_;
};
