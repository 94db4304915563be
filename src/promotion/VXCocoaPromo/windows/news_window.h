#pragma once

// The news window: the promotion window with rounded corners (radius 5) that clip its page.

#include "promotion/VXCocoaPromo/windows/promo_window.h"

class NewsWindow : public PromoWindow {
public:
    static constexpr double kCornerRadius = 5;

    explicit NewsWindow(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
