#pragma once

// A top-level widget that a controller makes and owns. A controller is a QObject, which Qt does
// not let be a widget's parent, so this holder deletes the widget when it goes, wherever a
// container has put the widget since; a widget that went first is not deleted twice. Declare it
// as the controller's last member, so that the widget goes while the rest of the controller that
// its children may still call is whole. Main thread only.

#include <QPointer>

template <class Widget>
class OwnedWidget {
public:
    OwnedWidget() = default;
    ~OwnedWidget() { delete widget_.data(); }
    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;

    // Takes `widget`, deleting the one held before.
    void reset(Widget* widget = nullptr) {
        Widget* old = widget_.data();
        widget_ = widget;
        if (old != widget) delete old;
    }
    Widget* get() const { return widget_.data(); }
    Widget* operator->() const { return widget_.data(); }
    explicit operator bool() const { return !widget_.isNull(); }

private:
    QPointer<Widget> widget_;
};
