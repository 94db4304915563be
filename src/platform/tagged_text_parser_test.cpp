/*
 * Checks the parser through the two things it returns, the text with its markup taken out and the
 * list of runs, mostly by comparing whole strings. Each test builds a parser, parses a literal
 * source and flattens the runs with one helper, so a wrong position, length, name or order shows
 * as a different string. The angle-bracket form shares one set of tags, while the marker form
 * registers its own.
 */
#include "platform/tagged_text_parser.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/tag_text_escape.h"

namespace platform {
namespace {

TaggedTextParser bridgeParser() {
    TaggedTextParser parser;
    parser.addTag(QStringLiteral("b"));
    parser.addTag(QStringLiteral("i"));
    parser.addTransformer(QStringLiteral("br"), QStringLiteral("\n"));
    return parser;
}

// Writes runs as "name:text" in the order the parser gave them, with the text cut from the parsed
// result, so start and length are checked together. No runs give an empty string.
QString runsOf(const ParsedTaggedText& parsed) {
    QStringList out;
    for (const TaggedRun& run : parsed.runs) {
        out << QStringLiteral("%1:%2").arg(run.name, parsed.text.mid(run.start, run.length));
    }
    return out.join(u' ');
}

TEST(TaggedTextParserTest, RunsTransformersAndReferences) {
    const auto parsed = bridgeParser().parse(u"Removing <b>3 items</b> from<br>A &amp; B &lt;b&gt;");
    // The "<" decoded from "&lt;" is not read again as markup, so "<b&gt;" opens nothing.
    EXPECT_EQ(parsed.text, QStringLiteral("Removing 3 items from\nA & B <b&gt;"));
    EXPECT_EQ(runsOf(parsed), QStringLiteral("b:3 items"));
    // "Removing " is 9 units and "<b>" 3, so the content starts at 12; its 7 units put the end tag
    // at 19.
    EXPECT_EQ(parsed.runs[0].openStart, 9);
    EXPECT_EQ(parsed.runs[0].closeStart, 19);
    EXPECT_EQ(parsed.runs[0].sourceStart(), 12);
    EXPECT_EQ(parsed.runs[0].sourceLength(), 7);

    EXPECT_EQ(runsOf(bridgeParser().parse(u"<B>x</b> <b class=\"y\">z</B><br/>")), QStringLiteral("b:x b:z"))
        << "names match in any case; what follows a blank is ignored";
    EXPECT_EQ(bridgeParser().parse(u"a<BR/>b").text, QStringLiteral("a\nb"));
}

TEST(TaggedTextParserTest, NestedRunsComeOutOuterFirst) {
    const auto parsed = bridgeParser().parse(u"<i>a<b>b</b>c</i><b>d</b>");
    EXPECT_EQ(parsed.text, QStringLiteral("abcd"));
    // Order is by depth first: "d" comes later in the text than the inner "b" but is at depth 0,
    // so it precedes it.
    EXPECT_EQ(runsOf(parsed), QStringLiteral("i:abc b:d b:b"));
    EXPECT_EQ(parsed.runs[2].depth, 1);
}

TEST(TaggedTextParserTest, MalformedMarkupKeepsEveryCharacter) {
    struct Case {
        const char16_t* source;
        const char16_t* text;
        const char16_t* runs;
    };
    const Case cases[] = {
        {u"<b>unclosed", u"<b>unclosed", u""},
        {u"stray </b> end", u"stray </b> end", u""},
        {u"<b>x<i>y</b>z</i>", u"x<i>yz</i>", u"b:x<i>y"},
        {u"a < b and c<d", u"a < b and c<d", u""},
        {u"<<b>x</b>", u"<x", u"b:x"},
        {u"<u>unknown</u> tag", u"<u>unknown</u> tag", u""},
        {u"&gt; &amp &quot; &#60;", u"&gt; &amp &quot; &#60;", u""},
        {u"<b>a\nb</b>", u"a\nb", u"b:a\nb"},
        {u"<>x</>", u"<>x</>", u""},
    };
    for (const Case& c : cases) {
        const auto parsed = bridgeParser().parse(QStringView(c.source));
        EXPECT_EQ(parsed.text, QString::fromUtf16(c.text)) << QString::fromUtf16(c.source).toStdString();
        EXPECT_EQ(runsOf(parsed), QString::fromUtf16(c.runs)) << QString::fromUtf16(c.source).toStdString();
    }
}

TEST(TaggedTextParserTest, EscapedTextComesBackAsWritten) {
    // Holds a known tag and a ready-made "&lt;", so the round trip fails if either the "<" or the
    // "&" goes unescaped.
    const std::string name = "a<b>&lt;c & d> «x»\n";
    const QString escaped = QString::fromStdString(escapeTaggedText(name));
    const auto parsed = bridgeParser().parse(QStringLiteral("<b>%1</b>").arg(escaped));
    EXPECT_EQ(parsed.text.toStdString(), name);
    // Stops the test here when the count is wrong, since the next line indexes the first run.
    ASSERT_EQ(parsed.runs.size(), 1u);
    EXPECT_EQ(parsed.runs[0].length, parsed.text.size());
}

TEST(TaggedTextParserTest, MarkersStayOnOneLineAndTakeNamesAsTheyStand) {
    TaggedTextParser parser(TaggedTextSyntax::markers());
    parser.addTag(QStringLiteral("key"));
    parser.addTag(QStringLiteral("a.b"));

    auto parsed = parser.parse(u"a «key»Esc«/key» b");
    EXPECT_EQ(parsed.text, QStringLiteral("a Esc b"));
    ASSERT_EQ(parsed.runs.size(), 1u);
    EXPECT_EQ(parsed.runs[0].start, 2);
    EXPECT_EQ(parsed.runs[0].length, 3);

    // In turn: a pair split by a line break, names in the wrong case, a name that would match only
    // if the dot were a wildcard, one good pair, then angle tags and a reference that are plain
    // text here.
    parsed = parser.parse(u"«key»a\nb«/key» «KEY»c«/KEY» «axb»d«/axb» «a.b»e«/a.b» <key>f</key> &amp;");
    EXPECT_EQ(parsed.text, QStringLiteral("«key»a\nb«/key» «KEY»c«/KEY» «axb»d«/axb» e <key>f</key> &amp;"));
    EXPECT_EQ(runsOf(parsed), QStringLiteral("a.b:e"));

    parsed = parser.parse(u"«key»1«/key»«key»2«/key» «a.b»3«/a.b»");
    EXPECT_EQ(parsed.text, QStringLiteral("12 3"));
    EXPECT_EQ(runsOf(parsed), QStringLiteral("key:1 key:2 a.b:3"));
}

}  // namespace
}  // namespace platform
