/*
 * Edits the support message and paints the background and placeholder around Qt's own text
 * drawing. Changes of the text run through updateIsEmpty into one cached flag, which paintEvent
 * and setPlaceholderAttrString read. The text and insertion point setters meet in applyPalette,
 * which keeps the two colours apart. The constructor leaves the radius, margins and background
 * unset, so awakeFromNib has to run before the view has its shape.
 */
#include "VXCommonCocoaControls/support/support_dialog_text_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "foundation/text/attributed_text_layout.h"

SupportDialogTextView::SupportDialogTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // The view paints its own rounded background behind the viewport.
    viewport()->setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &QPlainTextEdit::textChanged, this, &SupportDialogTextView::updateIsEmpty);
    applyPalette();
}

void SupportDialogTextView::setPlaceholderAttrString(std::optional<AttributedString> placeholder) {
    placeholderAttrString_ = std::move(placeholder);
    if (isEmpty_) viewport()->update();
}

void SupportDialogTextView::awakeFromNib() {
    cornerRadius_ = 8;
    drawsBackground_ = true;
    textContainerInset_ = QSizeF(11, 13);
    // Qt's document margin, 4 by default, would otherwise add to the insets set below.
    document()->setDocumentMargin(0);
    // Gives 11 + 5 = 16 across and 13 down, so the text starts at the placeholder's x of 16.
    const int across = int(textContainerInset_.width() + kLinePadding);
    const int down = int(textContainerInset_.height());
    setViewportMargins(across, down, across, down);
    QFont unsmoothed = font();
    unsmoothed.setStyleStrategy(QFont::NoSubpixelAntialias);
    setFont(unsmoothed);
    updateIsEmpty();
    update();
}

void SupportDialogTextView::setDrawsBackground(bool draws) {
    drawsBackground_ = draws;
    update();
}

void SupportDialogTextView::setBackgroundColor(Color color) {
    backgroundColor_ = color;
    update();
}

void SupportDialogTextView::setTextColor(const Color& color) {
    textColor_ = color;
    applyPalette();
}

void SupportDialogTextView::setInsertionPointColor(std::optional<Color> color) {
    insertionPointColor_ = std::move(color);
    applyPalette();
}

void SupportDialogTextView::applyPalette() {
    // Qt draws the insertion point in the text colour, so the text colour goes into the palette
    // only where no insertion colour is set; otherwise the text carries its own colour.
    QPalette p = palette();
    p.setColor(QPalette::Text, (insertionPointColor_ ? *insertionPointColor_ : textColor_).qColor());
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    QTextCharFormat format = currentCharFormat();
    format.setForeground(textColor_.qColor());
    mergeCurrentCharFormat(format);
    if (!document()->isEmpty()) {
        // A separate cursor recolours the text already typed and leaves the user's caret and
        // selection alone. The formatting raises textChanged too, but updateIsEmpty then finds the
        // flag unchanged and returns.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        all.mergeCharFormat(format);
    }
}

void SupportDialogTextView::setTypingAttributes(const TextAttributes& attributes) {
    QTextCharFormat format = charFormat(attributes, font());
    if (attributes.font) {
        // The empty editor's line and caret take the typing font too.
        QFont unsmoothed = format.font();
        unsmoothed.setStyleStrategy(QFont::NoSubpixelAntialias);
        setFont(unsmoothed);
        format.setFont(unsmoothed);
    }
    // Set last, so the view's text colour wins over a colour among the attributes.
    format.setForeground(textColor_.qColor());
    mergeCurrentCharFormat(format);
}

void SupportDialogTextView::updateIsEmpty() {
    const bool empty = document()->isEmpty();
    // Typing "a" into an empty box flips the flag and repaints; typing "b" after it stops here.
    if (empty == isEmpty_) return;
    isEmpty_ = empty;
    needsDisplayForEmptiness();
}

void SupportDialogTextView::needsDisplayForEmptiness() { viewport()->update(); }

void SupportDialogTextView::paintEvent(QPaintEvent* event) {
    {
        // This painter has to end with the block: the base class opens its own on the viewport,
        // and a device takes one painter at a time.
        QPainter painter(viewport());
        GraphicsContext context(&painter);
        ScopedCurrentContext current(&context);
        if (drawsBackground_ && backgroundColor_.qColor().alpha() > 0) {
            // The viewport lies inside the view's insets: paint the whole rounded box around it.
            const QRectF box = QRectF(rect()).translated(-viewport()->geometry().topLeft());
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(box, cornerRadius_, cornerRadius_);
            painter.fillPath(path, backgroundColor_.qColor());
        }
    }
    // Comes after the background, which would otherwise cover the text.
    QPlainTextEdit::paintEvent(event);
    if (!isEmpty_ || !placeholderAttrString_) return;
    QPainter painter(viewport());
    GraphicsContext context(&painter);
    ScopedCurrentContext current(&context);
    context.drawWithDisabledFontSmoothing([&] {
        // Painter coordinates are the viewport's: with the viewport at (16, 13) the placeholder
        // starts at (0, 1).
        const QPointF origin = kPlaceholderOrigin - QPointF(viewport()->geometry().topLeft());
        const QRectF area(origin, QSizeF(width() - kPlaceholderOrigin.x(), height() - kPlaceholderOrigin.y()));
        painter.setClipRect(area);
        QFont fallback = context.textFont(font());
        AttributedTextLayout(*placeholderAttrString_, area.width(), fallback).draw(painter, area.topLeft());
    });
}

void SupportDialogTextView::doCommandBySelector(Command command) {
    if (command == Command::other) return;
    QWidget* w = window();
    if (!w || w == this) return;
    // QWidget's version is named because QPlainTextEdit's refuses to move the focus while Tab is a
    // typed character.
    QWidget::focusNextPrevChild(command == Command::insertTab);
}

void SupportDialogTextView::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier)) {
        doCommandBySelector(Command::insertTab);
        event->accept();
        return;
    }
    // Shift-Tab can arrive as Backtab or as Tab with Shift held, so both forms are taken.
    if (plain && (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && event->modifiers() & Qt::ShiftModifier))) {
        doCommandBySelector(Command::insertBacktab);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// QWidget::event asks here before keyPressEvent sees a plain Tab; keyPressEvent gets it when this
// returns false, and swallows it.
bool SupportDialogTextView::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }
