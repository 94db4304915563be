#pragma once

// What the diagram's controller offers the parts it owns (the pointer, the animations, the item
// actions) and the views that read it: the model of the current refresh to read, and the few
// things they may ask of it. What the user did on the diagram (drill in or out, reveal, show
// information, preview) arrives as DiagramControllerProtocol's calls; the animations change
// the shown state only through the setters below. Main thread only.

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <memory>

#include "diagram/diagram_controller_protocol.h"
#include "diagram/diagram_model.h"

class AnimController;
class DiagramShell;
class DiagramViewPort;

class DiagramControl : public DiagramControllerProtocol {
public:
    // The model of the current refresh, its sectors laid out (the caller holds the tree's lock
    // when the tree may change meanwhile); the root and the total without laying them out.
    virtual const DiagramModel& model() const = 0;
    virtual const std::shared_ptr<VolumeFolderProtocol>& rootItem() const = 0;
    virtual std::int64_t totalSize() const = 0;
    virtual DiagramShell* treeController() const = 0;
    virtual DiagramViewPort* viewPort() const = 0;
    // Expires with the controller; delayed blocks hold it weakly.
    virtual std::weak_ptr<void> lifetime() const = 0;
    virtual bool isSelectedScanningRoot() const = 0;
    virtual bool isRDAnimating() const = 0;
    virtual DiagramItem getItemByPoint(QPointF point, int* resSubLevel, double* resSkAngle) const = 0;

    // ---- what the user did ----
    // Shows or hides the free sector of the root, animated.
    virtual void toggleFreeSector() = 0;
    virtual void hidePanel() = 0;
    virtual bool OperateMouseMoveByPoint(QPointF point, QRectF* drawRect) = 0;
    virtual void setNeedsDisplayRadialViewandSelection() = 0;

    // ---- the shown state, as the animations change it ----
    virtual void setRoot(std::shared_ptr<VolumeFolderProtocol> item, bool setAnyway, bool withRedraw) = 0;
    virtual void ReinitRootParams() = 0;
    virtual void applyRootForLists() = 0;
    virtual void invalidateSectorLayout() = 0;
    virtual void clearPointedSector() = 0;
    virtual void cleanSelectedItems() = 0;
    virtual void recacSelItemsParameters() = 0;
    virtual void setDrawFreeSector(bool draw) = 0;
    // The share of the turn the occupied space takes; the total follows it.
    virtual void setFullRatio(double ratio) = 0;
    virtual void setTotalSize(std::int64_t total) = 0;
    // Limits the ring count while a volume is scanned.
    virtual AnimController& animController() = 0;

protected:
    ~DiagramControl() = default;
};
