#pragma once

// The two views of the captioned-icon toolbar: the bar (a bordered view a screen reader calls a
// tool bar) and an item (an event-announcing coloured view it calls a page tab).
//
// - An item has no accessibility children; an accessibility press sends "select" to its
//   delegate, as a press released over it does, and reports success.
// - Both report their frame on the screen, or an empty rectangle while not shown in a window.
// - An item that takes the focus (setTakesKeyboardFocus) is reached by Tab, and Space, Return
//   and Enter press it as a released press does.

#include <QRect>

#include "VXCocoaPackage/painted/bordered_view.h"
#include "VXCocoaPackage/plumbing/event_announcer_view.h"

class SignedIconsToolBarItemView : public VXEventAnnouncerView {
    Q_OBJECT

public:
    explicit SignedIconsToolBarItemView(QWidget* parent = nullptr);

    bool isAccessibilitySelected() const { return accessibilitySelected_; }
    void setAccessibilitySelected(bool selected);
    QRect accessibilityFrame() const;
    bool accessibilityPerformPress();
    void setTakesKeyboardFocus(bool takes);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool accessibilitySelected_ = false;
};

class SignedIconsToolBarView : public BorderedView {
    Q_OBJECT

public:
    explicit SignedIconsToolBarView(QWidget* parent = nullptr);

    QRect accessibilityFrame() const;
};
