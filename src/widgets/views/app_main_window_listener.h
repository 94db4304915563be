#pragma once

// What gets the main window's key presses before the window's own handling: the keys that the
// focused widget left reach the window, which offers each to its listener first.

class QKeyEvent;

class AppMainWindowListener {
public:
    virtual ~AppMainWindowListener() = default;
    // True when the key was handled; it then goes no further.
    virtual bool appMainWindowWithHandle(QKeyEvent* event) = 0;
};
