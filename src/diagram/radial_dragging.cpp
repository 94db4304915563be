/*
 * Turns mouse presses and drags on the diagram into either a drag of the item under the pointer or
 * a rotation about the centre, and controls the scan pulse. A press records its point and clears
 * the drag flag; the first movement tries to carry an item, and if that does not start, the
 * movement rotates the diagram instead. The animation methods share m_bIsAnimating, which lets a
 * suspended pulse resume without restarting the ring limit.
 */
#include <cmath>
#include <numbers>

#include "diagram/radial_controller.h"
#include "localization/radial_controller_localizable.h"
#include "scan/locations/item_icons.h"
#include "scan/tree/folder_system_item.h"

bool RadialController::LMouseDown(QPointF point) {
    mPrevMouse = point;
    m_bWasDragging = false;
    return true;
}

bool RadialController::LMouseDragged(QPointF point) {
    if (isRDAnimating()) return false;
    if (!m_bWasDragging && dragFromDiagramByPoint(point)) {
        m_bWasDragging = true;
        return true;
    }
    if (point == mPrevMouse) return true;
    // The turn is the difference of two pointer angles, so moving along a radius turns nothing.
    // From (10, 0) to (0, 10) about the centre it is pi/2, a quarter turn counter-clockwise.
    const double turn = std::atan2(point.y() - m_Center.y(), point.x() - m_Center.x()) -
                        std::atan2(mPrevMouse.y() - m_Center.y(), mPrevMouse.x() - m_Center.x());
    gAngleOriginRadians += turn;
    gAngleOriginDegrees = gAngleOriginRadians * 180 / std::numbers::pi;
    mPrevMouse = point;
    m_bWasDragging = true;
    setNeedsDisplayRadialViewandSelection();
    return true;
}

std::optional<std::string> RadialController::getDragFileInfoByPoint(QPointF point, const FileSystemItem** out) const {
    if (!m_pRoot || isSelectedScanningRoot()) return std::nullopt;
    int ring = -1;
    const DiagramItem hit = getItemByPoint(point, &ring, nullptr);
    const FileSystemItem* item = hit.fileItem();
    // The centre disc turns the diagram, as an empty ring does.
    if (!item || ring == 0) return std::nullopt;
    if (out) *out = item;
    using L = RadialControllerLocalizable;
    if (item->isHidden()) return L::diagramHiddenItemsAtLabelWithItemName(item->getFullPath());
    if (item->isTopHiddenFlag()) return L::diagramNamedHiddenItemLabelWithItemName(item->getFullPath());
    if (item->isTopTrashFlag()) return L::diagramNamedTrashItemLabelWithItemName(item->getFullPath());
    if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) return item->getDesc();
    return item->getFullPath();
}

bool RadialController::dragFromDiagramByPoint(QPointF point) {
    const FileSystemItem* item = nullptr;
    const auto text = getDragFileInfoByPoint(point, &item);
    if (!text || !viewPort_) return false;
    // Dereferencing the item relies on getDragFileInfoByPoint writing it before it returns any
    // text.
    return viewPort_->startItemDrag({*text}, point, getFileIconAccordingToStorageType(*item));
}

void RadialController::StartAnimation() {
    m_bIsAnimating = true;
    m_pAnimController.initAnimation(clock_->now());
    if (viewPort_) viewPort_->startPulse();
}

void RadialController::StopAnimation() {
    if (viewPort_) viewPort_->stopPulse();
    m_pAnimController.stopAnimation();
    m_bIsAnimating = false;
}

// Leaves m_bIsAnimating set, which is how ResumeAnimation tells a suspended pulse from a stopped
// one.
void RadialController::SuspendAnimation() {
    if (m_bIsAnimating && viewPort_) viewPort_->stopPulse();
}

void RadialController::ResumeAnimation() {
    if (m_bIsAnimating && viewPort_ && !viewPort_->isAnimationViewHidden() && isSelectedScanningRoot())
        viewPort_->startPulse();
}
