#pragma once

// A progress value that also shows as a bar on the application's tile and can write a
// percentage and an estimate of the time left.
//
// - A value whose integer part equals the last accepted one is dropped before any work (so 0
//   right after loading is dropped too): with the range 0 to 1000 at most one reaction per 0.1 %.
// - With drawDockProgress on, an accepted value joins the tile's list and one at either end of
//   the range (within 0.00001) leaves it again: a bar shows only strictly inside the range.
// - The estimate is measured over the last 3.5 to 7 s (two anchors); the minimum clears them.
//   A rate of zero or less, or any value that makes no finite estimate, gives an empty time text.
// - The text goes out through textChanged when hasProgressText is set; without it none is made.
// - The model is plain; KTProgressIndicatorView shows it. Main thread only.

#include <QString>

#include <functional>
#include <optional>

class KTProgressIndicatorController;
class ProgressScheduler;

class KTProgressIndicator {
public:
    // The program's controller and clock unless given.
    KTProgressIndicator();
    KTProgressIndicator(KTProgressIndicatorController& controller, const ProgressScheduler& clock);
    ~KTProgressIndicator();
    KTProgressIndicator(const KTProgressIndicator&) = delete;
    KTProgressIndicator& operator=(const KTProgressIndicator&) = delete;

    // What loading from the window's description sets: tile on, percentage off, time on.
    void awakeFromNib();

    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    void setMinValue(double value) { minValue_ = value; }
    void setMaxValue(double value) { maxValue_ = value; }
    double doubleValue() const { return value_; }
    void setDoubleValue(double value);
    bool isIndeterminate() const { return indeterminate_; }
    void setIndeterminate(bool indeterminate) { indeterminate_ = indeterminate; }
    // (value - min) / (max - min); 0 for an empty or non-finite range.
    double fraction() const { return fractionAt(value_); }
    double fractionAt(double value) const;

    bool drawDockProgress() const { return drawDockProgress_; }
    void setDrawDockProgress(bool draw);
    bool displayPercentage() const { return displayPercentage_; }
    void setDisplayPercentage(bool display) { displayPercentage_ = display; }
    bool displayTimeRemaining() const { return displayTimeRemaining_; }
    void setDisplayTimeRemaining(bool display) { displayTimeRemaining_ = display; }
    int lastValue() const { return lastValue_; }

    // The text field beside the indicator.
    bool hasProgressText() const { return hasProgressText_; }
    void setHasProgressText(bool has) { hasProgressText_ = has; }
    const QString& progressText() const { return progressText_; }
    std::function<void(const QString&)> textChanged;
    void updateProgressText();

    // Redraws the tile at once when it shows this indicator; the view repaints itself.
    void display();

    // The time text for an estimate of `seconds` left; empty when it is not a finite number.
    static QString timeRemainingText(double seconds);

private:
    void setText(const QString& text);

    KTProgressIndicatorController* controller_;
    const ProgressScheduler* clock_;
    double minValue_ = 0;
    double maxValue_ = 100;
    double value_ = 0;
    bool indeterminate_ = false;
    bool hasProgressText_ = false;
    QString progressText_;
    std::optional<double> startTime_;
    std::optional<double> startTime2_;
    bool drawDockProgress_ = false;
    bool displayPercentage_ = false;
    bool displayTimeRemaining_ = false;
    double startFraction_ = 0;
    double startFraction2_ = 0;
    int lastValue_ = 0;
};
