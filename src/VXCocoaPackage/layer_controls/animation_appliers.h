#pragma once

// Puts a prepared set of animations onto one layer as if some seconds of them had already run,
// and keeps some of them repeating with a fixed period.
//
// - There are no layers in Qt Widgets: AnimationLayer is the small model a painted view
//   implements (values by key path, animations attached by key, its own clock). Attaching an
//   animation attaches a copy; the layer reports a copy's stop to its delegate.
// - No timers or threads: each repetition starts from the previous copy's stop report.
// - An animation under way at the offset starts from its from-value.
// - Delegates are held by plain pointer: the applier or manager must outlive the copies it
//   attached (remove them first). Main thread only.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct LayerAnimation;

class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStop(const LayerAnimation* animation, bool finished) = 0;
};

struct LayerAnimation {
    QString keyPath;
    QVariant fromValue;
    QVariant toValue;
    double beginTime = 0;
    double duration = 0;
    AnimationDelegate* delegate = nullptr;

    double endTime() const { return beginTime + duration; }
};

class AnimationLayer {
public:
    virtual ~AnimationLayer() = default;
    virtual void setValue(const QString& keyPath, const QVariant& value) = 0;
    // Attaches a copy of `animation` under `key`, replacing what was there.
    virtual void addAnimation(const LayerAnimation& animation, const QString& key) = 0;
    virtual void removeAnimation(const QString& key) = 0;
    // In the layer's own order.
    virtual QStringList animationKeys() const = 0;
    // The attached copy, or null.
    virtual const LayerAnimation* animation(const QString& key) const = 0;
    // Now, in the layer's time space.
    virtual double currentTime() const = 0;
};

// "index-number" → the two numbers; a key that is not two signed decimals joined by one hyphen
// reads 0 and 0 (a part that is not a number reads 0).
std::pair<int, int> parseRepetitionKey(const QString& key);
QString repetitionKey(int index, int number);

class InstantAnimationApplier : public AnimationDelegate {
public:
    explicit InstantAnimationApplier(AnimationLayer& layer) : layer_(layer) {}

    const std::map<QString, LayerAnimation>& animations() const { return animations_; }
    // Replaces an earlier one under the key; nothing is attached yet.
    void addAnimation(const LayerAnimation& animation, const QString& key);

    // Attaches what is not over `offset` seconds in, shifted back by it; sets the final values
    // of what is. The stored animations keep the shift.
    virtual void applyAnimations(double offset, double time);
    void applyAnimations(double offset) { applyAnimations(offset, layer_.currentTime()); }
    void applyAnimations(double offset, const AnimationLayer& clockOf) {
        applyAnimations(offset, clockOf.currentTime());
    }

    void animationDidStop(const LayerAnimation*, bool) override {}

protected:
    AnimationLayer& layer_;

private:
    std::map<QString, LayerAnimation> animations_;
};

class RepeatingAnimationsManager : public AnimationDelegate {
public:
    RepeatingAnimationsManager(AnimationLayer& layer, double repeatingInterval)
        : layer_(layer), repeatingInterval_(repeatingInterval) {}

    double repeatingInterval() const { return repeatingInterval_; }
    // Told (base index, number of bases) each time a repetition finishes.
    std::function<void(int, int)> onFinishedAnimation;
    std::vector<LayerAnimation>& baseAnimations() { return baseAnimations_; }

    const LayerAnimation& addBaseAnimation(const LayerAnimation& animation);
    void startAnimations();
    void startAnimations(double offset);
    void scheduleRepetition(int index, int number, std::optional<double> offset = std::nullopt);

    void animationDidStop(const LayerAnimation* animation, bool finished) override;

private:
    AnimationLayer& layer_;
    double repeatingInterval_;
    std::vector<LayerAnimation> baseAnimations_;
};

class InstantAnimationApplierWithRepetition : public InstantAnimationApplier {
public:
    InstantAnimationApplierWithRepetition(AnimationLayer& layer, double repeatingInterval)
        : InstantAnimationApplier(layer), manager_(layer, repeatingInterval) {}

    RepeatingAnimationsManager& repeatingAnimationsManager() { return manager_; }
    const LayerAnimation& addRepeatingAnimation(const LayerAnimation& animation) {
        return manager_.addBaseAnimation(animation);
    }

    using InstantAnimationApplier::applyAnimations;
    void applyAnimations(double offset, double time) override;

private:
    RepeatingAnimationsManager manager_;
};
