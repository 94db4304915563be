#pragma once

// WhiteView: a ColoredView with a white background from the start.

#include "VXCocoaPackage/painted/colored_view.h"

class WhiteView : public ColoredView {
    Q_OBJECT

public:
    explicit WhiteView(QWidget* parent = nullptr) : ColoredView(parent) { setBackgroundColor(Color(1, 1, 1)); }
};
