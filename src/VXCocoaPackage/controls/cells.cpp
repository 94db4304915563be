/*
 * Draws cell text and images with the painter of the current graphics context. The two interior
 * methods share one eliding helper and differ in their text, alignment and elide mode. Text
 * drawing saves and restores the painter, so its font and pen do not leak into whatever is drawn
 * next.
 */
#include "VXCocoaPackage/controls/cells.h"

#include <QFontMetricsF>
#include <QPainter>

#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/graphics_context.h"

namespace {

void drawElided(const QString& text, const QFont& font, const Color& color, Qt::Alignment alignment,
                Qt::TextElideMode mode, const QRectF& frame) {
    GraphicsContext* context = GraphicsContext::current();
    // Written as !(width > 0) so that a NaN width is turned away too; width <= 0 would let it
    // through.
    if (!context || !context->painter() || !(frame.width() > 0)) return;
    QPainter& painter = *context->painter();
    painter.save();
    painter.setFont(font);
    painter.setPen(color.qColor());
    // The text is measured with the font the context returns for this one, so the cut follows the
    // context's metrics.
    const QString shown = QFontMetricsF(context->textFont(font)).elidedText(text, mode, frame.width());
    context->drawText(frame, int(alignment), shown);
    painter.restore();
}

}  // namespace

QRectF ButtonCell::drawTitle(const QString& title, const QRectF& frame, QWidget*) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context || !context->painter()) return {};
    QPainter& painter = *context->painter();
    painter.save();
    painter.setFont(font);
    painter.setPen(textColor.qColor());
    // The title is passed on whole, without the eliding the interior text gets.
    const QRectF covered = context->drawText(frame, Qt::AlignCenter, title);
    painter.restore();
    return covered;
}

void ButtonCell::drawImage(const Image& image, const QRectF& frame, QWidget*) {
    GraphicsContext* context = GraphicsContext::current();
    if (!context || !context->painter() || image.isNull()) return;
    image.draw(*context->painter(), fittedRect(image.size(), frame));
}

void TextFieldCell::drawInteriorWithFrame(const QRectF& frame, QWidget*) {
    drawElided(stringValue, font, textColor, alignment, Qt::ElideRight, frame);
}

void PathCell::drawInteriorWithFrame(const QRectF& frame, QWidget*) {
    // The components are joined first and elided as one string, so in a long path the beginning
    // and the end stay readable while the middle gives way.
    drawElided(pathComponents.join(QStringLiteral(" \u203A ")), font, textColor, Qt::AlignLeft | Qt::AlignVCenter,
               Qt::ElideMiddle, frame);
}
