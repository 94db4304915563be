/*
 * Attaches stored animations to a layer as though an offset had already elapsed, and chains
 * repeating ones. The applier sorts its animations by end time, writes final or in-between values
 * and attaches shifted copies. The manager attaches repetition 0 of each base; from then on each
 * finished stop report is traced back to its key, which yields the base index and the number of
 * the next copy. The combined applier runs the plain animations first, then starts the manager
 * with the same offset.
 */
#include "VXCocoaPackage/layer_controls/animation_appliers.h"

#include <algorithm>
#include <climits>

namespace {

// An optional sign, then at least one digit; anything else, or out of range, is 0.
int signedDecimal(const QString& text) {
    int at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
    if (at == text.size()) return 0;
    long long value = 0;
    for (; at < text.size(); ++at) {
        // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong number.
        if (!text[at].isDigit() || text[at].unicode() > '9') return 0;
        value = value * 10 + (text[at].unicode() - '0');
        // Checked after every digit, so the long long itself cannot overflow however long the text
        // is.
        if (value > INT_MAX) return 0;
    }
    return int(negative ? -value : value);
}

// The in-between value at `elapsed` seconds, when from and to are numbers of one kind.
std::optional<double> interpolated(const QVariant& from, const QVariant& to, double elapsed, double duration) {
    for (int type : {QMetaType::Double, QMetaType::Float, QMetaType::Int}) {
        if (from.typeId() == type && to.typeId() == type) {
            const double start = from.toDouble();
            return start + elapsed * (to.toDouble() - start) / duration;
        }
    }
    return std::nullopt;
}

}  // namespace

std::pair<int, int> parseRepetitionKey(const QString& key) {
    // A leading minus adds a hyphen: "-1-2" splits into three parts and reads 0 and 0.
    const QStringList parts = key.split(u'-');
    if (parts.size() != 2) return {0, 0};
    return {signedDecimal(parts[0]), signedDecimal(parts[1])};
}

QString repetitionKey(int index, int number) { return QStringLiteral("%1-%2").arg(index).arg(number); }

void InstantAnimationApplier::addAnimation(const LayerAnimation& animation, const QString& key) {
    animations_[key] = animation;
}

void InstantAnimationApplier::applyAnimations(double offset, double time) {
    std::vector<std::pair<QString, LayerAnimation*>> ordered;
    for (auto& [key, animation] : animations_) ordered.emplace_back(key, &animation);
    // The one that ends last sets the final value of a key path that several drive.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second->endTime() < b.second->endTime(); });
    for (auto& [key, animation] : ordered) {
        if (animation->keyPath.isEmpty()) continue;
        const double begin = animation->beginTime, end = animation->endTime();
        // Writes the end value when the given time plus the offset is past the end, yet the copy
        // is still attached below. Only an offset past the end skips attaching.
        if (time + offset > end) layer_.setValue(animation->keyPath, animation->toValue);
        if (offset > end) {
            layer_.setValue(animation->keyPath, animation->toValue);
            continue;
        }
        // The duration test guards the division in interpolated(). From 0 to 1 over 2 seconds, 0.5
        // seconds in, the value is 0.25.
        if (offset > begin && animation->duration > 0) {
            const auto value =
                interpolated(animation->fromValue, animation->toValue, offset - begin, animation->duration);
            if (value) layer_.setValue(animation->keyPath, *value);
        }
        // Changes the stored animation, so shifts add up over calls: a begin of 0.5 with offset
        // 0.2 becomes 0.3, then 0.1.
        animation->beginTime = begin - offset;
        animation->delegate = this;
        layer_.addAnimation(*animation, key);
    }
}

// The returned reference holds only until the next base is added, as the vector may move its
// elements.
const LayerAnimation& RepeatingAnimationsManager::addBaseAnimation(const LayerAnimation& animation) {
    baseAnimations_.push_back(animation);
    return baseAnimations_.back();
}

void RepeatingAnimationsManager::startAnimations() {
    for (int i = 0; i < int(baseAnimations_.size()); ++i) scheduleRepetition(i, 0);
}

void RepeatingAnimationsManager::startAnimations(double offset) {
    for (int i = 0; i < int(baseAnimations_.size()); ++i) scheduleRepetition(i, 0, offset);
}

void RepeatingAnimationsManager::scheduleRepetition(int index, int number, std::optional<double> offset) {
    if (index < 0 || index >= int(baseAnimations_.size())) return;
    LayerAnimation& base = baseAnimations_[std::size_t(index)];
    // The shift is kept in the base because repetitions scheduled from stop reports pass no
    // offset. Begin 1.0 with offset 0.25 and interval 1.5 starts repetition 0 at 0.75 and
    // repetition 1 at 2.25.
    if (offset) base.beginTime -= *offset;
    LayerAnimation copy = base;
    copy.beginTime = base.beginTime + number * repeatingInterval_;
    copy.delegate = this;
    layer_.addAnimation(copy, repetitionKey(index, number));
}

void RepeatingAnimationsManager::animationDidStop(const LayerAnimation* animation, bool finished) {
    if (!finished) return;
    QString found;
    bool attached = false;
    for (const QString& key : layer_.animationKeys()) {
        // Matches by address, as the report carries no key; an equal copy that is not attached is
        // ignored.
        if (layer_.animation(key) == animation) {
            found = key;
            attached = true;
            break;
        }
    }
    if (!attached) return;
    const auto [index, number] = parseRepetitionKey(found);
    if (onFinishedAnimation) onFinishedAnimation(index, int(baseAnimations_.size()));
    scheduleRepetition(index, number + 1);
    // Removal runs one behind: when 1-1 finishes, 1-2 is attached and 1-0 goes, while the copy
    // being reported stays attached.
    if (number >= 1) layer_.removeAnimation(repetitionKey(index, number - 1));
}

void InstantAnimationApplierWithRepetition::applyAnimations(double offset, double time) {
    InstantAnimationApplier::applyAnimations(offset, time);
    manager_.startAnimations(offset);
}
