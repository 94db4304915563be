#pragma once

// The tagged-text styler's parser: finds the runs of known tags in a text and takes their markup
// out. One parser serves the styled-text bridges ("<b>...</b>") and the decorative text view's
// markers ("«key»...«/key»").
//
// - A start tag "<name>" (anything after a blank inside it is ignored, "<br/>" counts as "<br>")
//   and its end tag "</name>" enclose a run. Only names given to the parser are tags; all other
//   markup, unclosed or unpaired tags and a stray "<" stay in the text as written, so no
//   character is ever lost.
// - Names match without regard to case in the "<" form; a run carries the name as registered.
// - A transformer replaces its start tag by a text ("br" becomes a line feed).
// - "&amp;" and "&lt;" become "&" and "<" (escapeTaggedText's inverse); other references stay.
// - Nesting: runs come out outer before inner, so applying them in order puts inner over outer.
//   Overlapping tags ("<b>x<i>y</b>z</i>"): the pair that closes first wins, the other tag's
//   markup stays as text.
// - markers(): the «» form, with names exactly as given (case and all), no references, and no
//   run across a line break (its markers stay).
// Positions are UTF-16 units, as QString and QTextDocument count them.

#include <QString>
#include <QStringView>

#include <vector>

namespace platform {

struct TaggedTextSyntax {
    QChar open = u'<';
    QChar close = u'>';
    bool caseInsensitive = true;
    bool references = true;
    bool acrossLineBreaks = true;
    // A tag's text after its first blank is attributes (ignored); off, the whole text is the name.
    bool attributes = true;

    static TaggedTextSyntax markers();
};

struct TaggedRun {
    QString name;
    // The run in the parsed text.
    qsizetype start = 0;
    qsizetype length = 0;
    // Its start and end tags in the source text.
    qsizetype openStart = 0;
    qsizetype openLength = 0;
    qsizetype closeStart = 0;
    qsizetype closeLength = 0;
    // Runs it lies within.
    int depth = 0;

    // The run in the source text, between its tags.
    qsizetype sourceStart() const { return openStart + openLength; }
    qsizetype sourceLength() const { return closeStart - sourceStart(); }
};

struct ParsedTaggedText {
    QString text;
    std::vector<TaggedRun> runs;  // by depth, then by position
};

class TaggedTextParser {
public:
    explicit TaggedTextParser(TaggedTextSyntax syntax = {});

    void addTag(const QString& name);
    void addTransformer(const QString& name, const QString& replacement);

    ParsedTaggedText parse(QStringView source) const;

private:
    struct Transformer {
        QString name;
        QString replacement;
    };
    bool sameName(QStringView a, QStringView b) const;
    const QString* knownTag(QStringView name) const;
    const Transformer* knownTransformer(QStringView name) const;

    TaggedTextSyntax syntax_;
    std::vector<QString> tags_;
    std::vector<Transformer> transformers_;
};

}  // namespace platform
