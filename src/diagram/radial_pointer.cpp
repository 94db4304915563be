// The pointer on the diagram: a press, the drag that starts a file drag or turns the diagram,
// and the click on release.

#include "diagram/radial_pointer.h"

#include <cmath>
#include <numbers>

#include "diagram/diagram_control.h"
#include "diagram/diagram_shell.h"
#include "localization/radial_controller_localizable.h"
#include "scan/locations/item_icons.h"
#include "scan/tree/folder_system_item.h"
#include "scan/tree/special_system_item.h"

// ---- press, drag and rotation ----

bool RadialPointer::LMouseDown(QPointF point) {
    // The press point is the base from which the first turn step measures its angle.
    mPrevMouse = point;
    // Clearing the flag on each press keeps a drag whose release never got as far as LMouseClick's
    // reset from swallowing the next click.
    m_bWasDragging = false;
    return true;
}

bool RadialPointer::LMouseDragged(QPointF point) {
    if (c_.isRDAnimating()) return false;
    // A file drag is tried only until the flag is set. Once the diagram is turning, passing over
    // an item cannot start one.
    if (!m_bWasDragging && dragFromDiagramByPoint(point)) {
        m_bWasDragging = true;
        return true;
    }
    // A step without movement is accepted but not counted as a drag, so the release can still be a
    // click.
    if (point == mPrevMouse) return true;
    const QPointF center = c_.model().center;
    // The turn is the difference between the angles of the two points around the centre. With the
    // centre at (100, 100), moving from (200, 100) to (100, 200) goes from 0 to pi/2, a quarter
    // turn counter-clockwise as y points up. Crossing the negative x axis, say from 179 to -179
    // degrees, yields -358, which is the same as +2 modulo a full turn.
    const double turn = std::atan2(point.y() - center.y(), point.x() - center.x()) -
                        std::atan2(mPrevMouse.y() - center.y(), mPrevMouse.x() - center.x());
    gAngleOriginRadians += turn;
    gAngleOriginDegrees = gAngleOriginRadians * 180 / std::numbers::pi;
    mPrevMouse = point;
    m_bWasDragging = true;
    c_.setNeedsDisplayRadialViewandSelection();
    return true;
}

std::optional<std::string> RadialPointer::getDragFileInfoByPoint(QPointF point, const FileSystemItem** out) const {
    if (!c_.model().root || c_.isSelectedScanningRoot()) return std::nullopt;
    int ring = -1;
    const DiagramItem hit = c_.getItemByPoint(point, &ring, nullptr);
    const FileSystemItem* item = hit.fileItem();
    // The centre disc turns the diagram, as an empty ring does.
    if (!item || ring == 0) return std::nullopt;
    // Set ahead of every return that carries a text, so a caller that gets a text also has a
    // non-null item; dragFromDiagramByPoint dereferences it on that basis.
    if (out) *out = item;
    using L = RadialControllerLocalizable;
    if (item->isHidden()) return L::diagramHiddenItemsAtLabelWithItemName(item->getFullPath());
    if (item->isTopHiddenFlag()) return L::diagramNamedHiddenItemLabelWithItemName(item->getFullPath());
    if (item->isTopTrashFlag()) return L::diagramNamedTrashItemLabelWithItemName(item->getFullPath());
    if (item->isUnscanned() || item->isInaccessible() || item->isPurgeable()) return item->getDesc();
    return item->getFullPath();
}

// False means that no file drag began, because there is no text, no view or the view declined, and
// LMouseDragged then turns the diagram instead.
bool RadialPointer::dragFromDiagramByPoint(QPointF point) {
    const FileSystemItem* item = nullptr;
    const auto text = getDragFileInfoByPoint(point, &item);
    DiagramViewPort* view = c_.viewPort();
    if (!text || !view) return false;
    return view->startItemDrag({*text}, point, getFileIconAccordingToStorageType(*item));
}

// ---- the click ----

bool RadialPointer::LMouseClick(QPointF point, Qt::KeyboardModifiers modifiers) {
    if (c_.isSelectedScanningRoot()) return false;
    // The release that ends a drag uses up the flag here, before the animation check, so it is
    // reset even while an animation runs.
    if (m_bWasDragging) {
        m_bWasDragging = false;
        return false;
    }
    if (c_.isRDAnimating()) return false;
    int ring = 0;
    double start = 0;
    const DiagramItem hit = c_.getItemByPoint(point, &ring, &start);
    if (!hit || hit.isMarker(SectorMarker::Free)) return false;
    FileSystemItem* node = hit.fileItem();
    const auto* special = dynamic_cast<const SpecialSystemItem*>(node);
    // Special items and markers ignore the modifiers and go on to the plain click. For other hits
    // Control wins over Shift, and Shift over Alt.
    if (!special && !hit.marker()) {
        if (modifiers & Qt::ControlModifier) {
            c_.showInFinder(std::vector<DiagramItem>{hit});
            return false;
        }
        if (modifiers & Qt::ShiftModifier) {
            c_.showQuickLookFor(hit);
            return false;
        }
        if (modifiers & Qt::AltModifier) {
            c_.showInformationFor(std::vector<DiagramItem>{hit});
            return false;
        }
    }
    // The Free marker has already returned above, so a marker here is one that asks for a scan.
    const bool startsScan = hit.location() || hit.marker() || (special && special->isUnscanned());
    DiagramShell* shell = c_.treeController();
    if (!startsScan && node) {
        const VolumeFolderProtocol& root = *c_.model().root;
        // A click on the root itself leads outwards: to its parent if it has one, otherwise to the
        // free sector's toggle.
        if (root.isMe(hit)) {
            if (FolderSystemItem* parent = node->getParent()) {
                c_.moveUpTo(parent);
                return true;
            }
            if (!root.isVol()) {
                c_.toggleFreeSector();
            } else {
                const std::int64_t volume = root.getWholeItemSize();
                // The test for a positive volume must stay ahead of the division, because && stops
                // there when the size is zero.
                if (root.getFullRatio() < 0.99 && volume > 0 && root.getChildrenCountedSize() / volume == 0)
                    c_.toggleFreeSector();
            }
            return false;
        }
        auto* folder = dynamic_cast<FolderSystemItem*>(node);
        // What cannot be drilled into, such as a plain file or a pack, ends here; only a
        // FileVaultDirItem leads on, to the volume its link names.
        if (!folder || !node->isDir() || node->isPack()) {
            if (const auto* link = dynamic_cast<const FileVaultDirItem*>(node)) {
                if (shell) shell->selectVolumeByName(link->getVolumeLinkPath());
                return true;
            }
            return false;
        }
        SectorItem sector;
        sector.setM_pItem(hit);
        sector.setM_nSubLevel(ring);
        sector.setM_dSkAngle(start);
        c_.goTo(sector);
        return false;
    }
    // While the shell is already processing a volume, the click leaves that work alone.
    if (startsScan && !(shell && shell->getProcessingVol())) {
        c_.hidePanel();
        if (shell) {
            shell->stopAction();
            shell->startAction();
        }
    }
    return false;
}

void RadialPointer::didChangeDraggingState(bool dragging) {
    if (DiagramShell* shell = c_.treeController()) shell->setIsDragging(dragging);
}
