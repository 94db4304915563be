/*
 * Checks how a text container measures its text, passes it to its text view and answers link
 * clicks, and what the underlined and decorative kinds add. Expected sizes come from a separate
 * QTextLayout measurement, so a mistake in the container's own document cannot hide on both sides.
 * A text goes in through setText, gets its link look and line spacing on the way to the view, and
 * is read back from the view's string, its document or the size hint. A wrapping text takes its
 * width from a resize, so tests show and resize the container before they read a wrapped hint.
 */
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "VXCommonCocoaControls/text_views/vx_underlined_text_view_container.h"
#include "VXCommonCocoaControls/text_views/vx_unsmoothable_text_view_container.h"
#include "foundation/opened_links_test_support.h"
#include "foundation/text/attributed_document.h"

namespace {

// The container and the reference measurement must use the same font, so family and size are fixed
// here instead of taken from the application.
Font sans(double size = 13.5) {
    Font font;
    font.family = "DejaVu Sans";
    font.size = size;
    return font;
}

ParagraphStyle breaking(ParagraphStyle::LineBreakMode mode) {
    ParagraphStyle style;
    style.lineBreakMode = mode;
    return style;
}

// Two paragraphs of unequal length: the second sets the unlimited width, and it is long enough to
// wrap at the widths used below.
const QString kLines = QStringLiteral("Scan the whole disk\nand then a second, longer line of text to show");

// A style of std::nullopt leaves the paragraph style unset, which is another case than a style
// with default values.
AttributedString styled(const QString& text, std::optional<ParagraphStyle> style) {
    return AttributedString(text, TextAttributes{.font = sans(), .paragraphStyle = style});
}

// Qt's own measurement of the same text at the same width, independent of the container's
// document: each paragraph laid out by a QTextLayout of its own (-1: unlimited), the lines
// stacked, the widest line's natural width.
QSize qtSize(const QString& text, double width, double insetHeight = 0) {
    double height = 0;
    double widest = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // QTextLayout lays out a single paragraph and does not break at a newline, hence one
        // layout for each piece of the split.
        QTextLayout layout(paragraph, sans().qFont());
        QTextOption option;
        // A word wider than the line is still broken, so no line grows past the given width.
        option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // With wrapping off, a line width of a million stands for no limit.
            line.setLineWidth(width < 0 ? 1e6 : width);
            height += line.height();
            // The natural width is that of the text itself; the line's own width would just give
            // back the limit set above.
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
    }
    // The inset counts at the top and at the bottom, and rounding comes last: a height of 31.2
    // with an inset of 5 gives 41.2 and so 42.
    return QSize(int(std::ceil(widest)), int(std::ceil(height + 2 * insetHeight)));
}

QSize hintOf(const VXTextViewContainer& container) { return container.sizeHint(); }

TEST(VXTextViewContainer, ATextThatDoesNotWrapIsMeasuredUnlimitedAndNeverGrowsTaller) {
    // A text without a paragraph style counts as one that does not wrap, just like truncating and
    // clipping.
    const std::optional<ParagraphStyle> styles[] = {std::nullopt,
                                                    breaking(ParagraphStyle::LineBreakMode::byTruncatingTail),
                                                    breaking(ParagraphStyle::LineBreakMode::byClipping)};
    for (const std::optional<ParagraphStyle>& style : styles) {
        VXTextViewContainer container;
        container.setText(styled(kLines, style));
        container.show();
        EXPECT_FALSE(container.usePreferredMaxLayoutWidth());
        EXPECT_EQ(hintOf(container), qtSize(kLines, -1));
        // Far narrower than the text. A wrapping container would take on this width and grow
        // taller; this one must keep its hint.
        container.resize(90, 30);
        EXPECT_EQ(container.preferredMaxLayoutWidth(), std::nullopt);
        EXPECT_EQ(hintOf(container), qtSize(kLines, -1)) << "narrowed";
        EXPECT_FALSE(container.hasHeightForWidth());
        EXPECT_EQ(container.minimumSizeHint(), hintOf(container));
    }
}

TEST(VXTextViewContainer, AWrappingTextIsMeasuredAtItsWidthAfterEachLayout) {
    for (auto mode : {ParagraphStyle::LineBreakMode::byWordWrapping, ParagraphStyle::LineBreakMode::byCharWrapping}) {
        VXTextViewContainer container;
        container.setText(styled(kLines, breaking(mode)));
        EXPECT_TRUE(container.usePreferredMaxLayoutWidth());
        // Before the first layout there is no width to wrap at, so the hint is that of the
        // unlimited text.
        EXPECT_EQ(hintOf(container), qtSize(kLines, -1)) << "no width yet: one line per paragraph";
        container.show();
        container.resize(200, 20);
        EXPECT_EQ(container.preferredMaxLayoutWidth(), 200);
        // The reference breaks at word boundaries, so exact sizes are compared for word wrapping
        // alone. Character wrapping breaks elsewhere and is held to the inequalities below.
        if (mode == ParagraphStyle::LineBreakMode::byWordWrapping) {
            EXPECT_EQ(hintOf(container), qtSize(kLines, 200));
            EXPECT_EQ(container.heightForWidth(150), qtSize(kLines, 150).height());
        }
        const int at200 = hintOf(container).height();
        EXPECT_GT(at200, qtSize(kLines, -1).height());
        container.resize(120, 20);
        EXPECT_EQ(container.preferredMaxLayoutWidth(), 120);
        // Going from 200 to 120 needs more lines, so the hint must have been measured again and
        // not kept from the first width.
        EXPECT_GT(hintOf(container).height(), at200);
        EXPECT_LE(hintOf(container).width(), 120);
        container.setText(styled(QStringLiteral("Short"), breaking(mode)));
        // The width belonged to the old text's layout. The new text is measured without a limit
        // until its own layout sets one.
        EXPECT_EQ(container.preferredMaxLayoutWidth(), std::nullopt) << "a new text forgets the width";
    }
}

TEST(VXTextViewContainerSizeCalculator, AddsTwiceTheInsetHeightAndRoundsUp) {
    VXTextViewContainerSizeCalculator calculator;
    const AttributedString text = styled(kLines, std::nullopt);
    for (double width : {VXTextViewContainerSizeCalculator::kUnlimitedWidth, 160.0}) {
        // The calculator's unlimited width lies above a million, while qtSize expects -1 for it;
        // 160 is passed on as it is.
        const double qtWidth = width > 1e6 ? -1 : width;
        const QSizeF plain = calculator.sizeOfText(text, width, 0, sans().qFont());
        const QSizeF inset = calculator.sizeOfText(text, width, 5, sans().qFont());
        EXPECT_EQ(plain.toSize(), qtSize(kLines, qtWidth));
        EXPECT_EQ(inset.toSize(), qtSize(kLines, qtWidth, 5)) << "10 added before rounding up";
        EXPECT_EQ(inset.width(), plain.width()) << "the inset's width is not measured";
        // A value equal to its own ceiling is a whole number, so both sides of the size are
        // already rounded up.
        for (double v : {plain.width(), plain.height(), inset.height()}) EXPECT_EQ(v, std::ceil(v));
    }
    // Through a text view: its inset height and its font for runs without one.
    VXTextView view;
    // The string below carries no font, so the view's font must be used for it to match the
    // reference.
    view.setFont(sans().qFont());
    // The width of 7 is there to be ignored: the expected size neither adds it nor narrows the
    // lines by it, and just the 5 counts.
    view.setTextContainerInset(QSizeF(7, 5));
    view.setAttributedString(AttributedString(kLines));
    EXPECT_EQ(calculator.sizeOfTextInTextView(view, 160).toSize(), qtSize(kLines, 160, 5));
}

TEST(VXTextViewContainer, LineSpacingReachesEveryParagraphAndKeepsTheirStyles) {
    ParagraphStyle centred;
    centred.alignment = ParagraphStyle::Alignment::center;
    AttributedString text(QStringLiteral("Centred first paragraph\nplain second one"), TextAttributes{.font = sans()});
    // The first paragraph has 23 characters and its newline is the 24th, so the second paragraph
    // starts at 24 and keeps no style.
    text.addAttributes(TextAttributes{.paragraphStyle = centred}, 0, 24);

    VXTextViewContainer container;
    container.setText(text);
    const int before = hintOf(container).height();
    container.setLineSpacing(4);
    const AttributedString& shown = container.textView()->attributedString();
    ASSERT_TRUE(shown.attributesAt(0).paragraphStyle);
    EXPECT_EQ(shown.attributesAt(0).paragraphStyle->lineSpacing, 4);
    EXPECT_EQ(shown.attributesAt(0).paragraphStyle->alignment, ParagraphStyle::Alignment::center);
    // Index 30 lies in the second paragraph. Spacing can be held only in a paragraph style, so one
    // is made for it with the natural alignment.
    ASSERT_TRUE(shown.attributesAt(30).paragraphStyle) << "the paragraph without a style gets one";
    EXPECT_EQ(shown.attributesAt(30).paragraphStyle->lineSpacing, 4);
    EXPECT_EQ(shown.attributesAt(30).paragraphStyle->alignment, ParagraphStyle::Alignment::natural);
    // The spacing goes into the string handed to the view. Because the container's own text is
    // untouched, the spacing can be taken away again.
    EXPECT_TRUE(container.text() == text) << "the text itself is left as given";

    // What the text view lays out: both blocks spaced, the first still centred.
    const QTextDocument& document = container.textView()->document();
    // Goes through the laid-out blocks too, since attributes on the string alone would not prove
    // that the document uses them.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().lineHeightType(), QTextBlockFormat::LineDistanceHeight);
        EXPECT_EQ(block.blockFormat().lineHeight(), 4);
    }
    EXPECT_TRUE(document.begin().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_GT(hintOf(container).height(), before);

    container.setLineSpacing(std::nullopt);
    // Equal to the text as given: the style made for the second paragraph is gone too, not just
    // set to zero spacing.
    EXPECT_TRUE(container.textView()->attributedString() == text);
    EXPECT_EQ(hintOf(container).height(), before);
}

// Records the links it is told of and answers as it is set to.
struct RecordingDelegate : VXTextViewContainerDelegate {
    // True tells the container that the link is dealt with; false leaves the container to open it.
    bool answer = true;
    std::vector<QUrl> links;
    bool onVXTextViewContainer(VXTextViewContainer*, const QUrl& link) override {
        links.push_back(link);
        return answer;
    }
};

// "Read the " takes nine characters, so the link covers "privacy policy", the 14 characters from 9
// to 22.
AttributedString linked() {
    AttributedString text(QStringLiteral("Read the privacy policy first"), TextAttributes{.font = sans()});
    text.addAttributes(TextAttributes{.link = QUrl("https://example.org/privacy")}, 9, 14);
    return text;
}

// A drag over the whole text, then a click on the link, as the pointer does them.
void dragThenClickLink(VXTextViewContainer& container) {
    VXTextView* view = container.textView();
    // Character 12 lies inside the link and character 1 before it, so the drag starts on plain
    // text and runs over the link.
    const QPointF onLink = documentGlyphRect(view->document(), 12).center();
    const QPointF start = documentGlyphRect(view->document(), 1).center();
    // QTest's events carry a position but need not move the cursor itself, so it is placed by hand
    // for code that asks for it.
    QCursor::setPos(view->mapToGlobal(start.toPoint()));
    QTest::mousePress(view, Qt::LeftButton, {}, start.toPoint());
    QTest::mouseMove(view, (onLink + QPointF(40, 0)).toPoint());
    QTest::mouseRelease(view, Qt::LeftButton, {}, (onLink + QPointF(40, 0)).toPoint());
    QCursor::setPos(view->mapToGlobal(onLink.toPoint()));
    // A move with no button held, so the view sees the pointer arrive on the link before the
    // click.
    QMouseEvent move(QEvent::MouseMove, onLink, view->mapToGlobal(onLink), Qt::NoButton, {}, {});
    QApplication::sendEvent(view, &move);
    QTest::mouseClick(view, Qt::LeftButton, {}, onLink.toPoint());
}

TEST(VXTextViewContainer, WithoutSelectionALinkClickStillAsksTheDelegateThenOpens) {
    OpenedLinks opened;
    auto delegate = std::make_shared<RecordingDelegate>();
    VXTextViewContainer container;
    container.resize(400, 40);
    container.setText(linked());
    container.disableTextSelection();
    container.setDelegate(delegate);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));

    // With selection disabled, whatever is proposed becomes one empty range at the start; here two
    // ranges turn into {0, 0}.
    EXPECT_EQ(container.selectionForProposedRanges({{3, 9}, {20, 2}}), (std::vector<TextRange>{{0, 0}}));
    dragThenClickLink(container);
    // The drag crossed the link as well, yet one entry is expected: a drag must not count as a
    // click.
    EXPECT_EQ(delegate->links, (std::vector<QUrl>{QUrl("https://example.org/privacy")})) << "only the click, once";
    EXPECT_TRUE(opened.urls.empty()) << "handled by the delegate";

    // The delegate is still asked first, which gives the second entry, and its false then lets the
    // link open.
    delegate->answer = false;
    dragThenClickLink(container);
    EXPECT_EQ(delegate->links.size(), 2u);
    EXPECT_EQ(opened.urls, (std::vector<QUrl>{QUrl("https://example.org/privacy")}));

    // Drops the test's pointer to the delegate. The container then acts as if it had none, so it
    // does not keep its delegate alive.
    delegate.reset();
    EXPECT_FALSE(container.clickedOnLink(QUrl("https://example.org/x"))) << "no delegate: false";
    dragThenClickLink(container);
    EXPECT_EQ(opened.urls.size(), 2u);

    // A new container allows selection, so proposed ranges come back unchanged.
    VXTextViewContainer selectable;
    EXPECT_EQ(selectable.selectionForProposedRanges({{3, 9}}), (std::vector<TextRange>{{3, 9}}));
    EXPECT_EQ(selectable.textView()->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST(VXTextViewContainer, LinksGetTheLinkLookOnTop) {
    VXTextViewContainer container;
    container.setText(linked());
    // Index 10 is inside the link and index 2 outside it, so the checks cover both the look and
    // its limits.
    const TextAttributes onLink = container.textView()->attributedString().attributesAt(10);
    EXPECT_EQ(onLink.underlineStyle, 1);
    EXPECT_EQ(onLink.foregroundColor, VXTextViewContainer::defaultLinkTextAttributes().foregroundColor);
    EXPECT_EQ(onLink.font, sans()) << "the text's own font stays";
    EXPECT_FALSE(container.textView()->attributedString().attributesAt(2).underlineStyle);
    // With no link attributes the view shows exactly the given text, so the look is laid over a
    // copy and not written into the text.
    container.setLinkTextAttributes({});
    EXPECT_TRUE(container.textView()->attributedString() == linked());
}

TEST(VXUnderlinedTextView, OneSegmentPerLinkRunPerLine) {
    VXUnderlinedTextViewContainer container;
    AttributedString text(QStringLiteral("See the terms and conditions of use here"),
                          TextAttributes{.font = sans(), .paragraphStyle = breaking(ParagraphStyle::LineBreakMode::byWordWrapping)});
    text.addAttributes(TextAttributes{.link = QUrl("https://example.org/terms")}, 4, 24);  // "the terms and conditions"
    // Splits the link's attributes into several runs at "rms" in "terms". The underline must still
    // be one segment on that line, which the count of three below relies on.
    text.addAttributes(TextAttributes{.font = sans(15)}, 10, 3);  // another font inside the link
    text.addAttributes(TextAttributes{.link = QUrl("https://example.org/here")}, 36, 4);
    container.setText(text);
    container.show();
    // Narrow enough to break the first link, which the ASSERT below makes sure of before the
    // pieces are worked out.
    container.resize(150, 60);
    const QTextDocument& document = container.textView()->document();
    ASSERT_NE(documentLineOf(document, 4), documentLineOf(document, 27)) << "the first link spans two lines";

    const std::vector<QLineF> lines = container.underlinedTextView()->underlines();
    // The pieces of the links as Qt lays them out; the first line's piece without the blank
    // where the line wraps.
    qsizetype wrap = 4;
    while (documentLineOf(document, wrap) == documentLineOf(document, 4)) ++wrap;
    // The loop stops at the first character of the second line, so the one before it must be the
    // blank where the line wraps.
    ASSERT_EQ(text.text()[wrap - 1], QLatin1Char(' '));
    // If the line broke before "conditions", wrap would be 18: the first piece would take 18 - 1 -
    // 4 = 13 characters from 4, the second 28 - 18 = 10 from 18.
    const QRectF pieces[] = {documentEnclosingRects(document, 4, wrap - 1 - 4).at(0),
                             documentEnclosingRects(document, wrap, 28 - wrap).at(0),
                             documentEnclosingRects(document, 36, 4).at(0)};
    // Two segments for the wrapped link and one for "here".
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const QRectF& piece = pieces[i];
        EXPECT_EQ(lines[i], QLineF(piece.left(), piece.bottom() - 1, piece.right(), piece.bottom() - 1)) << i;
    }
    container.setLineYOffset(4);
    container.setStrokeWidth(2);
    EXPECT_EQ(container.underlinedTextView()->underlines()[0].y1(), pieces[0].bottom() - 2);
}

TEST(VXUnderlinedTextView, TheInitialClearStrokeShowsNothingAColouredOneShows) {
    // Draws the same linked text in either kind of container. The stroke applies to the underlined
    // kind alone; without one that kind keeps its initial colour.
    auto render = [](std::optional<Color> stroke, bool underlined) {
        std::unique_ptr<VXTextViewContainer> container;
        if (underlined) {
            auto made = std::make_unique<VXUnderlinedTextViewContainer>();
            if (stroke) made->setStrokeColor(*stroke);
            container = std::move(made);
        } else {
            container = std::make_unique<VXTextViewContainer>();
        }
        // Takes off the normal link look, so that its own underline and colour cannot be mistaken
        // for the stroke.
        container->setLinkTextAttributes({});
        container->setText(linked());
        container->resize(260, 30);
        container->show();
        QImage image(container->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        container->render(&image);
        return image;
    };
    const QImage plain = render(std::nullopt, false);
    // Compares whole images, so even one pixel drawn by the initial stroke would fail.
    EXPECT_EQ(render(std::nullopt, true), plain);
    const QImage red = render(Color(1, 0, 0), true);
    EXPECT_NE(red, plain);
    int redPixels = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            const QColor c = red.pixelColor(x, y);
            // Adds one for each reddish pixel. A pixel half covered by red on white is about (255,
            // 128, 128) and counts, while black text and white ground do not.
            redPixels += c.red() > 200 && c.green() < 160 && c.blue() < 160;
        }
    }
    EXPECT_GT(redPixels, 60) << "a line under the 14 linked characters";
}

// Uses the same inset on all four sides, so that a test can work out the expected box from a
// single number.
VXDecorativeTextViewTagStyle box(double inset) {
    return {.backgroundColor = Color(0.9, 0.9, 0.9), .cornerRadius = 3, .backgroundInset = {inset, inset, inset, inset}};
}

TEST(VXDecorativeTextViewContainer, AStyleShowsAfterTheNextLayoutAndASecondReplacesIt) {
    VXDecorativeTextViewContainer container;
    container.setText(AttributedString(QStringLiteral("Press «key»Esc«/key» to stop"), TextAttributes{.font = sans()}));
    container.show();
    container.resize(300, 30);
    QApplication::processEvents();
    // No style is set yet, so the markers still show as ordinary text and add to the width.
    const int withMarkers = hintOf(container).width();
    EXPECT_TRUE(container.decorativeTextView()->decorationBoxes().empty()) << "no style yet";

    container.setStyle(box(0), "key");
    // Running the events is not enough to apply the style; the box appears with the
    // layoutContents() call below.
    QApplication::processEvents();
    EXPECT_TRUE(container.decorativeTextView()->decorationBoxes().empty()) << "not before a layout";
    container.layoutContents();
    ASSERT_EQ(container.decorativeTextView()->decorationBoxes().size(), 1u);
    // Kept as a copy, because the next layout makes new boxes.
    const QRectF first = container.decorativeTextView()->decorationBoxes()[0].rect;
    EXPECT_EQ(container.textView()->attributedString().text(), QStringLiteral("Press Esc to stop"));
    QApplication::processEvents();
    EXPECT_LT(hintOf(container).width(), withMarkers) << "measured again without the markers";
    EXPECT_EQ(hintOf(container), container.textSize(VXTextViewContainerSizeCalculator::kUnlimitedWidth).toSize());

    // Styles the same tag again. An inset of 2 moves each edge inwards by 2, so the box gets 4
    // narrower and 4 lower.
    container.setStyle(box(2), "key");
    // This time the change of width brings the layout, with no direct call.
    container.resize(320, 30);
    ASSERT_EQ(container.decorativeTextView()->decorationBoxes().size(), 1u);
    EXPECT_EQ(container.decorativeTextView()->decorationBoxes()[0].rect, first.adjusted(2, 2, -2, -2));
    // Still one entry: the second style took the place of the first and was not added beside it.
    EXPECT_EQ(container.decorativeTextView()->customAttrs().size(), 1u);

    // A new tagged text replaces the old one at the next layout.
    container.setText(AttributedString(QStringLiteral("«key»Tab«/key» moves on"), TextAttributes{.font = sans()}));
    container.layoutContents();
    EXPECT_EQ(container.textView()->attributedString().text(), QStringLiteral("Tab moves on"));
}

TEST(VXTextViewContainer, EmptyHugeAndFlippingWidthsAreMeasuredWithoutLoops) {
    // The casts give the list a single element type, which the loop needs; each container is then
    // owned by the unique_ptr in the body.
    for (auto* container : {new VXTextViewContainer, static_cast<VXTextViewContainer*>(new VXUnsmoothableTextViewContainer),
                            static_cast<VXTextViewContainer*>(new VXDecorativeTextViewContainer)}) {
        std::unique_ptr<VXTextViewContainer> owned(container);
        container->setText({});
        container->show();
        container->resize(100, 20);
        QApplication::processEvents();
        // An empty text may still have the height of a line, so the height is just held to be not
        // negative, while the width must be zero.
        EXPECT_GE(hintOf(*container).height(), 0);
        EXPECT_EQ(hintOf(*container).width(), 0);
    }

    // About a megabyte of words in one wrapping paragraph.
    QString huge;
    while (huge.size() < (1 << 20)) huge += QStringLiteral("lorem ipsum dolor sit amet ");
    VXTextViewContainer big;
    big.setText(styled(huge, breaking(ParagraphStyle::LineBreakMode::byWordWrapping)));
    // With no width set, the whole paragraph of over a million characters is one line, so the
    // width must hold a very large number.
    EXPECT_GT(hintOf(big).width(), 1'000'000);
    EXPECT_GT(big.heightForWidth(400), 1000);

    QWidget window;
    // A real layout asks for sizes and sets them in turn, which is where a container that measures
    // on each change could keep itself busy.
    auto* column = new QVBoxLayout(&window);
    auto* container = new VXTextViewContainer;
    container->setText(styled(kLines, breaking(ParagraphStyle::LineBreakMode::byWordWrapping)));
    column->addWidget(container);
    // Takes up the spare height, so the container gets just what it asks for. The last check of
    // this test depends on that.
    column->addStretch();
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    for (int i = 0; i < 10; ++i) {
        // Switches between 140 and 300 and ends at 300, each time with a wrap different from the
        // one before.
        window.resize(i % 2 ? 300 : 140, 200);
        QApplication::processEvents();
    }
    // Taken once the events have run. The two further rounds below would reveal a measurement that
    // keeps queuing the next one.
    const int measured = container->sizeCalculator().measurementCount();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(container->sizeCalculator().measurementCount(), measured) << "settled: nothing measures again";
    // Ten changes of width and the first showing share this limit, which leaves fewer than four
    // measurements for each.
    EXPECT_LE(measured, 40) << "a few measurements per width change";
    // Uses the container's own width, as the layout's margins make it narrower than the window.
    EXPECT_EQ(container->height(), qtSize(kLines, container->width()).height());
}

}  // namespace

