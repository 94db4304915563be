/*
 * Animates a bar towards its latest target with a timer, while a separate looping animation slides
 * the pattern under the fill. setProgress() sets target and step, tick() moves the current value
 * and updateFill() turns it into the pixel width that paintEvent() draws.
 */
#include "widgets/progress/custom_progress_bar.h"

#include <QPainter>

#include <cmath>
#include <limits>


// The width is read from pattern_, not from the moved-from argument, so pattern_ must stay
// declared before imageWidth_.
CustomProgressBar::CustomProgressBar(QWidget* parent, QImage pattern)
    : QWidget(parent), pattern_(std::move(pattern)), imageWidth_(pattern_.isNull() ? 0 : pattern_.width()) {
    connect(&timer_, &QTimer::timeout, this, &CustomProgressBar::tick);
    candyAnimation_.setDuration(500);
    candyAnimation_.setLoopCount(std::numeric_limits<int>::max());
    connect(&candyAnimation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    turnOnCandyAnimation(true);
    setProgress(0, false);
}

QImage CustomProgressBar::defaultPattern() {
    QImage tile(24, 24, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(0x3d, 0x8b, 0xf2));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x6a, 0xa8, 0xf7));
    // Two half-stripes at the edges and one whole one meet across the tile's seams.
    for (int x : {-24, 0, 24}) {
        const QPointF band[] = {{x + 0.0, 24.0}, {x + 12.0, 24.0}, {x + 36.0, 0.0}, {x + 24.0, 0.0}};
        painter.drawPolygon(band, 4);
    }
    return tile;
}

void CustomProgressBar::setProgress(float value, bool forced) {
    // Nothing changes when forced is set, when the value is not finite or when it lies below the
    // target.
    if (forced || !std::isfinite(value) || value < final_) return;
    final_ = value;
    if (current_ > value) current_ = value;
    // Starts from the value now on show, so a new target in mid-run causes no jump: from 0.2 to
    // 0.5 the step is 0.01.
    step_ = (value - current_) / 30.f;
    timer_.stop();
    // Integer division gives 3 ms for the final value and 33 ms otherwise.
    timer_.start(value == 1.f ? 1000 / 300 : 1000 / 30);
}

void CustomProgressBar::stopForced() { timer_.stop(); }

void CustomProgressBar::tick() {
    current_ += step_;
    if (step_ == 0) {
        stopForced();
        return;
    }
    if (current_ > final_) {
        // Landing on the exact target also makes the comparison with 1 below reliable, despite
        // rounding in the steps.
        current_ = final_;
        timer_.stop();
        if (completionOnFinish && current_ == 1.f) {
            QPointer<CustomProgressBar> self(this);
            QTimer::singleShot(100, this, [self] {
                if (!self || !self->completionOnFinish) return;
                // Moved out and cleared before the call, so the completion can install a new one.
                auto completion = std::move(self->completionOnFinish);
                self->completionOnFinish = nullptr;
                completion();
            });
        }
    }
    updateFill();
}

void CustomProgressBar::updateFill() {
    fillShown_ = candyAnimatable_;
    fillWidth_ = candyAnimatable_ ? static_cast<int>(std::clamp(current_, 0.f, 1.f) * static_cast<float>(width())) : 0;
    update();
}

QRect CustomProgressBar::fillRect() const { return fillShown_ ? QRect(0, 0, fillWidth_, height()) : QRect(); }

void CustomProgressBar::turnOnCandyAnimation(bool on) {
    candyAnimation_.stop();
    candyAnimatable_ = on;
    if (on) {
        // The pattern slides by exactly one tile per loop, so the jump back to the start does not
        // show.
        candyAnimation_.setStartValue(static_cast<double>(-imageWidth_));
        candyAnimation_.setEndValue(0.0);
        candyAnimation_.start();
        fillShown_ = true;
    } else {
        // Clearing the target lets low values be accepted again.
        final_ = 0;
        current_ = 0;
        fillShown_ = false;
        fillWidth_ = 0;
    }
    update();
}

void CustomProgressBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fill is stored in pixels and must be recomputed for the new width.
    if (fillShown_) updateFill();
}

void CustomProgressBar::paintEvent(QPaintEvent*) {
    const QRect fill = fillRect();
    if (fill.isEmpty()) return;
    QPainter painter(this);
    if (pattern_.isNull()) {
        painter.fillRect(fill, QColor(0x3d, 0x8b, 0xf2));
        return;
    }
    const double offset = candyAnimation_.currentValue().toDouble();
    painter.setBrushOrigin(QPointF(offset, 0));
    painter.fillRect(fill, QBrush(pattern_));
}
