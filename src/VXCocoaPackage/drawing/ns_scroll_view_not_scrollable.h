#pragma once

// NSScrollViewNotScrollable: a scroll area that the wheel and the trackpad never move, over its
// content or its scroll bars; the event stops here, so an enclosing scroll area does not move
// either.
// On Linux: our own Qt classes; the NS prefix only recalls the design's kit.

#include <QScrollArea>

class NSScrollViewNotScrollable : public QScrollArea {
    Q_OBJECT

public:
    explicit NSScrollViewNotScrollable(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
