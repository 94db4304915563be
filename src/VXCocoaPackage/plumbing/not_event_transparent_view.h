#pragma once

// NotEventTransparentView: a view that consumes the pointer, wheel, key and tablet events it
// receives instead of handing them to the views behind it and up the chain. Hit testing, focus and
// painting are a plain view's; it tracks the mouse so that moves over it end there too.

#include <QEvent>
#include <QWidget>

class NotEventTransparentView : public QWidget {
    Q_OBJECT

public:
    explicit NotEventTransparentView(QWidget* parent = nullptr);

    // Whether the view consumes events of `type`.
    static bool consumes(QEvent::Type type);

protected:
    bool event(QEvent* event) override;
};
