/*
 * Checks the text view's hit testing, inset handling, measuring and hover. Points are computed
 * from the view's own document with the layout helpers, so no glyph position is hard-coded. The
 * geometry tests call isLinkAtPoint on a view that is never shown, while the hover test shows two
 * windows, moves the real pointer and sends events, running the event loop where queued rechecks
 * must be delivered.
 */
#include "VXCocoaPackage/controls/text_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTextDocument>

#include <cmath>

#include "foundation/text/attributed_document.h"

namespace {

Font mono(double size = 20) {
    Font font;
    font.family = "DejaVu Sans Mono";
    font.size = size;
    return font;
}

// "go to site" with "site" linked, then a longer second line.
AttributedString linkedText(const char* text = "go to site\nand a longer line", qsizetype start = 6, qsizetype length = 4,
                            double lineHeight = 0) {
    TextAttributes base;
    base.font = mono();
    base.paragraphStyle = ParagraphStyle{};
    // Equal minimum and maximum fix the height of each line; the leading case passes 60.
    base.paragraphStyle->minimumLineHeight = base.paragraphStyle->maximumLineHeight = lineHeight;
    AttributedString out(QString::fromUtf8(text), base);
    TextAttributes link;
    link.link = QUrl("https://example.org/help");
    // By default the link covers indices 6 to 9: "go to " takes 0 to 5, then comes "site".
    out.addAttributes(link, start, length);
    return out;
}

QPointF centre(const QRectF& rect) { return rect.center(); }

// Counts the requests and still forwards them, so the real recheck is queued as well.
class CountingTextView : public VXTextView {
public:
    using VXTextView::VXTextView;
    void scheduleLinkHoverUpdate() override {
        ++scheduled;
        VXTextView::scheduleLinkHoverUpdate();
    }
    int scheduled = 0;
};

TEST(VXTextViewTest, OnlyALinkedCharactersGlyphBoxIsALink) {
    VXTextView view;
    view.resize(400, 100);
    view.setAttributedString(linkedText());
    const QTextDocument& document = view.document();

    // Index 7 is the "i" of "site"; index 2 is the space after "go".
    EXPECT_TRUE(view.isLinkAtPoint(centre(documentGlyphRect(document, 7))));
    EXPECT_FALSE(view.isLinkAtPoint(centre(documentGlyphRect(document, 2)))) << "a character without a link";
    // Index 9 is the final "e" of the link. The longer second line widens the used rectangle, so
    // the point 30 to its right passes that check and must be refused by a later one.
    const QRectF last = documentGlyphRect(document, 9);
    EXPECT_FALSE(view.isLinkAtPoint(QPointF(last.right() + 30, last.center().y())))
        << "inside the used rectangle (the second line is longer) but past the line's end";
    EXPECT_FALSE(view.isLinkAtPoint(QPointF(last.center().x(), 95))) << "below the text";

    // The whole text linked: past the last character of the last line the index is the length.
    view.setAttributedString(linkedText("one\ntwo two", 0, 11));
    // "one", the line break and "two two" make 3 + 1 + 7 = 11 characters, so 10 is the last index.
    const QRectF end = documentGlyphRect(view.document(), 10);
    EXPECT_TRUE(view.isLinkAtPoint(centre(end)));
    // Pins the lookup's answer first: 11 equals the length, and the view must refuse it though
    // every real character is linked.
    EXPECT_EQ(documentCharacterAt(view.document(), QPointF(end.right() + 1, end.center().y())), 11);
    EXPECT_FALSE(view.isLinkAtPoint(QPointF(end.right() + 1, end.center().y())));

    // A fixed line height of 60 leaves room above or below the glyph within its line.
    view.setAttributedString(linkedText("site", 0, 4, 60));
    const QRectF glyph = documentGlyphRect(view.document(), 1);
    // A glyph box under 30 in a line of 60 leaves more than 30 of the line outside the box.
    ASSERT_LT(glyph.height(), 30);
    const QRectF line = documentEnclosingRects(view.document(), 0, 4).front();
    // Takes whichever side has room. With more than 4 free above the glyph, the point is 2 below
    // the line's top; otherwise it is 2 below the glyph.
    const double outside = glyph.top() - line.top() > 4 ? line.top() + 2 : glyph.bottom() + 2;
    ASSERT_EQ(line.height(), 60);
    // Makes sure the point is inside the used rectangle, so that the refusal below comes from the
    // glyph box.
    ASSERT_TRUE(documentUsedRect(view.document()).contains(QPointF(glyph.center().x(), outside)));
    EXPECT_TRUE(view.isLinkAtPoint(centre(glyph)));
    EXPECT_FALSE(view.isLinkAtPoint(QPointF(glyph.center().x(), outside))) << "in the line's leading";
}

TEST(VXTextViewTest, TheInsetComesOffBeforeTheHitTest) {
    VXTextView view;
    view.resize(400, 100);
    view.setTextContainerInset(QSizeF(0, 4));
    view.setAttributedString(linkedText());
    const QRectF glyph = documentGlyphRect(view.document(), 6);
    // One unit below the glyph's top in document coordinates. With an inset of 4 the glyph starts
    // 3 lower than this point in the view, so only the point shifted by 4 hits.
    const QPointF nearTop(glyph.center().x(), glyph.top() + 1);
    EXPECT_TRUE(view.isLinkAtPoint(nearTop + QPointF(0, 4)));
    EXPECT_FALSE(view.isLinkAtPoint(nearTop)) << "drawn 4 lower";
    EXPECT_EQ(VXTextView::selectionRangeForProposedRange({3, 7}), (TextRange{3, 0}));
    EXPECT_EQ(view.focusPolicy(), Qt::NoFocus);
}

TEST(VXTextViewTest, ANewViewHasNoInset) {
    VXTextView view;
    // sizeHint measures without wrapping, so the heights agree only because these short lines fit
    // the view's width as well.
    view.setAttributedString(linkedText());
    // Measured whole: no part of the text falls outside what the view asks for.
    EXPECT_EQ(view.sizeHint().height(), int(std::ceil(view.document().size().height())));
    view.resize(400, 100);
    // Half a unit in from the corner keeps the point off the edge of the box.
    EXPECT_TRUE(view.isLinkAtPoint(documentGlyphRect(view.document(), 6).topLeft() + QPointF(0.5, 0.5)));
}

TEST(VXTextViewTest, MovesAndActivationsFollowThePointer) {
    QWidget first;
    QWidget second;
    first.resize(420, 120);
    second.resize(420, 120);
    auto* view = new CountingTextView(&first);
    view->setGeometry(10, 10, 400, 100);
    view->setAttributedString(linkedText());
    first.show();
    second.show();
    QApplication::processEvents();  // the platform's own activations
    const QPointF onLink = centre(documentGlyphRect(view->document(), 7));
    const QPointF offLink = centre(documentGlyphRect(view->document(), 1));

    QCursor::setPos(view->mapToGlobal(onLink.toPoint()));
    // The hover reads QCursor::pos(), so on a platform that ignores setPos the checks below would
    // mean nothing.
    ASSERT_EQ(QCursor::pos(), view->mapToGlobal(onLink.toPoint())) << "the platform moves the pointer";
    QMouseEvent move(QEvent::MouseMove, onLink, view->mapToGlobal(onLink), Qt::NoButton, {}, {});
    QApplication::sendEvent(view, &move);
    EXPECT_TRUE(view->isSelectable());
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);

    std::vector<QUrl> activated;
    QObject::connect(view, &VXTextView::linkActivated, [&](const QUrl& url) { activated.push_back(url); });
    // A release is enough without a press, because the preceding move left the view selectable.
    QMouseEvent release(QEvent::MouseButtonRelease, onLink, view->mapToGlobal(onLink), Qt::LeftButton, {}, {});
    QApplication::sendEvent(view, &release);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0], QUrl("https://example.org/help"));

    QCursor::setPos(view->mapToGlobal(offLink.toPoint()));
    // The same event goes out again, still carrying the position on the link. The hover switches
    // off because the real pointer has moved.
    QApplication::sendEvent(view, &move);
    EXPECT_FALSE(view->isSelectable());
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    // Activation with the pointer elsewhere changes nothing; resting on the link, it turns the
    // hover on without a move, and only once the queue runs.
    QEvent activate(QEvent::WindowActivate);
    // Drops whatever activations the platform sent while the windows were being shown.
    view->scheduled = 0;
    // Sent to the window, not to the view, which hears it through its event filter.
    QApplication::sendEvent(&first, &activate);
    QApplication::processEvents();
    EXPECT_FALSE(view->isSelectable());
    QCursor::setPos(view->mapToGlobal(onLink.toPoint()));
    QApplication::sendEvent(&first, &activate);
    // Still off: the recheck is queued and has not run.
    EXPECT_FALSE(view->isSelectable());
    QApplication::processEvents();
    EXPECT_TRUE(view->isSelectable());
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    // Both activations scheduled a recheck, including the one that found no link.
    EXPECT_EQ(view->scheduled, 2);

    // Moved to another window, the view hears both.
    view->setParent(&second);
    // setParent hides a widget, so it has to be shown again in its new window.
    view->show();
    QApplication::processEvents();
    view->scheduled = 0;
    QApplication::sendEvent(&first, &activate);
    QApplication::sendEvent(&second, &activate);
    // One from each window: the first is still watched after the view has left it.
    EXPECT_EQ(view->scheduled, 2);
    // Deleted ahead of its parent, which then forgets the child and does not delete it again.
    delete view;
    QApplication::processEvents();  // the queued rechecks of a gone view are dropped
}

}  // namespace
