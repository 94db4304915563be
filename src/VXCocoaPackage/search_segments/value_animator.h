#pragma once

// ValueAnimator: moves one value (a length, a point) of its owner over time, in place of the
// toolkit's animator proxy on a layout constant.
//
// - A move of 0 s or less sets the value at once and completes on the next main-loop turn, as the
//   toolkit's animation groups complete; a longer one runs as a QVariantAnimation.
// - A new move or set supersedes the one under way: it stops where it is and its completion never
//   runs, so only the latest move completes.
// - Main thread only; nothing runs after the animator is gone.

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <cstdint>
#include <functional>

class QVariantAnimation;

class ValueAnimator : public QObject {
    Q_OBJECT

public:
    using Apply = std::function<void(const QVariant& value)>;

    explicit ValueAnimator(Apply apply, QObject* parent = nullptr);

    void animate(const QVariant& from, const QVariant& to, double seconds, const QEasingCurve& easing,
                 std::function<void()> completion);
    void set(const QVariant& value);
    bool isRunning() const;

private:
    void supersede();

    Apply apply_;
    std::uint64_t generation_ = 0;
    QPointer<QVariantAnimation> animation_;
};
