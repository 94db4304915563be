#pragma once

// The root view of the extra-tools tile: an announcer of hover and clicks that paints the tile's
// selection highlight behind its children, and that readers see as a button.

#include <QRectF>

#include <optional>

#include "VXCocoaPackage/plumbing/event_announcer_view.h"
#include "foundation/color.h"

// The highlight: a rounded rectangle with a fill and a ring, colours already resolved.
struct ExtraToolsSelectionLayer {
    QRectF frame;
    double cornerRadius = 0;
    Color backgroundColor;
    Color borderColor;
    double borderWidth = 0;
    bool operator==(const ExtraToolsSelectionLayer&) const = default;
};

class ExtraToolsTileView : public VXEventAnnouncerView {
    Q_OBJECT

public:
    explicit ExtraToolsTileView(QWidget* parent = nullptr);

    const ExtraToolsSelectionLayer& selectionLayer() const { return selectionLayer_; }
    void setSelectionLayer(const ExtraToolsSelectionLayer& layer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ExtraToolsSelectionLayer selectionLayer_;
};
