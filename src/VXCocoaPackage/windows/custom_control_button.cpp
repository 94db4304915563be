/*
 * Draws a title-bar button and its symbol, and keeps its hover state in step with the pointer.
 * Pointer events go to the tracking areas, and hover changes are stored through setHovered, which
 * asks for a repaint. paintEvent then combines pressed, hovered and active state into a background
 * and a symbol colour. A delayed check after each press corrects the hover state from the actual
 * pointer position.
 */
#include "VXCocoaPackage/windows/custom_control_button.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "design_tokens/figma_color.h"

namespace {

// The symbol's square, in points, inside a button of kSize.
constexpr double kGlyph = 10;
// In points; rounded to whole device pixels when drawn: 2 pixels at ratio 1, 3 at ratio 2.
constexpr double kStroke = 1.5;
// Multiplies the symbol's own alpha while the button is not active.
constexpr double kBackdropAlpha = 0.55;

}  // namespace

void drawTitleBarSymbol(QPainter& painter, const QRectF& button, TitleBarSymbol symbol, const QColor& color,
                        qreal devicePixelRatio) {
    // The ratio is divided by below, so zero or negative values fall back to 1.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Everything in whole device pixels, so that straight lines land on the pixel grid.
    const qreal stroke = std::max<qreal>(1, std::round(kStroke * dpr));
    const qreal glyph = std::round(kGlyph * dpr);
    // With the centre at 10 and a ratio of 1.5, left is round(5 * 1.5) = 8 and glyph is 15, so the
    // symbol covers device pixels 8 to 23.
    const qreal left = std::round((button.center().x() - kGlyph / 2) * dpr);
    const qreal top = std::round((button.center().y() - kGlyph / 2) * dpr);
    const qreal right = left + glyph;
    const qreal bottom = top + glyph;
    // A pen is centred on its path. Moving the path in by half a stroke keeps the outer edge on
    // the symbol's square and the stroke on whole pixels.
    const qreal half = stroke / 2;
    auto at = [dpr](qreal x, qreal y) { return QPointF(x / dpr, y / dpr); };

    painter.save();
    QPen pen(color, stroke / dpr, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (symbol) {
        case TitleBarSymbol::close:
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawLine(at(left, top), at(right, bottom));
            painter.drawLine(at(right, top), at(left, bottom));
            break;
        case TitleBarSymbol::maximize:
            painter.drawRect(QRectF(at(left + half, top + half), at(right - half, bottom - half)));
            break;
        case TitleBarSymbol::restore: {
            // A window in front of another, up and to the right of it; thinner lines, or the two
            // squares run together at this size.
            const qreal thin = std::max<qreal>(1, std::round(dpr));
            const qreal edge = thin / 2;
            const qreal offset = std::round(3 * dpr);
            pen.setWidthF(thin / dpr);
            painter.setPen(pen);
            // At ratio 1 the offset is 3, so the front window covers 7 x 7 pixels at the bottom
            // left of the 10 x 10 square.
            painter.drawRect(QRectF(at(left + edge, top + offset + edge), at(right - offset - edge, bottom - edge)));
            // An open line: it starts at the front window's top edge and ends at its right edge,
            // leaving out the corner that the front window hides.
            const QPointF behind[] = {at(left + offset + edge, top + offset), at(left + offset + edge, top + edge),
                                      at(right - edge, top + edge), at(right - edge, bottom - offset - edge),
                                      at(right - offset, bottom - offset - edge)};
            painter.drawPolyline(behind, 5);
            break;
        }
        case TitleBarSymbol::minimize:
            painter.drawLine(at(left, bottom - half), at(right, bottom - half));
            break;
    }
    painter.restore();
}

CustomControlButton::CustomControlButton(QWidget* parent) : KitButton(parent) {
    setButtonType(ButtonType::momentaryChange);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Title-bar buttons never take the keyboard focus from the window's content.
    setFocusPolicy(Qt::NoFocus);
    updateTrackingAreas();
}

void CustomControlButton::setSymbol(TitleBarSymbol symbol) {
    if (symbol == symbol_) return;
    symbol_ = symbol;
    update();
}

void CustomControlButton::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    update();
}

void CustomControlButton::setHovered(bool hovered) {
    isHovered_ = hovered;
    update();
}

// The current area is handed in and the returned one stored, so that the next call again replaces
// the latest area.
void CustomControlButton::updateTrackingAreas() { trackingArea_ = areas_.replace(trackingArea_, true, kAreaOptions); }

void CustomControlButton::mouseEntered() { setHovered(true); }

void CustomControlButton::mouseExited() { setHovered(false); }

bool CustomControlButton::event(QEvent* event) {
    switch (event->type()) {
        // The tracking area is renewed whenever the button's size or visibility changes. Every
        // event, handled here or not, still goes on to KitButton.
        case QEvent::Resize:
        case QEvent::Show: updateTrackingAreas(); break;
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove: areas_.deliver(event); break;
        default: break;
    }
    return KitButton::event(event);
}

void CustomControlButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool lit = isDown() || isHovered_;
    if (lit) {
        painter.setPen(Qt::NoPen);
        // Pressed takes precedence over hovered.
        painter.setBrush((isDown() ? FigmaColor::varButtonsCloseBgClick : FigmaColor::varButtonsCloseBgHover).color().qColor());
        painter.drawEllipse(QRectF(rect()));
    }
    QColor color = (lit ? FigmaColor::textDefault : FigmaColor::iconDefault).color().qColor();
    // Scales the alpha instead of setting it, so a colour that is already translucent stays
    // proportionally so.
    if (!active_) color.setAlphaF(color.alphaF() * kBackdropAlpha);
    drawTitleBarSymbol(painter, QRectF(rect()), symbol_, color, devicePixelRatioF());
}

void CustomControlButton::mousePressEvent(QMouseEvent* event) {
    KitButton::mousePressEvent(event);
    // With the button as context object, Qt drops the call if the button is destroyed before the
    // delay ends.
    QTimer::singleShot(kRecheckDelayMs, this, &CustomControlButton::recheckHover);
}

void CustomControlButton::recheckHover() {
    QWidget* window = viewWindow(this);
    // Without a window there is nothing to measure against, so the hover state stays as it was.
    if (!window) return;
    // In a minimized window the button counts as not hovered, wherever the pointer is.
    setHovered(window->isMinimized() ? false : isMouseOverView(this));
}

// Accepting the event stops Qt from passing the move on to the parent widget.
void CustomControlButton::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
