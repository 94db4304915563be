#pragma once

// FadedImageView: an image view with an opacity of its own (the toolkit's alphaValue), which
// the expandable field's icon uses to look disabled.

#include "VXCocoaPackage/controls/image_view.h"

class FadedImageView : public ImageView {
    Q_OBJECT

public:
    using ImageView::ImageView;

    double alphaValue() const { return alphaValue_; }
    void setAlphaValue(double alpha);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double alphaValue_ = 1;
};
