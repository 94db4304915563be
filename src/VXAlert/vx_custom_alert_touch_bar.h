#pragma once

// The touch bar of the custom alert window, as a model.
// On Linux: there is no touch-bar hardware, so nothing draws it; what it would show and what its
// buttons do are kept and tested.
//
// - The bar holds copies of the window's link, third, second and first buttons, the first tinted
//   blue. A copy takes the title and hidden state its window button has when the item is made;
//   pressing it acts exactly as clicking that window button.
// - The window's applyControlStyles() drops the bar, so that it is made again on the next ask.
// - Main thread only.

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VXAlert/vx_custom_alert_window_config.h"
#include "foundation/color.h"

class VXCustomAlertWindowImpl;

namespace VXAlertTouchBarIdentifier {
inline constexpr std::string_view ok = "alert_ok";
inline constexpr std::string_view cancel = "alert_cancel";
inline constexpr std::string_view third = "alert_third";
inline constexpr std::string_view info = "alert_info";
// The bar's standard spaces.
inline constexpr std::string_view flexibleSpace = "touchBar.flexibleSpace";
inline constexpr std::string_view fixedSpaceLarge = "touchBar.fixedSpaceLarge";
}  // namespace VXAlertTouchBarIdentifier

// The blue of the first button's copy.
inline constexpr Color kTouchBarSystemBlue = Color::fromBytes(0x00, 0x7a, 0xff);

// The push button that is a copy's view.
struct TouchBarButton {
    std::string title;
    // Whom the press goes to: the window controller of the copied button.
    QPointer<QObject> target;
    std::optional<std::string> tbItemIdentifier;
    bool hidden = false;
    // None: the bar's default look.
    std::optional<Color> bezelColor;
};

struct VXAlertTouchBarItem {
    std::string identifier;
    // The role of the window button it copies.
    VXAlertButtonType role;
    TouchBarButton view;
};

struct VXAlertTouchBar {
    std::vector<std::string> defaultItemIdentifiers;
    // The items made so far, each once for the bar's life.
    std::map<std::string, VXAlertTouchBarItem, std::less<>> items;
};

namespace VXAlertTouchBarModel {

// The role an item identifier stands for; none for anything but the four alert identifiers.
std::optional<VXAlertButtonType> buttonType(std::string_view touchBarIdentifier);
// The nine default items: flexible space, info, large space, third, three large spaces,
// cancel, ok.
VXAlertTouchBar makeTouchBar();
// The copy of the window button of the identifier's role; none for an unknown identifier or a
// missing button.
std::optional<VXAlertTouchBarItem> makeItem(VXCustomAlertWindowImpl& window, std::string_view identifier);
// What a copy's press does: the role of its item performed through the window.
void touchBarButtonAction(VXCustomAlertWindowImpl& window, const TouchBarButton& sender);

}  // namespace VXAlertTouchBarModel
