/*
 * Links touch bar identifiers to window buttons through their roles. makeItem() takes a snapshot
 * of a button, while touchBarButtonAction() uses only the identifier to find the live button
 * again, so a press acts on the window as it is now, even when the copy's title is out of date.
 */
#include "VXAlert/vx_custom_alert_touch_bar.h"

#include "VXAlert/vx_custom_alert_window.h"

namespace VXAlertTouchBarModel {

std::optional<VXAlertButtonType> buttonType(std::string_view touchBarIdentifier) {
    using T = VXAlertButtonType;
    namespace id = VXAlertTouchBarIdentifier;
    if (touchBarIdentifier == id::ok) return T::response(T::Response::first);
    if (touchBarIdentifier == id::cancel) return T::response(T::Response::second);
    if (touchBarIdentifier == id::third) return T::response(T::Response::third);
    if (touchBarIdentifier == id::info) return T::support(T::Support::readMoreButton);
    // Spaces end here too: they are listed in the bar but have no role, so no item is made for
    // them.
    return std::nullopt;
}

VXAlertTouchBar makeTouchBar() {
    namespace id = VXAlertTouchBarIdentifier;
    VXAlertTouchBar bar;
    for (const std::string_view item : {id::flexibleSpace, id::info, id::fixedSpaceLarge, id::third, id::fixedSpaceLarge,
                                        id::fixedSpaceLarge, id::fixedSpaceLarge, id::cancel, id::ok})
        bar.defaultItemIdentifiers.emplace_back(item);
    return bar;
}

std::optional<VXAlertTouchBarItem> makeItem(VXCustomAlertWindowImpl& window, std::string_view identifier) {
    const auto role = buttonType(identifier);
    if (!role) return std::nullopt;
    // The cast gives null both for a missing view and for one that is not a KitButton.
    const auto* button = qobject_cast<const KitButton*>(window.buttonView(*role));
    if (!button) return std::nullopt;
    TouchBarButton view;
    view.title = button->title();
    view.target = &window;
    view.tbItemIdentifier = std::string(identifier);
    view.hidden = button->isHidden();
    if (identifier == VXAlertTouchBarIdentifier::ok) view.bezelColor = kTouchBarSystemBlue;
    return VXAlertTouchBarItem{std::string(identifier), *role, std::move(view)};
}

void touchBarButtonAction(VXCustomAlertWindowImpl& window, const TouchBarButton& sender) {
    if (!sender.tbItemIdentifier) return;
    const auto role = buttonType(*sender.tbItemIdentifier);
    if (!role) return;
    const QWidget* button = window.buttonView(*role);
    if (!button) return;
    // Asks the window what this button stands for now, so that the press does what a click on it
    // would do.
    if (const auto type = window.buttonType(button)) window.perform(*type);
}

}  // namespace VXAlertTouchBarModel
