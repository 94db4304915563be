#pragma once

// The digit shortcuts of the preferences windows: Ctrl (the command key here) with a digit of the
// main row selects a tab. The key is matched by where it sits, not by what it types, so Shift (which
// makes Qt report "!" for 1 on a US layout) and other layouts still find the digit.

#include <optional>

class QKeyEvent;

// 1 to 9 for the keys 1 to 9 of the main row, 10 for its 0; none for any other key, the keypad's
// digits included.
std::optional<int> mainRowDigitNumber(const QKeyEvent& event);
