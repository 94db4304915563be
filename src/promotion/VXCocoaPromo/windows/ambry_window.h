#pragma once

// The window of the maker's other tools: the promotion window with square corners.

#include "promotion/VXCocoaPromo/windows/promo_window.h"

class AmbryWindow : public PromoWindow {
public:
    explicit AmbryWindow(QWidget* parent = nullptr) : PromoWindow(parent) { setObjectName(QStringLiteral("AmbryWindow")); }
};
