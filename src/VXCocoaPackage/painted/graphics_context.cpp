/*
 * Keeps font-smoothing state beside a QPainter and tracks the current context of each thread. A
 * save pushes the painter's state and the switches together, so a restore brings both back in
 * step. ViewPaint joins the parts for a widget's paint.
 */
#include "VXCocoaPackage/painted/graphics_context.h"

#include <QWidget>

#include "VXCocoaPackage/views/flip.h"
#include "VXCocoaPackage/painted/paint_scale.h"

namespace {
thread_local GraphicsContext* currentContext = nullptr;
}  // namespace

GraphicsContext::GraphicsContext(QPainter* painter) : painter_(painter) {}

GraphicsContext::~GraphicsContext() = default;

GraphicsContext* GraphicsContext::current() { return currentContext; }

void GraphicsContext::saveGraphicsState() {
    if (painter_) painter_->save();
    saved_.push_back(state_);
}

void GraphicsContext::restoreGraphicsState() {
    if (saved_.empty()) return;
    if (painter_) painter_->restore();
    state_ = saved_.back();
    saved_.pop_back();
}

void GraphicsContext::setShouldSmoothFonts(bool on) { state_.shouldSmooth = on; }

void GraphicsContext::setAllowsFontSmoothing(bool on) { state_.allowsSmoothing = on; }

QFont GraphicsContext::textFont(QFont font) const {
    // One switch off is enough; the flag is added to the font's existing strategy rather than
    // replacing it.
    if (!state_.shouldSmooth || !state_.allowsSmoothing) {
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    }
    return font;
}

QRectF GraphicsContext::drawText(const QRectF& rect, int flags, const QString& text) {
    if (!painter_) return {};
    QRectF bounding;
    const QFont font = painter_->font();
    painter_->setFont(textFont(font));
    painter_->drawText(rect, flags, text, &bounding);
    // Puts the caller's font back, so the smoothing flag does not stick to the painter.
    painter_->setFont(font);
    return bounding;
}

std::optional<double> GraphicsContext::userToDeviceScale() const {
    if (!painter_) return std::nullopt;
    return paintScale(painter_);
}

// Remembering the outer context lets scopes nest, provided they end in reverse order.
ScopedCurrentContext::ScopedCurrentContext(GraphicsContext* context) : previous_(currentContext) {
    currentContext = context;
}

ScopedCurrentContext::~ScopedCurrentContext() { currentContext = previous_; }

// Members are built as painter, context, scope and destroyed in reverse, so the context stops
// being current before the painter ends.
ViewPaint::ViewPaint(QWidget* widget, bool yUp) : painter_(widget), context_(&painter_), current_(&context_) {
    painter_.setRenderHint(QPainter::Antialiasing);
    if (yUp) painter_.setTransform(yUpToQt(widget->height()), true);
}
