#pragma once

// The success badge's timeline without any view: the layers of one play (a glow, a circle, the
// two check strokes, three lines of text), their animations, and every animated value at a time.
//
// - Times are seconds from the start of a play. An animation begins at delay + offset / speed and
//   lasts duration / speed; it eases in and out and then holds its end value. Before it begins a
//   value is the layer's own.
// - Of several animations on one key path the one listed last among those begun wins, as the
//   later one added to a layer does.
// - Geometry is the view's (y down); positions use W, the view's width when the play began.
// - The hand-over from the list (the two snapshots and the "Show details" button) has its own
//   table here with the container's fixed times; it runs at speed 1.

#include <optional>
#include <string>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace removal_result {

enum class LayerKind { image, solid, text };

// What a text layer shows.
enum class TextRole { congratulations, successText, sizeText };

enum class KeyPath { boundsWidth, boundsHeight, opacity, positionY, transformScale, transformTranslationY };

struct LayerSpec {
    std::string name;
    LayerKind kind = LayerKind::solid;
    std::string imageName;                  // image layers
    std::optional<TextRole> text;           // text layers
    QSizeF size;                            // the bounds' size
    double positionXOfWidth = 0;            // position.x = W x this + positionXOffset
    double positionXOffset = 0;
    double positionY = 0;
    QPointF anchor{0.5, 0.5};
    double opacity = 1;
    double rotationDegrees = 0;             // about z, as the layer's transform
    double scale = 1;                       // x and y, as the layer's transform
};

struct AnimationSpec {
    std::string layer;
    std::string key;
    KeyPath keyPath = KeyPath::opacity;
    std::optional<double> from;             // none: from the layer's own value
    double to = 0;
    double offset = 0;                      // at speed 1
    double duration = 0;                    // at speed 1
};

const std::vector<LayerSpec>& layers();
const std::vector<AnimationSpec>& animations();

// The container's delay and speed for the results view.
inline constexpr double kContainerDelay = 0.00443804166666667;
inline constexpr double kContainerSpeed = 4;

// CA's ease-in-ease-out curve (0.42, 0, 0.58, 1) at a progress from 0 to 1.
double easeInOut(double progress);

// One animation's value at `time`, or none before it begins.
std::optional<double> animationValueAt(const AnimationSpec& animation, double layerValue, double time, double delay,
                                       double speed);

// A layer as it shows at a time.
struct LayerState {
    QSizeF size;
    QPointF position;                       // of the anchor point
    double opacity = 0;                     // as drawn: clamped to 0...1
    double scale = 1;
};

class Timeline {
public:
    Timeline(double width, double delay, double speed) : width_(width), delay_(delay), speed_(speed) {}

    LayerState stateAt(const LayerSpec& layer, double time) const;
    // The layer's rectangle (before its transform) with the anchor point at its position.
    static QRectF frameOf(const LayerState& state, const LayerSpec& layer);
    // When the last animation has ended.
    double endTime() const;
    double delay() const { return delay_; }
    double speed() const { return speed_; }
    double width() const { return width_; }

private:
    double width_;
    double delay_;
    double speed_;
};

// The hand-over's animations, on the layers "review and confirm" (the header snapshot), "Image
// Layer" (the content snapshot) and "button"; the header's position.y is the container's
// height in the y-up coordinates of its own table.
std::vector<AnimationSpec> handOverAnimations(double containerHeight);
// When the fade lists change their alpha, and for how long.
inline constexpr double kFadeListsDelay = 0.12928879166666662;
inline constexpr double kFadeListsDuration = 0.39 / 4;

// The value of `keyPath` on `layer` at `time` among `table` (speed 1, no delay), else `layerValue`.
double valueAt(const std::vector<AnimationSpec>& table, const std::string& layer, KeyPath keyPath, double layerValue,
               double time, double delay = 0, double speed = 1);
// When the last animation of `table` has ended.
double endTimeOf(const std::vector<AnimationSpec>& table, double delay = 0, double speed = 1);

}  // namespace removal_result
