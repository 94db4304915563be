#pragma once

// ViewWithHiddenStateAtSpecifiedApperenceMode: a view shown only under the dark appearance.
// It checks when its parent lays it out (resizes) and when the appearance changes; a hidden
// widget gets no layout of its own, so the parent's is watched.

#include <QWidget>

class ViewWithHiddenStateAtSpecifiedApperenceMode : public QWidget {
    Q_OBJECT

public:
    explicit ViewWithHiddenStateAtSpecifiedApperenceMode(QWidget* parent = nullptr);

    // Hides the view under the light appearance and shows it otherwise.
    void applyAppearance();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void watchParent();
    QWidget* watched_ = nullptr;
};
