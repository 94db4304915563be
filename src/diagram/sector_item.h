#pragma once

// Two small values of the diagram: the sector that names what is shown on which ring from
// which start, and the element that presents one sector to assistive technologies.

#include <QAccessible>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <string>

#include "diagram/diagram_item.h"

// One drawn sector: the object shown, its ring (0 the root disc) and its start as a fraction
// of the full turn. A copy shares the object, nothing else.
class SectorItem {
public:
    SectorItem() = default;

    void cleanSector() { *this = SectorItem(); }
    // None for none, else a new sector with the same object, ring and start.
    static std::shared_ptr<SectorItem> buildCopyOf(const SectorItem* sector);

    const DiagramItem& m_pItem() const { return item_; }
    void setM_pItem(DiagramItem item) { item_ = std::move(item); }
    int m_nSubLevel() const { return subLevel_; }
    void setM_nSubLevel(int subLevel) { subLevel_ = subLevel; }
    double m_dSkAngle() const { return skAngle_; }
    void setM_dSkAngle(double skAngle) { skAngle_ = skAngle; }

private:
    DiagramItem item_;
    int subLevel_ = 0;
    double skAngle_ = 0;
};

// A sector as a button for assistive technologies. The chart view makes one per drawn sector.
class RadialSectorAccessibilityElement {
public:
    QWidget* parentView() const { return parentView_.data(); }
    void setParentView(QWidget* view) { parentView_ = view; }
    const std::string& sectorLabel() const { return sectorLabel_; }
    void setSectorLabel(std::string label) { sectorLabel_ = std::move(label); }
    const std::string& sectorValue() const { return sectorValue_; }
    void setSectorValue(std::string value) { sectorValue_ = std::move(value); }
    const std::string& sectorIdentifier() const { return sectorIdentifier_; }
    void setSectorIdentifier(std::string identifier) { sectorIdentifier_ = std::move(identifier); }
    // The sector's bounding box in the parent view, y up as the diagram's geometry.
    QRectF boundsInView() const { return boundsInView_; }
    void setBoundsInView(const QRectF& bounds) { boundsInView_ = bounds; }

    bool isAccessibilityElement() const { return true; }
    QAccessible::Role accessibilityRole() const { return QAccessible::Button; }
    const std::string& accessibilityLabel() const { return sectorLabel_; }
    const std::string& accessibilityValue() const { return sectorValue_; }
    const std::string& accessibilityIdentifier() const { return sectorIdentifier_; }
    QWidget* accessibilityParent() const { return parentView(); }
    // The bounds in screen coordinates (Qt's, y down); the zero rectangle when the view is gone
    // or its window is not shown.
    QRectF accessibilityFrame() const;

private:
    QPointer<QWidget> parentView_;
    std::string sectorLabel_;
    std::string sectorValue_;
    std::string sectorIdentifier_;
    QRectF boundsInView_;
};
