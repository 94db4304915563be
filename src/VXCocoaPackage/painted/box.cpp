/*
 * Reapplies the hairline rule to the border width on show and screen change events.
 */
#include "VXCocoaPackage/painted/box.h"

#include <QEvent>

#include "VXCocoaPackage/painted/paint_scale.h"

VXBox::VXBox(QWidget* parent) : BorderedView(parent) { setBorderWidth(1.0); }

void VXBox::applyHairlineRule(std::optional<double> scale) {
    // Recorded once, because the setter below may replace 0.5 with 1.0 and the current width would
    // then no longer show that the rule applies.
    if (!originalBorderWidth_) originalBorderWidth_ = borderWidth();
    if (*originalBorderWidth_ != 0.5) return;
    setBorderWidth(hairlineWidth(0.5, scale));
}

bool VXBox::event(QEvent* event) {
    const bool handled = BorderedView::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal) applyHairlineRule(widgetScale(this));
    return handled;
}
