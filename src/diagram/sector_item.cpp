/*
 * Copies sectors by value and maps an element's box to the screen: first a flip within the view's
 * height, then a shift by the view's global origin.
 */
#include "diagram/sector_item.h"

#include "VXCocoaPackage/views/flip.h"

std::shared_ptr<SectorItem> SectorItem::buildCopyOf(const SectorItem* sector) {
    if (!sector) return nullptr;
    return std::make_shared<SectorItem>(*sector);
}

QRectF RadialSectorAccessibilityElement::accessibilityFrame() const {
    QWidget* view = parentView_.data();
    if (!view || !view->window()->isVisible()) return {};
    const QRectF inView = yUpRectToQt(boundsInView_, view->height());
    return inView.translated(QPointF(view->mapToGlobal(QPoint(0, 0))));
}
