#pragma once

// ViewWithClickIgnoring: a view that neither it nor its subviews take clicks; they reach the
// views behind it.

#include <QWidget>

class ViewWithClickIgnoring : public QWidget {
    Q_OBJECT

public:
    explicit ViewWithClickIgnoring(QWidget* parent = nullptr) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
};
