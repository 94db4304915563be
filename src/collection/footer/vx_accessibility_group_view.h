#pragma once

// A container that a screen reader may see as a group with a label (setAccessibleName), once it
// is marked as one; before that it is a plain view.

#include <QWidget>

class VXAccessibilityGroupView : public QWidget {
    Q_OBJECT

public:
    explicit VXAccessibilityGroupView(QWidget* parent = nullptr);

    bool isAccessibilityGroup() const { return group_; }
    void setAccessibilityGroup(bool group) { group_ = group; }

private:
    bool group_ = false;
};
