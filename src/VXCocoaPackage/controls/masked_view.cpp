/*
 * Keeps a rectangle in step with another widget's frame and paints content in two colours split
 * along it. A move or resize of the mask view reaches eventFilter, report maps the frame into the
 * owner's coordinates, and the handler set by VXMaskedView stores it and schedules a repaint. When
 * no frame can be worked out, the last rectangle stays in force.
 */
#include "VXCocoaPackage/controls/masked_view.h"

#include <QEvent>
#include <QPainterPath>

VXMaskViewObserver::VXMaskViewObserver(QObject* parent) : QObject(parent) {}

VXMaskViewObserver::~VXMaskViewObserver() {
    if (maskView_) maskView_->removeEventFilter(this);
}

void VXMaskViewObserver::setMaskView(QWidget* view) {
    // The old filter goes first, so that only one view reports at a time.
    if (maskView_) maskView_->removeEventFilter(this);
    maskView_ = view;
    if (!maskView_) return;
    maskView_->installEventFilter(this);
    report();
}

std::optional<QRect> VXMaskViewObserver::maskFrameInOwner() const {
    if (!maskView_ || !ownerView_ || !maskView_->parentWidget()) return std::nullopt;
    const QWidget* parent = maskView_->parentWidget();
    const QRect frame = maskView_->geometry();
    // Going through global coordinates lets the mask view and the owner have different parents. A
    // mask at (60, 20) beside an owner at (50, 10) gives (10, 10).
    const QPoint topLeft = ownerView_->mapFromGlobal(parent->mapToGlobal(frame.topLeft()));
    return QRect(topLeft, frame.size());
}

void VXMaskViewObserver::report() {
    const auto frame = maskFrameInOwner();
    if (frame && onMaskFrameChanged_) onMaskFrameChanged_(*frame);
}

bool VXMaskViewObserver::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends these events after the geometry has changed, so report already reads the new frame.
    if (watched == maskView_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) report();
    // False passes the event on, so the mask view still handles its own moves and resizes.
    return false;
}

VXMaskedView::VXMaskedView(QWidget* self) : self_(self) {
    maskObserver_.setOwnerView(self);
    // Capturing this is sound because the observer is a member: it cannot outlive the view, and as
    // a QObject it makes the view uncopyable.
    maskObserver_.setOnMaskFrameChanged([this](const QRect& rect) { setMaskRect(rect); });
}

VXMaskedView::~VXMaskedView() = default;

void VXMaskedView::setDefaultColor(Color color) {
    defaultColor_ = color;
    self_->update();
}

void VXMaskedView::setMaskedColor(Color color) {
    maskedColor_ = color;
    self_->update();
}

void VXMaskedView::setMaskRect(QRect rect) {
    maskRect_ = rect;
    self_->update();
}

void VXMaskedView::followMaskView() {
    if (const auto frame = maskObserver_.maskFrameInOwner()) setMaskRect(*frame);
}

void VXMaskedView::paintInBothColours(QPainter& painter, const std::function<void(const QColor&)>& draw) const {
    const QRectF bounds(self_->rect());
    QPainterPath outside;
    // Under the odd-even rule the mask's area inside the bounds is counted twice and drops out.
    // With bounds of 20 by 20 and a mask over the left 10, only the right half remains.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(bounds);
    outside.addRect(QRectF(maskRect_));
    painter.save();
    painter.setClipPath(outside, Qt::IntersectClip);
    draw(defaultColor_.qColor());
    painter.restore();
    painter.save();
    painter.setClipRect(maskRect_, Qt::IntersectClip);
    draw(maskedColor_.qColor());
    painter.restore();
}
