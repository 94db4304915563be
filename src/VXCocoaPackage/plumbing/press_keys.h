#pragma once

// The keys that press a focused button, one rule for every button of the kit: Space, Return and
// Enter (and Select), with no modifier but the keypad's, as on the desktops. A key with Ctrl,
// Alt, Shift or Meta is left to the window's shortcuts.

#include <QKeyEvent>

inline bool isReturnKey(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !(key.modifiers() & ~Qt::KeypadModifier);
}

inline bool isPressKey(const QKeyEvent& key) {
    if (key.modifiers() & ~Qt::KeypadModifier) return false;
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Select || key.key() == Qt::Key_Return ||
           key.key() == Qt::Key_Enter;
}
