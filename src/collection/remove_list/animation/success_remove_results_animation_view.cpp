/*
 * Turns a play into a set of layers and paints them at the time the clock gives. `play` builds the
 * timeline first and then the layers; each image or text layer registers an operation that renders
 * its picture into the layer. Clock ticks only change the time and ask for a repaint, and painting
 * asks the timeline for each layer's place, scale and opacity and draws the stored picture. A
 * resize or an appearance change runs the operations again, which replaces the pictures but leaves
 * the layers and the clock as they are.
 */
#include "collection/remove_list/animation/success_remove_results_animation_view.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/views/appearance_observer.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "foundation/text/attributed_text_layout.h"
#include "localization/remove_list_view_controller_localizable.h"
#include "localization/ui_accessibility_id.h"
#include "widgets/figma_text_style.h"
#include "widgets/styled_text_bridge.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using namespace removal_result;

struct TextLook {
    FigmaTextStyle style;
    FigmaColor color;
};

// The success text is the one role with its own look; the other two leave the switch and share the
// large title below it.
TextLook textLook(TextRole role) {
    switch (role) {
        case TextRole::successText: return {FigmaTextStyle::title3, FigmaColor::varReviewAndRemoveTextSubtitle};
        case TextRole::congratulations:
        case TextRole::sizeText: break;
    }
    return {FigmaTextStyle::largetitle, FigmaColor::varReviewAndRemoveTextTitle};
}

// Resize-aspect: the image's shape kept, centred in the bounds.
QRectF aspectFit(QSizeF image, const QRectF& bounds) {
    if (image.isEmpty() || bounds.isEmpty()) return {};
    // A 200 by 200 image in bounds of 300 by 100 becomes 100 by 100 and starts 50 left of the
    // centre, so equal margins remain on both sides.
    const QSizeF fitted = image.scaled(bounds.size(), Qt::KeepAspectRatio);
    return QRectF(bounds.center().x() - fitted.width() / 2, bounds.center().y() - fitted.height() / 2, fitted.width(),
                  fitted.height());
}

// Images are rendered at this fixed density whatever the screen's ratio, and painting scales them
// into their frame.
constexpr double kImagePixelsPerPoint = 2;

}  // namespace

const QColor& SuccessRemoveResultsAnimationView::strokeColor() {
    // Built once and handed out by reference; the fractions are 214, 241 and 255 out of 255.
    static const QColor color = QColor::fromRgbF(0.8392156862745098f, 0.9450980392156862f, 1.0f, 1.0f);
    return color;
}

QImage paintedResultImage(const std::string& name, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    // The name chooses the picture: this one is the glow, and any other name gets the circle.
    if (name == "PastedImage-38_set") {
        QRadialGradient glow(all.center(), all.width() / 2);
        glow.setColorAt(0, QColor(110, 200, 255, 200));
        glow.setColorAt(0.45, QColor(60, 150, 255, 90));
        // The glow reaches zero alpha at half the width and stays there beyond it, so the square
        // edge of the image doesn't show.
        glow.setColorAt(1, QColor(60, 150, 255, 0));
        painter.fillRect(all, glow);
    } else {
        // The light centre sits up and to the left of the middle. At 400 by 400 pixels it is at
        // (140, 120), with a radius of 280.
        QRadialGradient fill(all.center() - QPointF(all.width() * 0.15, all.height() * 0.2), all.width() * 0.7);
        fill.setColorAt(0, QColor(70, 170, 255));
        fill.setColorAt(1, QColor(20, 95, 215));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // One pixel of inset keeps the smoothed rim inside the image instead of cutting it off at
        // the sides.
        painter.drawEllipse(all.adjusted(1, 1, -1, -1));
    }
    return image;
}

SuccessRemoveResultsAnimationView::SuccessRemoveResultsAnimationView(QWidget* parent) : QWidget(parent) {
    setAccessibilityIdentifier(this, std::string(UIAccessibilityID::removeAnimationResultsView));
    // Clicks pass through to whatever lies beneath the animation.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&clock_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        time_ = value.toDouble();
        update();
    });
    appearance_ = std::make_unique<AppearanceObserver>(this);
    appearance_->addApearanceUpdateHandlerFor("results", [this] {
        runAppearanceOperations();
        update();
    });
}

// The body runs before the members are destroyed, so the observer gets this call while the layers
// and operations its handler uses still exist.
SuccessRemoveResultsAnimationView::~SuccessRemoveResultsAnimationView() { appearance_->onDeinitParentController(); }

void SuccessRemoveResultsAnimationView::play(const std::string& sizeText, const std::string& successText, double delay,
                                             double speed) {
    operations_.clear();
    layers_.clear();
    showResultsDelay_ = delay;
    clock_.stop();
    const double width = rect().width();
    // Has to exist before the loop, because text operations run as soon as they are added and
    // return without rendering if there is no timeline. The width is taken here, once for the
    // play.
    timeline_.emplace(width, delay, speed);

    for (const LayerSpec& spec : removal_result::layers()) {
        auto layer = std::make_shared<Layer>();
        // The layer keeps a pointer into the list of specs, so that list has to outlive the play.
        layer->spec = &spec;
        // Operations hold the layer weakly and so don't keep it alive. The first run happens
        // before the layer joins `layers_`; until then the local pointer holds it.
        std::weak_ptr<Layer> weak = layer;
        if (spec.kind == LayerKind::image) {
            addAppearanceOperation([this, weak] {
                auto layer = weak.lock();
                if (!layer) return;
                const Image image = lookup_(layer->spec->imageName);
                // An image that is missing or has no size counts as 200 by 200 points, which gives
                // 400 by 400 pixels.
                const QSizeF own = image.isNull() || image.size().isEmpty() ? QSizeF(200, 200) : image.size();
                const QSize pixels = (own * kImagePixelsPerPoint).toSize();
                layer->contents = image.isNull() ? paintedResultImage(layer->spec->imageName, pixels) : image.render(pixels);
            });
        } else if (spec.kind == LayerKind::text) {
            // A text spec must carry its role, which is read here and in the switch below without
            // a check.
            const TextLook look = textLook(*spec.text);
            layer->bridge = std::make_shared<StyledTextBridge>();
            layer->bridge->setDefaultParagraphStyleWithAlignment(ParagraphStyle::Alignment::center,
                                                                StyledTextBridge::DefaultTag());
            apply(*layer->bridge, look.style);
            // The size's number comes tagged bold.
            Font bold = look.style.textStyleData().font();
            bold.weight = font_weight::bold;
            // With "<b>1.5</b> GB" the number is drawn in this bold font and the unit in the
            // style's own.
            layer->bridge->setFont(bold, "b");
            switch (*spec.text) {
                case TextRole::congratulations:
                    layer->text = StyledTextBridge::prepareString(RemoveListViewControllerLocalizable::congratulationsLabel());
                    break;
                case TextRole::successText: layer->text = successText; break;
                case TextRole::sizeText: layer->text = sizeText; break;
            }
            addAppearanceOperation([this, weak, color = look.color] {
                auto layer = weak.lock();
                if (!layer || !timeline_) return;
                // The colour is resolved inside the operation rather than captured, so every run
                // picks up the appearance in force. An unresolvable colour falls back to dark
                // grey, so the text stays visible.
                QColor resolved = color.color().qColor();
                if (!resolved.isValid()) resolved = Qt::darkGray;
                layer->bridge->setForegroundColor(Color::fromQColor(resolved), StyledTextBridge::DefaultTag());
                const QSizeF size(timeline_->width(), layer->spec->size.height());
                const qreal ratio = devicePixelRatioF();
                QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                // Set before the painter opens, so drawing below is in points: a text of 500 by 40
                // at ratio 2 fills 1000 by 80 pixels.
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                const AttributedTextLayout text(layer->bridge->attributedString(layer->text), size.width(), font());
                text.draw(painter, QPointF(0, 0));
                layer->contents = image;
            });
        }
        layers_.push_back(std::move(layer));
    }

    const double end = timeline_->endTime();
    clock_.setStartValue(0.0);
    clock_.setEndValue(end);
    // The clock's value is in seconds and its duration in milliseconds, so the value advances in
    // real time. Rounding up turns 2.3451 s into 2346 ms.
    clock_.setDuration(static_cast<int>(std::ceil(end * 1000)));
    time_ = 0;
    clock_.start();
    update();
}

void SuccessRemoveResultsAnimationView::addAppearanceOperation(std::function<void()> operation) {
    // Stored for later runs and then run once here, so the contents are ready before the first
    // paint.
    operations_.push_back(operation);
    ScopedAppAppearance appearance;
    operation();
}

void SuccessRemoveResultsAnimationView::runAppearanceOperations() {
    ScopedAppAppearance appearance;
    for (const auto& operation : operations_) operation();
}

void SuccessRemoveResultsAnimationView::showTime(double seconds) {
    // Stopped first, otherwise the next tick would overwrite the requested time.
    clock_.stop();
    time_ = seconds;
    update();
}

QImage SuccessRemoveResultsAnimationView::layerContents(const std::string& name) const {
    for (const auto& layer : layers_) {
        if (layer->spec->name == name) return layer->contents;
    }
    return {};
}

std::vector<std::string> SuccessRemoveResultsAnimationView::layerNames() const {
    std::vector<std::string> names;
    for (const auto& layer : layers_) names.push_back(layer->spec->name);
    return names;
}

void SuccessRemoveResultsAnimationView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first play the list of operations is empty and this does nothing.
    runAppearanceOperations();
}

void SuccessRemoveResultsAnimationView::paintEvent(QPaintEvent*) {
    if (!timeline_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& layer : layers_) {
        const LayerSpec& spec = *layer->spec;
        const LayerState state = timeline_->stateAt(spec, time_);
        if (state.opacity <= 0) continue;
        // Opacity, translation, rotation and scale add up on the painter, so each layer restores
        // them before the next one is drawn.
        painter.save();
        painter.setOpacity(state.opacity);
        const QRectF frame = Timeline::frameOf(state, spec);
        switch (spec.kind) {
            case LayerKind::image:
                if (!layer->contents.isNull()) painter.drawImage(aspectFit(layer->contents.size(), frame), layer->contents);
                break;
            case LayerKind::solid:
                // The stroke's position is its unrotated top-left corner, and the rotation turns
                // it about that point.
                painter.translate(state.position);
                painter.rotate(spec.rotationDegrees);
                painter.setPen(Qt::NoPen);
                painter.setBrush(strokeColor());
                painter.drawRoundedRect(QRectF(QPointF(0, 0), state.size), 3, 3);
                break;
            case LayerKind::text: {
                painter.translate(state.position);
                painter.scale(state.scale, state.scale);
                // Offsets the picture so that its anchor lands on the position and scaling happens
                // about it. An anchor of (0.5, 0.5) and a size of 500 by 40 put the top-left
                // corner at (-250, -20).
                const QRectF own(-spec.anchor.x() * state.size.width(), -spec.anchor.y() * state.size.height(),
                                 state.size.width(), state.size.height());
                if (!layer->contents.isNull()) painter.drawImage(own.topLeft(), layer->contents);
                break;
            }
        }
        painter.restore();
    }
}
