/*
 * Draws a rounded selection plate over the base view's painting and makes the tile known to
 * accessibility as a button.
 */
#include "promotion/views/extra_tools_tile_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

namespace {

QAccessibleInterface* tileAccessible(const QString&, QObject* object) {
    auto* tile = qobject_cast<ExtraToolsTileView*>(object);
    // Null for other objects lets Qt go on to its other factories.
    return tile ? new QAccessibleWidget(tile, QAccessible::Button) : nullptr;
}

}  // namespace

ExtraToolsTileView::ExtraToolsTileView(QWidget* parent) : VXEventAnnouncerView(parent) {
    static std::once_flag once;
    // The factory list belongs to the process, so one installation serves all tiles.
    std::call_once(once, [] { QAccessible::installFactory(tileAccessible); });
}

void ExtraToolsTileView::setSelectionLayer(const ExtraToolsSelectionLayer& layer) {
    if (layer == selectionLayer_) return;
    selectionLayer_ = layer;
    update();
}

void ExtraToolsTileView::paintEvent(QPaintEvent* event) {
    VXEventAnnouncerView::paintEvent(event);
    const ExtraToolsSelectionLayer& layer = selectionLayer_;
    if (layer.frame.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring lies inside the frame, as a layer's border does.
    const double inset = layer.borderWidth / 2;
    // A stroke is centred on its path, hence the half-width inset. With border 2 and radius 8 the
    // path lies 1 inside with radius 7, and the ring's outer edge meets the frame.
    QPainterPath path;
    path.addRoundedRect(layer.frame.adjusted(inset, inset, -inset, -inset), layer.cornerRadius - inset,
                        layer.cornerRadius - inset);
    painter.fillPath(path, layer.backgroundColor.qColor());
    if (layer.borderWidth > 0) painter.strokePath(path, QPen(layer.borderColor.qColor(), layer.borderWidth));
}
