#pragma once

// A scroll view that scrolls along one axis only. The axis of a gesture is decided at its start
// (a device without phases decides on every event): a gesture that runs mainly along the other
// axis, or exactly diagonally, is offered to the ancestors in turn, which may scroll it. Later
// events of the gesture, momentum included, follow that decision. Main thread only.

#include <QScrollArea>

class QWheelEvent;

class VXCompinedScrollView : public QScrollArea {
    Q_OBJECT

public:
    enum class ScrollDirection { vertical = 0, horizontal = 1 };

    explicit VXCompinedScrollView(QWidget* parent = nullptr);

    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction) { scrollDirection_ = direction; }
    bool currentScrollMatches() const { return currentScrollMatches_; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    bool currentScrollMatches_ = false;
    ScrollDirection scrollDirection_ = ScrollDirection::horizontal;
};
