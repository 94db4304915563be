#pragma once

// VXMaskedImageView: its image stretched to the bounds, tinted in the default colour outside the
// mask rectangle and in the masked colour inside it (masked_view.h). The tints keep the image's
// alpha. Without an image it draws as the plain image view.

#include <QImage>
#include <QSize>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/controls/masked_view.h"

// `image` rendered at `pixelSize` with every pixel's colour replaced by `color`, alpha kept.
QImage tintedCopy(const Image& image, QSize pixelSize, const QColor& color);

class VXMaskedImageView : public ImageView, public VXMaskedView {
    Q_OBJECT

public:
    explicit VXMaskedImageView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
