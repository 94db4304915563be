/*
 * Holds the badge's layers and animations as constant tables and computes from them what a layer
 * looks like at a given time. The tables are matched by layer name and key path, so a name must be
 * spelled identically in both. A query passes from the timeline through a table scan to a single
 * animation's interpolation, which applies delay, speed and easing. Nothing is remembered between
 * queries, so times may be asked for in any order. The hand-over has a separate table built for
 * each container height.
 */
#include "collection/remove_list/animation/removal_result_timeline.h"

#include <algorithm>
#include <cmath>

namespace removal_result {

namespace {

// The anchor keeps its default centre, so a picture whose bounds are animated grows evenly around
// its position.
LayerSpec imageLayer(std::string name, std::string image, double side, double y, double opacity) {
    LayerSpec layer;
    layer.name = std::move(name);
    layer.kind = LayerKind::image;
    layer.imageName = std::move(image);
    layer.size = QSizeF(side, side);
    layer.positionXOfWidth = 0.5;
    layer.positionY = y;
    layer.opacity = opacity;
    return layer;
}

// A stroke starts with no height and no opacity. With the anchor at the top left corner, that
// corner stays in place while the animated height draws the stroke out.
LayerSpec checkStroke(std::string name, double xOffset, double y, double rotation) {
    LayerSpec layer;
    layer.name = std::move(name);
    layer.size = QSizeF(11, 0);
    layer.positionXOfWidth = 0.5;
    layer.positionXOffset = xOffset;
    layer.positionY = y;
    layer.anchor = QPointF(0, 0);
    layer.opacity = 0;
    layer.rotationDegrees = rotation;
    return layer;
}

LayerSpec textLayer(std::string name, TextRole role, double height, double xOfWidth, double x, double y,
                    QPointF anchor) {
    LayerSpec layer;
    layer.name = std::move(name);
    layer.kind = LayerKind::text;
    layer.text = role;
    // A negative width is a marker, not a size: stateAt replaces it with the timeline's width,
    // which the table can't know.
    layer.size = QSizeF(-1, height);  // the view's width
    layer.positionXOfWidth = xOfWidth;
    layer.positionXOffset = x;
    layer.positionY = y;
    layer.anchor = anchor;
    layer.opacity = 0;
    return layer;
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// layers stay valid.
const std::vector<LayerSpec>& layers() {
    static const std::vector<LayerSpec> table = [] {
        std::vector<LayerSpec> t;
        t.push_back(imageLayer("shadow dissapearing", "PastedImage-38_set", 0, 160, 0.46));
        t.push_back(imageLayer("circle bg", "PastedImage-42_set", 15, 168, 0));
        t.push_back(checkStroke("right side check", -11, 193, -135));
        t.push_back(checkStroke("left side check", -33.75, 170.5, -45));
        t.push_back(textLayer("congratulations", TextRole::congratulations, 44, 0, 1, 285, {0, 0}));
        t.push_back(textLayer("youJustSuccesfullyRemovedLayer", TextRole::successText, 18, 0, 0, 324, {0, 0}));
        LayerSpec size = textLayer("removed size", TextRole::sizeText, 60, 0.5, 0, 371, {0.5, 0});
        // This scale holds only until the scale animation begins and starts from 1.4. The opacity
        // animation has the same offset and starts from 0, so the jump from 1.2 to 1.4 isn't seen.
        size.scale = 1.2;
        t.push_back(size);
        return t;
    }();
    return table;
}

const std::vector<AnimationSpec>& animations() {
    using K = KeyPath;
    // Row order matters where a layer has two rows for one key path. The circle's second width row
    // starts at 0.829456 + 0.42087 = 1.250326, just as the first reaches 225; swapped, the first
    // would keep overriding it and the circle would end at 225 instead of 195. An end opacity of 2
    // makes the right check fully opaque halfway through its duration, since drawing clamps the
    // value to 1.
    static const std::vector<AnimationSpec> table = {
        {"shadow dissapearing", "boundsSizeWidthAnimation1", K::boundsWidth, {}, 800, 0.829456, 1.851039},
        {"shadow dissapearing", "boundsSizeHeightAnimation1", K::boundsHeight, {}, 800, 0.829456, 1.851039},
        {"shadow dissapearing", "opacityAnimation15", K::opacity, {}, 0, 0.829456, 0.999774},
        {"circle bg", "opacityAnimation16", K::opacity, {}, 1, 0.761956, 0.4},
        {"circle bg", "boundsSizeWidthAnimation2", K::boundsWidth, {}, 225, 0.829456, 0.42087},
        {"circle bg", "boundsSizeHeightAnimation2", K::boundsHeight, {}, 225, 0.829456, 0.42087},
        {"circle bg", "boundsSizeWidthAnimation3", K::boundsWidth, 225, 195, 1.250326, 0.389268},
        {"circle bg", "boundsSizeHeightAnimation3", K::boundsHeight, 225, 195, 1.250326, 0.389268},
        {"right side check", "boundsSizeHeightAnimation4", K::boundsHeight, 0, 62, 1.362624, 0.6},
        {"right side check", "opacityAnimation17", K::opacity, {}, 2, 1.362624, 0.6},
        {"left side check", "boundsSizeHeightAnimation5", K::boundsHeight, 0, 31, 1.253, 0.3},
        {"left side check", "opacityAnimation18", K::opacity, {}, 1, 1.253, 0.3},
        {"congratulations", "positionYAnimation4", K::positionY, 265, 285, 1.669943, 0.4},
        {"congratulations", "opacityAnimation19", K::opacity, {}, 1, 1.669943, 0.4},
        {"youJustSuccesfullyRemovedLayer", "positionYAnimation5", K::positionY, 314, 324, 2.0, 0.4},
        {"youJustSuccesfullyRemovedLayer", "opacityAnimation20", K::opacity, {}, 1, 2.0, 0.4},
        {"removed size", "transformScaleAnimation", K::transformScale, 1.4, 1, 2.264053, 0.4},
        {"removed size", "positionYAnimation6", K::positionY, 341, 371, 2.264053, 0.4},
        {"removed size", "opacityAnimation21", K::opacity, {}, 1, 2.264053, 0.4},
    };
    return table;
}

double easeInOut(double progress) {
    const double x = std::clamp(progress, 0.0, 1.0);
    // Solve the curve's x(s) = x for s by bisection (x is monotonic), then give y(s).
    constexpr double x1 = 0.42, x2 = 0.58, y1 = 0.0, y2 = 1.0;
    // One coordinate of a cubic Bezier whose end points are 0 and 1; the term for the start point
    // is zero and so is left out.
    auto bezier = [](double s, double p1, double p2) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1, s = x;
    // Sixty halvings narrow the interval to 2^-60, finer than a double resolves near 1. For x =
    // 0.5 the search closes in on s = 0.5, where y is 3 x 0.5 x 0.25 + 0.125 = 0.5.
    for (int i = 0; i < 60; ++i) {
        s = (lo + hi) / 2;
        if (bezier(s, x1, x2) < x) lo = s;
        else hi = s;
    }
    return bezier(s, y1, y2);
}

std::optional<double> animationValueAt(const AnimationSpec& animation, double layerValue, double time, double delay,
                                       double speed) {
    // Speed divides the offset but not the delay, and must not be zero. The circle's fade with
    // delay 0.004438 and speed 4 begins at 0.004438 + 0.761956 / 4, about 0.1949 s.
    const double begin = delay + animation.offset / speed;
    if (time < begin) return std::nullopt;
    const double duration = animation.duration / speed;
    // An animation without duration jumps to its end value, which also avoids dividing by zero.
    // Past the end, progress exceeds 1 and easeInOut clamps it, so the end value holds.
    const double progress = duration > 0 ? (time - begin) / duration : 1.0;
    const double from = animation.from.value_or(layerValue);
    return from + (animation.to - from) * easeInOut(progress);
}

double valueAt(const std::vector<AnimationSpec>& table, const std::string& layer, KeyPath keyPath, double layerValue,
               double time, double delay, double speed) {
    double value = layerValue;
    for (const AnimationSpec& animation : table) {
        if (animation.layer != layer || animation.keyPath != keyPath) continue;
        // Each begun row replaces the result of the rows before it. It is given the layer's own
        // value, not the running result, so a row without a start value doesn't continue from an
        // earlier animation.
        if (const auto v = animationValueAt(animation, layerValue, time, delay, speed)) value = *v;
    }
    return value;
}

double endTimeOf(const std::vector<AnimationSpec>& table, double delay, double speed) {
    // An empty table ends at 0, whatever the delay. In the badge's table the glow's growth ends
    // last, at 0.829456 + 1.851039 = 2.680495 before speed and delay.
    double end = 0;
    for (const AnimationSpec& animation : table) {
        end = std::max(end, delay + (animation.offset + animation.duration) / speed);
    }
    return end;
}

LayerState Timeline::stateAt(const LayerSpec& layer, double time) const {
    const auto& table = animations();
    const double width = layer.size.width() < 0 ? width_ : layer.size.width();
    LayerState state;
    state.size = QSizeF(valueAt(table, layer.name, KeyPath::boundsWidth, width, time, delay_, speed_),
                        valueAt(table, layer.name, KeyPath::boundsHeight, layer.size.height(), time, delay_, speed_));
    // Only y is animated; x follows from the timeline's width, so the text anchored at 0.5 of a
    // 400 wide view sits at 200.
    state.position = QPointF(width_ * layer.positionXOfWidth + layer.positionXOffset,
                             valueAt(table, layer.name, KeyPath::positionY, layer.positionY, time, delay_, speed_));
    state.opacity =
        std::clamp(valueAt(table, layer.name, KeyPath::opacity, layer.opacity, time, delay_, speed_), 0.0, 1.0);
    state.scale = valueAt(table, layer.name, KeyPath::transformScale, layer.scale, time, delay_, speed_);
    return state;
}

// The anchor is a fraction of the current size, so the frame shifts as the size animates. A 400 x
// 60 layer at (200, 371) with anchor (0.5, 0) starts at x = 200 - 0.5 x 400 = 0. Scale and
// rotation are left to the caller.
QRectF Timeline::frameOf(const LayerState& state, const LayerSpec& layer) {
    const QSizeF& s = state.size;
    return QRectF(state.position.x() - layer.anchor.x() * s.width(), state.position.y() - layer.anchor.y() * s.height(),
                  s.width(), s.height());
}

double Timeline::endTime() const { return endTimeOf(animations(), delay_, speed_); }

std::vector<AnimationSpec> handOverAnimations(double containerHeight) {
    using K = KeyPath;
    // The rows without a start value take it from the caller, because the header's position
    // depends on the layout. Its target, the container's height in y-up coordinates, puts the
    // header's bottom edge on the container's top edge, just out of view.
    return {
        {"review and confirm", "positionYAnimation", K::positionY, {}, containerHeight, 0.12928879166666662, 0.1125},
        {"review and confirm", "opacityAnimation", K::opacity, {}, 0, 0.12928879166666662, 0.077954},
        {"Image Layer", "opacityAnimation2", K::opacity, 1, 0, 0.083678, 0.06912145833333333},
        {"button", "transformScaleAnimation", K::transformTranslationY, -20, 0, 0.24545129166666668, 0.1},
        {"button", "opacityAnimation21", K::opacity, {}, 1, 0.24545129166666668, 0.1},
    };
}

}  // namespace removal_result
