/*
 * Applies short tagged strings to the view and checks the resulting text, ranges, character
 * attributes and box geometry. Styles have to be set before Fixture::apply(), because applying
 * looks only for tags that have one. A view keeps its first text, so a test that needs another
 * text creates another fixture. Expected box positions are computed from the document's own line
 * rectangles and font metrics, not from fixed pixel values.
 */
#include "VXCocoaPackage/controls/decorative_text_view.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextDocument>

#include "foundation/text/attributed_document.h"

namespace {

// A fixed-width font lets the wrapping test reason in characters per line.
Font mono() {
    Font font;
    font.family = "DejaVu Sans Mono";
    font.size = 20;
    return font;
}

// Only a background and a radius: margins, image, border and line integrity stay off until a test
// turns them on.
VXDecorativeTextViewTagStyle boxed() { return {.backgroundColor = Color(0.9, 0.9, 0.9), .cornerRadius = 4}; }

struct Fixture {
    VXDecorativeTextView view;
    explicit Fixture(int width = 600) {
        // The width is set before any text is applied, since line breaks are worked out during
        // applyTags().
        view.resize(width, 200);
        view.setUpTextSystem();
    }
    void apply(const char* tagged) {
        // The font is set on the text itself, because the boxes take their metrics from the run's
        // attributes.
        view.setAttributedString(AttributedString(QString::fromUtf8(tagged), TextAttributes{.font = mono()}));
        view.applyTags();
    }
    QString shown() const { return view.attributedString().text(); }
    // The ranges as "tag:start+length".
    std::string ranges() const {
        std::string out;
        for (const auto& r : view.styledRanges()) {
            out += (out.empty() ? "" : " ") + r.tagName + ":" + std::to_string(r.contentRange.location) + "+" +
                   std::to_string(r.contentRange.length);
        }
        return out;
    }
};

TEST(VXDecorativeTextViewTest, MarkersOfStyledTagsLeaveAndTheRunsAreWhereTheirTextIs) {
    Fixture f;
    f.view.setStyle(boxed(), "key");
    f.apply("a «key»Esc«/key» b");
    EXPECT_EQ(f.shown(), QStringLiteral("a Esc b"));
    EXPECT_EQ(f.ranges(), "key:2+3");
    // The inset is the view's default custom one, which applyTags() copies to the text container.
    EXPECT_EQ(f.view.textContainerInset(), QSizeF(0, 4));

    struct Case {
        const char* tagged;
        const char16_t* shown;
        const char* ranges;
    };
    // Unstyled markers count as ordinary text in the positions: "«raw»kept«/raw» " is 5 + 4 + 6 +
    // 1 = 16 characters, so the x after it is at 16. The last two cases have no valid run: markers
    // on two lines, a tag in another case, and a closing marker of another tag.
    const Case cases[] = {
        {"«key»one«/key» and «key»two«/key» «m»three«/m»", u"one and two three", "key:0+3 key:8+3 m:12+5"},
        {"«raw»kept«/raw» «key»x«/key»", u"«raw»kept«/raw» x", "key:16+1"},
        {"«key»two\nlines«/key» «KEY»y«/KEY»", u"«key»two\nlines«/key» «KEY»y«/KEY»", ""},
        {"«key»unclosed «/m»", u"«key»unclosed «/m»", ""},
    };
    for (const Case& c : cases) {
        Fixture g;
        g.view.setStyle(boxed(), "key");
        g.view.setStyle(boxed(), "m");
        g.apply(c.tagged);
        EXPECT_EQ(g.shown(), QString::fromUtf16(c.shown)) << c.tagged;
        EXPECT_EQ(g.ranges(), c.ranges) << c.tagged;
    }

    // Applying again starts from the cached first text; text put in later is dropped.
    f.view.applyTags();
    EXPECT_EQ(f.shown(), QStringLiteral("a Esc b"));
    EXPECT_EQ(f.ranges(), "key:2+3");
    f.view.setAttributedString(AttributedString(QStringLiteral("other «key»x«/key»")));
    f.view.applyTags();
    EXPECT_EQ(f.shown(), QStringLiteral("a Esc b"));
}

TEST(VXDecorativeTextViewTest, ImagesAndMarginsReplaceAndFlankTheRun) {
    Fixture f;
    QImage icon(16, 16, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::red);
    VXDecorativeTextViewTagStyle image = boxed();
    image.image = icon;
    VXDecorativeTextViewTagStyle margins = boxed();
    margins.leftMargin = 7;
    margins.rightMargin = 3;
    // Only a right margin, so its spacer must go in without the extra step that a left one
    // requires.
    VXDecorativeTextViewTagStyle right = boxed();
    right.rightMargin = 5;
    f.view.setStyle(image, "icon");
    f.view.setStyle(margins, "key");
    f.view.setStyle(right, "end");
    f.apply("«icon»gear«/icon» press «key»Esc«/key» then «end»go«/end»");

    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(f.shown(), QString(QChar::ObjectReplacementCharacter) + " press " + nbsp + "Esc" + nbsp + " then go" + nbsp);
    // The image takes one character at 0, " press " runs from 1 to 7 and the left spacer is at 8,
    // so "Esc" starts at 9. Its right spacer is at 12, and after " then " the last run starts at
    // 19.
    EXPECT_EQ(f.ranges(), "icon:0+1 key:9+3 end:19+2");
    const AttributedString& shown = f.view.attributedString();
    EXPECT_EQ(shown.attributesAt(0).attachment, icon);
    EXPECT_EQ(shown.attributesAt(8).kern, 7.0f);
    EXPECT_EQ(shown.attributesAt(8).font->size, 1);
    EXPECT_EQ(shown.attributesAt(12).kern, 3.0f);
    EXPECT_EQ(shown.attributesAt(9).kern, std::nullopt) << "the run covers neither spacer";
    EXPECT_EQ(shown.attributesAt(shown.length() - 1).kern, 5.0f) << "appended directly after a run at the end";
    EXPECT_EQ(documentFormatAt(f.view.document(), 0).isImageFormat(), true) << "the document shows the image";
}

TEST(VXDecorativeTextViewTest, ARunThatWouldWrapMovesToTheNextLine) {
    // 20 px DejaVu Sans Mono advances about 12 px a character: 25 fit on a 300 px line.
    Fixture f(300);
    VXDecorativeTextViewTagStyle whole = boxed();
    whole.hasLineBreakIntegrity = true;
    whole.leftMargin = 4;
    f.view.setStyle(whole, "key");
    f.view.setStyle(boxed(), "m");
    f.apply("«key»fits«/key» some words «key»Command Option«/key» and «m»later«/m»");
    const QString nbsp(QChar(0x00A0));
    // "fits some words " and "Command Option" make 30 characters, more than the 25 that fit, so
    // the second run gets a break, placed before its spacer. The first run already fits and gets
    // none.
    EXPECT_EQ(f.shown(), nbsp + "fits some words \n" + nbsp + "Command Option and later");
    // The break at 17 moves the second run from 18 to 19 and the later "m" run from 37 to 38.
    EXPECT_EQ(f.ranges(), "key:1+4 key:19+14 m:38+5");
    const QTextDocument& document = f.view.document();
    // 19 and 32 are the run's first and last characters (19 + 14 - 1).
    EXPECT_EQ(documentLineOf(document, 19), documentLineOf(document, 32)) << "kept on one line";

    // Without the integrity the run is split: a box per line piece, both at the first line's
    // baseline offset within their lines.
    Fixture g(280);
    g.view.setStyle(boxed(), "key");
    // About 23 characters fit on this line. "some words Command" has 18 and the whole text 25, so
    // the run splits at its inner space.
    g.apply("some words «key»Command Option«/key»");
    const auto boxes = g.view.decorationBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const auto lines = documentEnclosingRects(g.view.document(), 11, 14);
    ASSERT_EQ(lines.size(), 2u);
    // Each top is taken relative to its own line, which cancels the distance between the lines.
    EXPECT_DOUBLE_EQ(boxes[0].rect.top() - lines[0].top(), boxes[1].rect.top() - lines[1].top());
    // The second piece starts at the beginning of its line, the first only after "some words ".
    EXPECT_LT(boxes[1].rect.left(), boxes[0].rect.left());
}

TEST(VXDecorativeTextViewTest, TheBoxGrowsByTheNegativeInsetAndShrinksByTheBorder) {
    Fixture f;
    VXDecorativeTextViewTagStyle style = boxed();
    // Negative values push the edges outwards: 2.5 at the top and bottom, 8 at the sides.
    style.backgroundInset = {-2.5, -8, -2.5, -8};
    style.borderWidth = 0.5;
    style.borderColor = Color(0, 0, 0);
    f.view.setStyle(style, "key");
    f.apply("press «key»Esc«/key»");
    const auto boxes = f.view.decorationBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const QRectF piece = documentEnclosingRects(f.view.document(), 6, 3).front();
    const QFontMetricsF metrics(mono().qFont());
    // The two side insets add 8 + 8 = 16 and the border takes 0.5 off; the height gains 2.5 + 2.5
    // = 5 in the same way.
    EXPECT_DOUBLE_EQ(boxes[0].rect.width(), piece.width() + 16 - 0.5);
    EXPECT_DOUBLE_EQ(boxes[0].rect.height(), metrics.ascent() + metrics.descent() + 5 - 0.5);
    // 0.25 is half the border width. The container inset adds nothing here because its width is 0.
    EXPECT_DOUBLE_EQ(boxes[0].rect.left(), piece.left() - 8 + 0.25);
    // The box's top sits at the glyphs' ascent, moved by the inset and the container inset.
    const QPointF baseline = documentGlyphLocation(f.view.document(), 6);
    EXPECT_DOUBLE_EQ(boxes[0].rect.top(), piece.top() + baseline.y() - metrics.ascent() - 2.5 + 4 + 0.25);
}

}  // namespace
