/*
 * Draws the overlay above the chart with two child widgets, one for the pointed and selected
 * sectors and one for the scanning pulse. Layers are made on first use, and the pointers stay null
 * until then, which is why most methods test them. The two animations own no drawing: their value
 * handlers write opacity and scale into the pulse layer and ask for a repaint. Resizing the
 * overlay refits whichever layers exist.
 */
#include "diagram/views/anim_view.h"

#include <QEasingCurve>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <algorithm>

#include "diagram/radial_controller.h"
#include "diagram/utilmod.h"
#include "diagram/views/sector_painter.h"

namespace {

// The curve runs from (0, 0) to (1, 1); Qt needs that end point for a complete easing curve.
QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

// Without a system background, the parts a layer leaves unpainted let the chart show through.
void passMouseThrough(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

// Asks the owner for its controller at each paint, so a controller set later is picked up without
// rebuilding the layer.
class AnimView::SelectionLayer : public QWidget {
public:
    SelectionLayer(AnimView* owner) : QWidget(owner), owner_(owner) { passMouseThrough(this); }

protected:
    void paintEvent(QPaintEvent*) override {
        RadialController* controller = owner_->controller_;
        // Draws nothing during a drill animation, which leaves the layer transparent until the
        // next repaint after it.
        if (!controller || controller->animations().isDrillAnimating()) return;
        QPainter painter(this);
        SectorPainter sectors(*controller, painter, height());
        sectors.DrawFocusItem();
        // Drawn second, so the selected sector lies on top wherever the two overlap.
        sectors.DrawSelectedItem();
    }

private:
    AnimView* owner_;
};

// The two public values are the layer's whole state; the overlay's animation handlers set them
// before each repaint.
class AnimView::PulseLayer : public QWidget {
public:
    PulseLayer(AnimView* owner) : QWidget(owner) { passMouseThrough(this); }
    double opacity = 0;
    double scale = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
        // `QRectF` gives the true middle: 100 for a width of 200, where the integer
        // `QRect::center` would give 99.
        const QPointF centre = QRectF(rect()).center();
        // Moving to the centre and back makes the scale act around the middle instead of the top
        // left corner.
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        // The square is the glow's whole extent at a scale of 1.1, so the biggest beat stays inside.
        const double side = std::min(width(), height()) / 1.1;
        // In a layer of 220 pixels the side is 200; the beat then ranges from 150 pixels at 0.75
        // to the full 220 at 1.1.
        const QRectF target(centre.x() - side / 2, centre.y() - side / 2, side, side);
        const Image glow = Utilmod::sharedUtil().mimgCiGlow();
        if (!glow.isNull()) {
            glow.draw(painter, target);
            return;
        }
        // Without the bundle's image: a soft ring in the root rim's colour.
        const QColor rim = Utilmod::sharedUtil().rootLineColor().qColor();
        QRadialGradient gradient(centre, side / 2);
        // The same colour with no alpha, so only the opacity changes across the ring.
        QColor clear = rim;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        // With a radius of 100 the ring starts at 72, is strongest at 88 and has faded out at 100.
        gradient.setColorAt(0.72, clear);
        gradient.setColorAt(0.88, rim);
        gradient.setColorAt(1, clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(target);
    }
};

AnimView::AnimView(QWidget* parent) : QWidget(parent) {
    passMouseThrough(this);
    setObjectName(QStringLiteral("radial.animation.view"));
    opacity_.setStartValue(0.0);
    opacity_.setEndValue(0.9);
    opacity_.setDuration(500);
    opacity_.setEasingCurve(bezier({0.3831, 0}, {0.6280, 1}));
    // Endless and reversing: each run turns back where the last one ended.
    connect(&opacity_, &QVariantAnimation::finished, this, [this] {
        // Looping alone would jump back to 0. A stopped animation started backward begins at its
        // end, so the opacity continues from 0.9.
        opacity_.setDirection(opacity_.direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                  : QAbstractAnimation::Forward);
        opacity_.start();
    });
    scale_.setStartValue(0.75);
    scale_.setEndValue(1.1);
    scale_.setDuration(1000);
    // The scale does jump from 1.1 to 0.75 at each loop. One loop lasts as long as the opacity's
    // way up and down, so the jump falls about where the pulse is invisible.
    scale_.setLoopCount(-1);
    scale_.setEasingCurve(bezier({0.3150, 1}, {0.7951, 1}));
    connect(&opacity_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (!pulseLayer_) return;
        pulseLayer_->opacity = value.toDouble();
        pulseLayer_->update();
    });
    connect(&scale_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (!pulseLayer_) return;
        pulseLayer_->scale = value.toDouble();
        pulseLayer_->update();
    });
}

// The pulse layer is left to `QWidget`, which deletes its children after the animation members
// have gone.
AnimView::~AnimView() {
    // The finished handler would start the opacity again while the view goes.
    opacity_.disconnect(this);
    opacity_.stop();
    scale_.stop();
    cleanSelLayer();
}

// Defined here because the conversion to `QWidget*` needs the complete layer classes.
QWidget* AnimView::selectionLayer() const { return selectionLayer_; }
QWidget* AnimView::pulseLayer() const { return pulseLayer_; }

void AnimView::updateSelection() {
    if (!selectionLayer_) {
        selectionLayer_ = new SelectionLayer(this);
        // Needed only on creation; later sizes arrive through `resizeEvent`.
        selectionLayer_->setGeometry(rect());
    }
    // Above the pulse.
    selectionLayer_->raise();
    selectionLayer_->show();
    selectionLayer_->update();
}

void AnimView::HideSel() {
    // The hidden layer is kept for reuse, unlike in `cleanSelLayer`.
    if (selectionLayer_) selectionLayer_->hide();
}

void AnimView::cleanSelLayer() {
    delete selectionLayer_;
    // The null pointer lets `updateSelection` make a new layer.
    selectionLayer_ = nullptr;
}

QRect AnimView::pulseFrame() const {
    const int side = std::min(width(), height());
    // An overlay of 400 by 200 gives a square of 200 starting at x = 100.
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

void AnimView::StartAnimation() {
    if (!pulseLayer_) {
        pulseLayer_ = new PulseLayer(this);
        pulseLayer_->lower();
    }
    pulseLayer_->setGeometry(pulseFrame());
    pulseLayer_->show();
    // `start` does nothing on a running animation, so both are stopped first. The direction is
    // reset because the last stop may have come on the way back.
    opacity_.stop();
    opacity_.setDirection(QAbstractAnimation::Forward);
    scale_.stop();
    opacity_.start();
    scale_.start();
}

void AnimView::StopAnimation() {
    if (!pulseLayer_) return;
    pulseLayer_->hide();
    // A stop partway does not count as finished, so the reversing handler does not start it again.
    opacity_.stop();
    scale_.stop();
}

void AnimView::ResumeAnimation() {
    // After `StopAnimation` the layer still exists, so this does nothing and only `StartAnimation`
    // brings the pulse back.
    if (!pulseLayer_) StartAnimation();
}

void AnimView::showScanningAnimation(bool show) {
    // Changes visibility only; the animations keep their state.
    if (pulseLayer_) pulseLayer_->setVisible(show);
}

void AnimView::RecalcAnimationParameters() {
    if (!pulseLayer_) return;
    StopAnimation();
    // With `this` as the context object, Qt drops the call if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { StartAnimation(); });
}

void AnimView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (selectionLayer_) selectionLayer_->setGeometry(rect());
    if (pulseLayer_) pulseLayer_->setGeometry(pulseFrame());
}
