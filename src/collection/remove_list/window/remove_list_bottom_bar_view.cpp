/*
 * Paints the bar's whole area in the footer colour, asking for that colour at each paint and
 * smoothing the rounded edge with antialiasing.
 */
#include "collection/remove_list/window/remove_list_bottom_bar_view.h"

#include <QPainter>

#include "VXCommonCocoaControls/media_resources/vx_media_resources_footer_background_view.h"
#include "design_tokens/figma_color.h"

void RemoveListBottomBarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bottomRoundedRectPath(QSizeF(size()), kCornerRadius), FigmaColor::varFooterBg.color().qColor());
}
