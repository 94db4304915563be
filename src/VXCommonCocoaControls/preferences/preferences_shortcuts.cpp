#include "VXCommonCocoaControls/preferences/preferences_shortcuts.h"

#include <QKeyEvent>

#include <array>

namespace {

// X11 key codes of the main row's 1 … 9 and 0 (evdev 2 … 11, plus 8).
constexpr quint32 kX11DigitOne = 10;
constexpr quint32 kX11DigitZero = 19;

// What Shift makes of 1 … 9 and 0 on the US layout, for events that carry no key code.
constexpr std::array<int, 10> kShiftedDigits = {Qt::Key_Exclam,     Qt::Key_At,         Qt::Key_NumberSign,
                                                Qt::Key_Dollar,     Qt::Key_Percent,    Qt::Key_AsciiCircum,
                                                Qt::Key_Ampersand,  Qt::Key_Asterisk,   Qt::Key_ParenLeft,
                                                Qt::Key_ParenRight};

}  // namespace

std::optional<int> mainRowDigitNumber(const QKeyEvent& event) {
    if (event.modifiers().testFlag(Qt::KeypadModifier)) return std::nullopt;
    if (const quint32 code = event.nativeScanCode(); code != 0) {
        if (code >= kX11DigitOne && code <= kX11DigitZero) return int(code - kX11DigitOne) + 1;
        return std::nullopt;
    }
    const int key = event.key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9) return key - Qt::Key_1 + 1;
    if (key == Qt::Key_0) return 10;
    for (std::size_t i = 0; i < kShiftedDigits.size(); ++i) {
        if (kShiftedDigits[i] == key) return int(i) + 1;
    }
    return std::nullopt;
}
