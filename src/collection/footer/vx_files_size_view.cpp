/*
 * Lays out a value, its unit and its label inside a widget by plain arithmetic on their natural
 * sizes. The size hints and the placement both ask the three labels for their size hints at the
 * time of the call, so no measurement is kept that could go stale. A new layout, a child's layout
 * request, a resize and a show all end in the same placement step, which rounds the frames to
 * whole pixels.
 */
#include "collection/footer/vx_files_size_view.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

// Position and extent are rounded separately: x 10.5 and width 20.5 become 11 and 21, so the right
// edge lands at 32 instead of 31.
QRect pixelRect(const QRectF& r) {
    return QRect(int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
                 int(std::lround(r.height())));
}

QSizeF naturalSizeOf(const AttributedLabel* label) { return QSizeF(label->sizeHint()); }

}  // namespace

VXFilesSizeFrames filesSizeFrames(const VXFilesSizeLayout& layout, QSizeF bounds, QSizeF value, QSizeF metrix,
                                  QSizeF state) {
    const double middle = bounds.height() / 2;
    const double valueRight = layout.leading + value.width();
    const double limit = bounds.width() - layout.trailing;
    // With leading 0, a value 40 wide, distance 6, trailing 3 and bounds 60 wide, x is 46 and the
    // limit 57, so a unit 20 wide is cut to 11. When the limit lies left of x, the width is 0.
    auto beside = [&](double distance, QSizeF size, double centerY) {
        const double x = valueRight + distance;
        return QRectF(x, middle + centerY - size.height() / 2, std::clamp(limit - x, 0.0, size.width()), size.height());
    };
    // The value keeps its natural width even in narrower bounds; just the unit and the label give
    // way.
    return {QRectF(layout.leading, middle + layout.valueCenterY - value.height() / 2, value.width(), value.height()),
            beside(layout.metrixLeading, metrix, layout.metrixCenterY),
            beside(layout.stateLeading, state, layout.stateCenterY)};
}

QSizeF filesSizeNaturalSize(const VXFilesSizeLayout& layout, QSizeF value, QSizeF metrix, QSizeF state) {
    // The unit and the label share one stretch beside the value, so the wider of them counts, not
    // their sum: 6 + 20 and 6 + 45 give 51. An empty field drops its distance too.
    const double tail = std::max(metrix.width() > 0 ? layout.metrixLeading + metrix.width() : 0.0,
                                 state.width() > 0 ? layout.stateLeading + state.width() : 0.0);
    const double width = std::max(layout.minWidth, layout.leading + value.width() + tail + layout.trailing);
    // A field centred at offset c needs twice |c| beside its own height.
    const double height = std::max({value.height() + 2 * std::abs(layout.valueCenterY),
                                    metrix.height() + 2 * std::abs(layout.metrixCenterY),
                                    state.height() + 2 * std::abs(layout.stateCenterY)});
    return QSizeF(width, height);
}

VXFilesSizeView::VXFilesSizeView(QWidget* parent)
    : QWidget(parent),
      sizeField_(new AttributedLabel(this)),
      sizeMetrixField_(new AttributedLabel(this)),
      stateField_(new AttributedLabel(this)) {}

void VXFilesSizeView::setLayoutValues(const VXFilesSizeLayout& layout) {
    layout_ = layout;
    updateGeometry();
    // New distances may leave the widget's size as it was, and then no resize event would move the
    // fields.
    placeFields();
}

QSize VXFilesSizeView::sizeHint() const {
    const QSizeF size = filesSizeNaturalSize(layout_, naturalSizeOf(sizeField_), naturalSizeOf(sizeMetrixField_),
                                             naturalSizeOf(stateField_));
    // Rounded up, since losing a fraction of a pixel could cut the last field.
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize VXFilesSizeView::minimumSizeHint() const { return sizeHint(); }

bool VXFilesSizeView::event(QEvent* event) {
    // A field's new text asks its parent for a layout: its natural size may have changed.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeFields();
    }
    return QWidget::event(event);
}

void VXFilesSizeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFields();
}

void VXFilesSizeView::showEvent(QShowEvent* event) {
    // Texts set while hidden asked for no layout.
    QWidget::showEvent(event);
    placeFields();
}

void VXFilesSizeView::placeFields() {
    const VXFilesSizeFrames frames = filesSizeFrames(layout_, QSizeF(size()), naturalSizeOf(sizeField_),
                                                     naturalSizeOf(sizeMetrixField_), naturalSizeOf(stateField_));
    sizeField_->setGeometry(pixelRect(frames.value));
    sizeMetrixField_->setGeometry(pixelRect(frames.metrix));
    stateField_->setGeometry(pixelRect(frames.state));
}
