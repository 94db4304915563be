#pragma once

// A view that no click ever hits: presses, releases, moves and the wheel over it or over any
// widget inside it go to the widgets beneath it.

#include <QWidget>

class VXThroughClickingView : public QWidget {
    Q_OBJECT
public:
    explicit VXThroughClickingView(QWidget* parent = nullptr);
};
