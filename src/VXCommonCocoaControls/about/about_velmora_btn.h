#pragma once

// AboutVelmoraBtn: the about window's logo, a hover button that shows the pointing hand over its
// whole bounds.

#include "VXCocoaPackage/buttons/hover_custom_button.h"

class AboutVelmoraBtn : public HoverCustomButton {
    Q_OBJECT

public:
    explicit AboutVelmoraBtn(QWidget* parent = nullptr);
};
