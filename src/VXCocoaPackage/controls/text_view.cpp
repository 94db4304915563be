/*
 * Shows attributed text through a QTextDocument and turns links in it into hover and click
 * behaviour. text_ is the source and document_ is derived from it: refill() rebuilds the document
 * when the text, font or palette changes, and painting rebuilds it when the appearance has
 * changed. Mouse moves and window activations both end in linkAtPoint, which decides whether a
 * point hits a link; the result sets selectable_ and the cursor. A release emits linkActivated
 * only if an earlier hover left selectable_ on.
 */
#include "VXCocoaPackage/controls/text_view.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "foundation/text/attributed_document.h"

VXTextView::VXTextView(QWidget* parent) : QWidget(parent), document_(new QTextDocument(this)) {
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt delivers moves only while a button is held, and the hover would not
    // follow a free pointer.
    setMouseTracking(true);
    // With no margin, view and document coordinates differ by the inset alone, which linkAtPoint
    // and the size methods count on.
    document_->setDocumentMargin(0);
    document_->setTextWidth(textWidth(width()));
}

void VXTextView::setAttributedString(AttributedString text) {
    text_ = std::move(text);
    refill();
    updateGeometry();
    update();
}

const QTextDocument& VXTextView::document() const { return *document_; }

// The inset changes the wrapping width as well as the offset, so the text is laid out again before
// the new size is announced.
void VXTextView::setTextContainerInset(const QSizeF& inset) {
    inset_ = inset;
    document_->setTextWidth(textWidth(width()));
    updateGeometry();
    update();
}

// Held at 0 or above, because QTextDocument takes -1 as "do not wrap". A view 10 wide with an
// inset of 8 gives 10 - 16 = -6, so 0.
double VXTextView::textWidth(int viewWidth) const { return std::max(0.0, viewWidth - 2 * inset_.width()); }

void VXTextView::refill() {
    // Noted with each fill, so that drawText can tell when the colours in the document belong to
    // another appearance.
    filledUnder_ = resolvingAppearance();
    document_->setDefaultFont(font());
    fillDocument(*document_, text_);
}

// The point may lie outside the view; linkAtPoint then finds it outside the used rectangle.
std::optional<QPointF> VXTextView::pointerLocation() const {
    if (!isVisible()) return std::nullopt;
    return QPointF(mapFromGlobal(QCursor::pos()));
}

void VXTextView::updateLinkHover() {
    const std::optional<QPointF> pointer = pointerLocation();
    // While the view is hidden, the last selectability and cursor stay as they are.
    if (!pointer) return;
    const bool onLink = isLinkAtPoint(*pointer);
    setSelectable(onLink);
    setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void VXTextView::scheduleLinkHoverUpdate() {
    // Dropped if the view goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The pointer is read when the queue runs, not when the recheck was scheduled, so a
            // pointer that has left by then switches nothing on.
            const std::optional<QPointF> pointer = pointerLocation();
            if (!pointer || !isLinkAtPoint(*pointer)) return;
            setSelectable(true);
            setCursor(Qt::PointingHandCursor);
        },
        Qt::QueuedConnection);
}

bool VXTextView::isLinkAtPoint(const QPointF& point) const { return linkAtPoint(point).has_value(); }

std::optional<QUrl> VXTextView::linkAtPoint(const QPointF& point) const {
    const QPointF inDocument = point - QPointF(inset_.width(), inset_.height());
    if (!documentUsedRect(*document_).contains(inDocument)) return std::nullopt;
    const std::optional<qsizetype> index = documentCharacterAt(*document_, inDocument);
    // Past the end of the text the lookup can answer with the length itself, which has no
    // character behind it.
    if (!index || *index >= documentLength(*document_)) return std::nullopt;
    const QTextCharFormat format = documentFormatAt(*document_, *index);
    if (!format.isAnchor() || format.anchorHref().isEmpty()) return std::nullopt;
    // The lookup can name a character for a point beside or above its glyph, so the box has the
    // last word.
    if (!documentGlyphRect(*document_, *index).contains(inDocument)) return std::nullopt;
    return QUrl(format.anchorHref());
}

QSize VXTextView::sizeHint() const {
    // A separate document with no text width measures the text unwrapped and leaves the shown
    // layout alone. Rounding up keeps a fraction from being cut: 80.2 plus an inset of 3 on each
    // side is 86.2, so 87.
    QTextDocument probe;
    probe.setDocumentMargin(0);
    probe.setDefaultFont(font());
    fillDocument(probe, text_);
    const QSizeF size = probe.size();
    return QSize(static_cast<int>(std::ceil(size.width() + 2 * inset_.width())),
                 static_cast<int>(std::ceil(size.height() + 2 * inset_.height())));
}

int VXTextView::heightForWidth(int width) const {
    // The shown document is borrowed for the measurement, so its width must be put back before
    // returning, or the next paint would wrap for the queried width.
    const double current = document_->textWidth();
    document_->setTextWidth(textWidth(width));
    const double height = document_->size().height();
    document_->setTextWidth(current);
    return static_cast<int>(std::ceil(height + 2 * inset_.height()));
}

void VXTextView::watchWindow() {
    QWidget* window = this->window();
    // Entries are QPointers: a destroyed window turns null and matches no live one. Windows the
    // view has left stay in the list and go on being heard.
    const bool known = std::any_of(windows_.begin(), windows_.end(), [&](const QPointer<QWidget>& w) { return w == window; });
    if (known) return;
    windows_.emplace_back(window);
    window->installEventFilter(this);
}

bool VXTextView::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) watchWindow();
    return QWidget::event(event);
}

bool VXTextView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        const bool known =
            std::any_of(windows_.begin(), windows_.end(), [&](const QPointer<QWidget>& w) { return w == watched; });
        if (known) scheduleLinkHoverUpdate();
    }
    // The event is only observed; the base result lets it go on to the window.
    return QWidget::eventFilter(watched, event);
}

void VXTextView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        refill();
        update();
    }
    QWidget::changeEvent(event);
}

void VXTextView::resizeEvent(QResizeEvent* event) {
    document_->setTextWidth(textWidth(width()));
    QWidget::resizeEvent(event);
}

void VXTextView::drawText(QPainter& painter) {
    // An appearance change need not arrive as a change event here, so it is checked at the last
    // moment before drawing.
    if (filledUnder_ != resolvingAppearance()) refill();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The layout paints text that has no colour of its own in the Text role; WindowText is put
    // there instead.
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    painter.save();
    painter.translate(inset_.width(), inset_.height());
    document_->documentLayout()->draw(&painter, context);
    painter.restore();
}

void VXTextView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this, false);
    drawText(paint.painter());
}

void VXTextView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    updateLinkHover();
}

void VXTextView::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // The link is looked up again at the release point, so where the press happened does not
    // matter.
    if (!selectable_ || event->button() != Qt::LeftButton) return;
    if (const std::optional<QUrl> link = linkAtPoint(event->position())) emit linkActivated(*link);
}
