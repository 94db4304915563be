#pragma once

// The media-resources dialog's footer background: a ColoredView whose background colour fills the
// bounds with only the two bottom corners rounded by its corner radius, so that it meets the
// window's rounded bottom edge and the straight line above it.

#include <QPainterPath>
#include <QSizeF>

#include "VXCocoaPackage/painted/colored_view.h"

// The outline for bounds of `size` (Qt coordinates): square top corners, rounded bottom ones,
// the radius clamped to half the shorter side.
QPainterPath bottomRoundedRectPath(QSizeF size, double radius);

class VXMediaResourcesFooterBackgroundView : public ColoredView {
    Q_OBJECT

public:
    using ColoredView::ColoredView;

protected:
    void paintEvent(QPaintEvent* event) override;
};
