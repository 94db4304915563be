#pragma once

// The pointer on the diagram, owned by its RadialController and asking it through
// DiagramControl: a press remembers the point; the first drag step either starts a file drag
// through the view or turns the diagram, and later steps turn it; the release is a click unless
// it ended a drag, and what it asks for (a drill, a reveal, a scan) goes to the controller.
// Points are in the view's coordinates with y up. Main thread only.

#include <QPointF>

#include <optional>
#include <string>

class FileSystemItem;
class DiagramControl;

class RadialPointer {
public:
    explicit RadialPointer(DiagramControl& controller) : c_(controller) {}
    RadialPointer(const RadialPointer&) = delete;
    RadialPointer& operator=(const RadialPointer&) = delete;

    bool LMouseDown(QPointF point);
    bool LMouseDragged(QPointF point);
    // The release: a click unless it ended a drag; true only when it started a drill out or a
    // switch to a linked volume.
    bool LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers = {});
    bool wasDragging() const { return m_bWasDragging; }
    bool dragFromDiagramByPoint(QPointF point);
    // What a drag of the point carries: a path, or a label for what has none of its own; the
    // item it stands for goes to `item` when given.
    std::optional<std::string> getDragFileInfoByPoint(QPointF point, const FileSystemItem** item = nullptr) const;
    void didChangeDraggingState(bool dragging);

private:
    DiagramControl& c_;
    QPointF mPrevMouse;
    bool m_bWasDragging = false;
};
