#pragma once

// The remove list's bar: the fill grows smoothly to each new value in 30 ticks (1/30 s each, or
// 1/300 s for the final value 1) and carries a sliding striped pattern while the candy fill is on.
//
// - setProgress() never moves the bar backwards; turning the candy fill off resets it to 0 and
//   hides the fill until it is turned on again.
// - completionOnFinish runs once, 0.1 s after the bar has reached exactly 1, and is then cleared.
// - The fill is the integer part of value x width. Without the "progress1" pattern the fill is
//   painted in a plain colour. Main thread only.

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class CustomProgressBar : public QWidget {
    Q_OBJECT

public:
    explicit CustomProgressBar(QWidget* parent = nullptr, QImage pattern = defaultPattern());

    void setProgress(float value, bool forced);
    void turnOnCandyAnimation(bool on);
    void stopForced();
    void tick();

    std::function<void()> completionOnFinish;

    float currentValue() const { return current_; }
    float finalValue() const { return final_; }
    bool isTicking() const { return timer_.isActive(); }
    int tickInterval() const { return timer_.interval(); }
    bool candyAnimatable() const { return candyAnimatable_; }
    // The fill in widget coordinates; empty while the fill is out.
    QRect fillRect() const;
    const QVariantAnimation& candyAnimation() const { return candyAnimation_; }

    // A seamless diagonal-stripe tile standing in for "progress1".
    static QImage defaultPattern();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateFill();

    QImage pattern_;
    int imageWidth_;
    float current_ = 0;
    float step_ = 0;
    float final_ = 0;
    bool candyAnimatable_ = true;
    bool fillShown_ = false;
    int fillWidth_ = 0;
    QTimer timer_;
    QVariantAnimation candyAnimation_;
};
