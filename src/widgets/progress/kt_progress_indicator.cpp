/*
 * Filters incoming values, passes accepted ones to the tile's controller and derives the progress
 * text from them. setDoubleValue() drives both: it joins or leaves the controller's list, then
 * calls updateProgressText(), which measures the rate against a moving anchor. The controller and
 * the clock are held by pointer and must outlive the indicator.
 */
#include "widgets/progress/kt_progress_indicator.h"

#include <climits>
#include <cmath>

#include "widgets/progress/kt_progress_indicator_controller.h"
#include "widgets/progress/progress_scheduler.h"

namespace {

constexpr double kEndTolerance = 0.00001;
constexpr double kAnchorAge = 3.5;

// The integer part as the older code takes it: truncated, plus 0.5, truncated again.
int integerPart(double value) {
    // 12.7 gives 12, but -3.6 gives -2, since adding 0.5 to -3 and truncating moves towards zero.
    const double t = std::trunc(std::trunc(value) + 0.5);
    // Casting a double outside the int range is undefined, so both ends are clamped first.
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
}

const ProgressScheduler& sharedClock() {
    static QtProgressScheduler clock;
    return clock;
}

}  // namespace

KTProgressIndicator::KTProgressIndicator()
    : KTProgressIndicator(KTProgressIndicatorController::sharedInstance(), sharedClock()) {}

KTProgressIndicator::KTProgressIndicator(KTProgressIndicatorController& controller, const ProgressScheduler& clock)
    : controller_(&controller), clock_(&clock) {}

// The controller keeps a raw pointer to this object, which has to leave the list before it dies.
KTProgressIndicator::~KTProgressIndicator() { setDrawDockProgress(false); }

void KTProgressIndicator::awakeFromNib() {
    drawDockProgress_ = true;
    displayPercentage_ = false;
    displayTimeRemaining_ = true;
    lastValue_ = 0;
}

double KTProgressIndicator::fractionAt(double value) const {
    const double span = maxValue_ - minValue_;
    // The result is not clamped: a value outside the range gives a fraction below 0 or above 1.
    if (!std::isfinite(span) || span == 0 || !std::isfinite(value)) return 0;
    return (value - minValue_) / span;
}

void KTProgressIndicator::setDoubleValue(double value) {
    // Not a number has no place on a bar: dropped like an unchanged value.
    if (!std::isfinite(value)) return;
    const int n = integerPart(value);
    // A dropped value is not stored either: after 41.2, a value of 41.9 leaves doubleValue() at
    // 41.2.
    if (n == lastValue_) return;
    value_ = value;
    lastValue_ = n;
    if (drawDockProgress_) {
        controller_->addProgressIndicator(this);
        const double f = fraction();
        // Adding first and removing here still requests a redraw, so reaching the end takes the
        // bar off the tile.
        if (f > 1 - kEndTolerance || f < kEndTolerance) controller_->removeProgressIndicator(this);
    }
    if (hasProgressText_) updateProgressText();
}

void KTProgressIndicator::setDrawDockProgress(bool draw) {
    drawDockProgress_ = draw;
    if (draw) {
        controller_->addProgressIndicator(this);
    } else {
        controller_->removeProgressIndicator(this);
    }
}

void KTProgressIndicator::display() {
    if (drawDockProgress_) controller_->drawProgressIndicators();
}

void KTProgressIndicator::setText(const QString& text) {
    progressText_ = text;
    if (textChanged) textChanged(text);
}

QString KTProgressIndicator::timeRemainingText(double r) {
    if (!std::isfinite(r) || r < 0) return {};
    // At 615 s the sum is 10.25 + 0.75 = 11, so the count starts at 11 minutes; 700 s gives 12.
    if (r > 615) return QStringLiteral("About %1 minutes remaining").arg(static_cast<long long>(r / 60 + 0.75));
    struct Row {
        double above;
        const char* text;
    };
    static constexpr Row kRows[] = {
        {555, "About ten minutes remaining"},   {495, "About nine minutes remaining"},
        {435, "About eight minutes remaining"}, {375, "About seven minutes remaining"},
        {315, "About six minutes remaining"},   {255, "About five minutes remaining"},
        {195, "About four minutes remaining"},  {135, "About three minutes remaining"},
        {75, "About two minutes remaining"},    {50, "About one minute remaining"},
        {10, "Less than a minute remaining"},   {5, "About ten seconds remaining"},
    };
    // The rows descend and the first limit exceeded wins: 100 s says two minutes, while exactly 50
    // s falls through to less than a minute.
    for (const Row& row : kRows) {
        if (r > row.above) return QString::fromLatin1(row.text);
    }
    return QStringLiteral("About five seconds remaining");
}

void KTProgressIndicator::updateProgressText() {
    if (indeterminate_) {
        setText(QString());
        return;
    }
    const double v = value_;
    const double now = clock_->now();
    if (v < minValue_ + kEndTolerance) {
        startTime_.reset();
        startTime2_.reset();
    }
    if (!startTime_) {
        startTime_ = now;
        startFraction_ = fractionAt(v);
        setText(QString());
    }
    // With updates at 0, 3.6 and 7.2 s, the second anchor is set at 3.6 and becomes the first at
    // 7.2, so old speeds drop out of the estimate.
    if (now - *startTime_ > kAnchorAge && !startTime2_) {
        startTime2_ = now;
        startFraction2_ = fractionAt(v);
    }
    if (startTime2_ && now - *startTime2_ > kAnchorAge) {
        startTime_ = startTime2_;
        startFraction_ = startFraction2_;
        startTime2_.reset();
    }
    const double t = std::abs(now - *startTime_);
    const double f = fractionAt(v);
    // During the first half second the rate would be too rough; without the percentage, the text
    // is then left as it is.
    const bool showTime = displayTimeRemaining_ && t > 0.5;
    QString timeText;
    if (showTime) {
        // Going from 0.2 to 0.5 in 5 s is 0.06 per second; the remaining 0.5 takes about 8.3 s,
        // shown as "About ten seconds remaining".
        const double rate = (f - startFraction_) / t;
        // No progress since the anchor gives no estimate: the time text stays empty.
        if (rate > 0) timeText = timeRemainingText((1 - f) / rate);
    }
    if (displayPercentage_) {
        const QString percent = QString::asprintf("%.0f %% completed", f * 100);
        setText(showTime && !timeText.isEmpty() ? percent + QStringLiteral(" - ") + timeText : percent);
    } else if (showTime) {
        setText(timeText);
    }
}
