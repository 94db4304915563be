/*
 * Paints a capsule and its drop shadow entirely within the widget's own bounds. capsuleRect sets
 * the shadow's margins aside, and paintEvent derives the capsule and the area around it from that
 * rectangle, then lays the shadow before the fills.
 */
#include "search/views/search_bar_bakground_with_shadow_shadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "VXCocoaPackage/painted/shadow_blur.h"
#include "VXCocoaPackage/views/color_generator.h"
#include "design_tokens/figma_color.h"

SearchBarBakgroundWithShadowShadow::SearchBarBakgroundWithShadowShadow(QWidget* parent) : QWidget(parent) {}

QRectF SearchBarBakgroundWithShadowShadow::capsuleRect(QSizeF size) {
    // The shadow reaches blur minus offset at the left and top, and blur plus offset at the right
    // and bottom: 3.9 and 7.9. A 100 by 34 widget therefore holds an 88.2 by 22.2 capsule.
    const double lead = std::max(0.0, kShadowBlur - kShadowOffset);
    const double trail = kShadowBlur + kShadowOffset;
    return QRectF(lead, lead, std::max(0.0, size.width() - lead - trail), std::max(0.0, size.height() - lead - trail));
}

void SearchBarBakgroundWithShadowShadow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect(QSizeF(size()));
    const double radius = capsule.height() / 2;
    QPainterPath path;
    path.addRoundedRect(capsule, radius, radius);
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    outside = outside.subtracted(path);
    paintShadow(painter, path, outside, QRectF(rect()),
                appropriateAppearance_cgColor(FigmaColor::varIconDropdownIconSwitcherShadow1.color()), kShadowBlur,
                QPointF(kShadowOffset, kShadowOffset));
    painter.fillPath(path, appropriateAppearance_cgColor(FigmaColor::varTokenGlobal9.color()));
    painter.fillPath(path, appropriateAppearance_cgColor(FigmaColor::varHeaderBg.color()));
    painter.restore();
}
