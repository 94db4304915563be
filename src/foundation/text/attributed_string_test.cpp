/*
 * Checks how attribute layers combine, how they translate into Qt formats, and what
 * AttributedTextLayout shows after eliding and wrapping. Fonts come from the installed font
 * source, so most layout tests derive their widths from a measured text instead of fixed numbers.
 * The measuring needs Qt's GUI application object to exist.
 */
#include "foundation/text/attributed_string.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "foundation/text/attributed_string_generator.h"
#include "foundation/text/attributed_text_layout.h"
#include "foundation/text/font_source.h"

namespace {

Font systemFont(double size, double weight = font_weight::regular) {
    return FontSource::installed()->systemFont(size, weight);
}

TEST(AttributedStringTest, LaterAttributesWinWhereTheyOverlapAndTheRestShowsThrough) {
    AttributedString text(QStringLiteral("abcdef"), TextAttributes{.font = systemFont(12), .kern = 1.0f});
    text.addAttributes(TextAttributes{.foregroundColor = Color(1, 0, 0), .kern = 2.0f}, 2, 2);
    // The length of 100 runs past the end on purpose. The layers end up over [0, 6), [2, 4) and
    // [3, 6), giving the runs "ab", "c", "d" and "ef".
    text.addAttributes(TextAttributes{.underlineStyle = 1}, 3, 100);

    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].start, 2);
    EXPECT_EQ(runs[1].length, 1);
    EXPECT_EQ(runs[1].attributes.kern, 2.0f);
    // The second layer names no font, so the first layer's font must still show under its kern.
    EXPECT_EQ(runs[1].attributes.font, systemFont(12));
    EXPECT_EQ(runs[2].attributes.underlineStyle, 1);
    EXPECT_EQ(runs[3].start, 4);
    EXPECT_EQ(runs[3].length, 2) << "clipped to the text";
    EXPECT_EQ(runs[3].attributes.kern, 1.0f);

    const AttributedString middle = text.substring(1, 3);
    EXPECT_EQ(middle.text(), QStringLiteral("bcd"));
    EXPECT_EQ(middle.attributesAt(0).kern, 1.0f);
    // Index 2 of "bcd" is the "d", the one character that all three layers cover.
    EXPECT_EQ(middle.attributesAt(2).underlineStyle, 1);
    EXPECT_EQ(middle.attributesAt(2).foregroundColor, Color(1, 0, 0));

    AttributedString joined = text.substring(0, 2);
    joined.append(text.substring(2, 4));
    // The joined text holds four layers where the original has three, so this passes only because
    // equality compares runs.
    EXPECT_EQ(joined, text);
}

TEST(AttributedStringTest, KernAndBaselineOffsetBecomeQtFormats) {
    const Font font = systemFont(20);
    const QTextCharFormat format =
        charFormat(TextAttributes{.font = font, .link = QUrl("https://example.org/a"), .kern = 1.5f, .baselineOffset = 3.0f});
    EXPECT_EQ(format.font().pixelSize(), 20);
    EXPECT_EQ(format.fontLetterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_DOUBLE_EQ(format.fontLetterSpacing(), 1.5);
    // Turns Qt's percentage back into points with the same font's height, so the check holds for
    // whatever font is installed.
    EXPECT_NEAR(format.baselineOffset() / 100.0 * QFontMetricsF(font.qFont()).height(), 3.0, 1e-9);
    EXPECT_TRUE(format.isAnchor());
    EXPECT_EQ(format.anchorHref(), QStringLiteral("https://example.org/a"));

    AttributedString text(QStringLiteral("ab"));
    text.addAttributes(TextAttributes{.kern = 4.0f}, 1, 1);
    const auto formats = text.formats();
    // The unstyled "a" gets a format too, carrying the fallback font, so the kerned "b" is the
    // second entry.
    ASSERT_EQ(formats.size(), 2);
    EXPECT_EQ(formats[1].start, 1);
    EXPECT_EQ(formats[1].format.fontLetterSpacing(), 4.0);
}

TEST(AttributedStringTest, TheEmptyGeneratorKeepsTheTextAsItStands) {
    const EmptyAttributedStringGenerator generator;
    const std::string text = "a <b>c</b> &amp;";
    EXPECT_EQ(generator.preparedString(text), text);
    const AttributedString out = generator.attributedString(text);
    EXPECT_EQ(out.string(), text);
    EXPECT_TRUE(out.attributesAt(0).empty());
}

// Kern is set even when it is 0, so kerned and plain lines differ in its value and not in whether
// it is present.
AttributedString line(const char* text, ParagraphStyle::LineBreakMode mode, double kern = 0) {
    ParagraphStyle style;
    style.lineBreakMode = mode;
    return AttributedString(QString::fromUtf8(text),
                            TextAttributes{.font = systemFont(13), .paragraphStyle = style, .kern = float(kern)});
}

TEST(AttributedTextLayoutTest, TruncationElidesTheAskedEndSoThatTheLineFits) {
    using Mode = ParagraphStyle::LineBreakMode;
    const AttributedString long_ = line("Removing the folder Downloads from the disk", Mode::byTruncatingTail);
    const double full = attributedTextWidth(long_);
    // Half the measured width forces an ellipsis whatever the font's metrics are.
    const double width = full / 2;

    const AttributedTextLayout tail(long_, width);
    EXPECT_TRUE(tail.shownText().startsWith(QStringLiteral("Removing"))) << tail.shownText().toStdString();
    EXPECT_TRUE(tail.shownText().endsWith(QChar(0x2026)));
    EXPECT_FALSE(tail.shownText().endsWith(QStringLiteral(" \u2026"))) << "no blank before the ellipsis";
    EXPECT_LE(tail.size().width(), width);
    // The lower bound catches a search that gives up too early. The slack leaves room for a
    // character that just missed fitting and for blanks dropped before the ellipsis.
    EXPECT_GT(tail.size().width(), width * 0.7) << "as much text as fits";
    EXPECT_EQ(tail.lineCount(), 1);

    const AttributedTextLayout head(line("Removing the folder Downloads from the disk", Mode::byTruncatingHead), width);
    EXPECT_TRUE(head.shownText().startsWith(QChar(0x2026)));
    EXPECT_TRUE(head.shownText().endsWith(QStringLiteral("disk")));

    const AttributedTextLayout middle(line("Removing the folder Downloads from the disk", Mode::byTruncatingMiddle), width);
    EXPECT_TRUE(middle.shownText().startsWith(QStringLiteral("Rem")));
    EXPECT_TRUE(middle.shownText().endsWith(QStringLiteral("isk")));
    EXPECT_TRUE(middle.shownText().contains(QChar(0x2026)));

    EXPECT_EQ(AttributedTextLayout(long_, full + 1).shownText(), long_.text()) << "fits: unchanged";
    // Not even one character fits in a width of 1, so the ellipsis stands alone, although it may
    // itself be wider.
    EXPECT_EQ(AttributedTextLayout(line("abc", Mode::byTruncatingTail), 1).shownText(), QString(QChar(0x2026)));

    const AttributedString kerned = line("Removing the folder", Mode::byTruncatingTail, 3);
    // The text has 19 characters, so 3 points each add about 57. Asking for 40 leaves a margin.
    EXPECT_GT(attributedTextWidth(kerned), attributedTextWidth(line("Removing the folder", Mode::byTruncatingTail)) + 40)
        << "kern widens every character";
}

TEST(AttributedTextLayoutTest, WrappingLineFeedsAndFixedLineHeights) {
    using Mode = ParagraphStyle::LineBreakMode;
    const AttributedString words = line("one two three four five six seven eight", Mode::byWordWrapping);
    const AttributedTextLayout wrapped(words, attributedTextWidth(words) / 3);
    EXPECT_GE(wrapped.lineCount(), 3);

    // The width is ample, so the second line can come only from the line feed. Truncating modes do
    // not wrap, yet they still keep paragraphs apart.
    const AttributedTextLayout twoParagraphs(line("first\nsecond", Mode::byTruncatingTail), 500);
    EXPECT_EQ(twoParagraphs.lineCount(), 2);
    EXPECT_EQ(twoParagraphs.shownText(), QStringLiteral("first\nsecond"));

    ParagraphStyle fixed;
    fixed.minimumLineHeight = fixed.maximumLineHeight = 40;
    const AttributedString tall(QStringLiteral("a\nb\nc"), TextAttributes{.font = systemFont(13), .paragraphStyle = fixed});
    // Three paragraphs of one line each, 40 high, make exactly 120 whatever the font's own line
    // height.
    EXPECT_DOUBLE_EQ(AttributedTextLayout(tall, 200).size().height(), 120);
}

}  // namespace
