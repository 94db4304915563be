#pragma once

// VXMenuScrollView: the frame of a context menu's table. The table fills its width and keeps its
// rows' height; the wheel does nothing, so the menu never scrolls.

#include <QWidget>

class VXMenuScrollView : public QWidget {
    Q_OBJECT

public:
    explicit VXMenuScrollView(QWidget* parent = nullptr);

    QWidget* documentView() const { return document_; }
    // The view is not owned before; it becomes a child.
    void setDocumentView(QWidget* view);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* document_ = nullptr;
};
