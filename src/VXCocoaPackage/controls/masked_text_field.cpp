/*
 * Draws a label's text through a QTextDocument instead of QLabel's own painting, because the
 * document lets every run be recoloured. A paint builds the document twice, once per colour, and
 * the clips set by paintInBothColours join the two into one text. Both documents have the same
 * font, width and offset, so glyphs cut by the mask edge line up.
 */
#include "VXCocoaPackage/controls/masked_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>

VXMaskedTextField::VXMaskedTextField(QWidget* parent) : QLabel(parent), VXMaskedView(this) {}

std::unique_ptr<QTextDocument> VXMaskedTextField::recoloredText(const QColor& color) const {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font());
    // QTextDocument has a margin by default, which would shift the text away from the bounds.
    document->setDocumentMargin(0);
    // AutoText is decided by the same Qt guess that QLabel uses, so markup is not shown as literal
    // tags.
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (rich) {
        document->setHtml(text());
    } else {
        document->setPlainText(text());
    }
    QTextCursor all(document.get());
    all.select(QTextCursor::Document);
    QTextCharFormat foreground;
    foreground.setForeground(color);
    // Merging sets only the foreground and leaves weight, links and sizes alone; it also overrides
    // the colour that setHtml gives to links.
    all.mergeCharFormat(foreground);
    document->setTextWidth(width());
    return document;
}

void VXMaskedTextField::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    followMaskView();
}

void VXMaskedTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    auto draw = [&](const QColor& color) {
        const auto document = recoloredText(color);
        // Centred vertically, as a one-line field shows its text.
        const double top = std::max(0.0, (bounds.height() - document->size().height()) / 2);
        // The shift does not add up over the two passes, since paintInBothColours restores the
        // painter after each one.
        painter.translate(0, top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, color);
        document->documentLayout()->draw(&painter, context);
    };
    paintInBothColours(painter, draw);
}
