#pragma once

// An image view and a label that let every mouse event through to the view behind them, so that
// a click on a button's own icon or title presses the button.

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"

class ImageViewWithClickIgnoring : public ImageView {
    Q_OBJECT

public:
    explicit ImageViewWithClickIgnoring(QWidget* parent = nullptr) : ImageView(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

class TextFieldWithClickIgnoring : public AttributedLabel {
    Q_OBJECT

public:
    explicit TextFieldWithClickIgnoring(QWidget* parent = nullptr) : AttributedLabel(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};
