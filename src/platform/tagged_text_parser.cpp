/*
 * Splits tagged text into the plain text to show and a list of runs telling which part of it each
 * tag covers. parse() works in three passes: it cuts the source into tokens, pairs end tags with
 * open tags on a stack, then builds the text and the runs. Unknown and unpaired tags are kept as
 * written, so parsing has no failure result. Tags and transformers must be added before parse(),
 * which only reads them.
 */
#include "platform/tagged_text_parser.h"

#include <algorithm>

namespace platform {

namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

struct Token {
    enum Kind { text, open, close, transform } kind = text;
    qsizetype start = 0;  // in the source
    qsizetype length = 0;
    QString value;        // text: the characters shown; transform: the replacement
    // Points at the registered name, so pairing can compare addresses even where case is ignored.
    const QString* tag = nullptr;
    bool lineBreak = false;
    bool matched = false;
    qsizetype partner = -1;
};

}  // namespace

TaggedTextSyntax TaggedTextSyntax::markers() {
    TaggedTextSyntax syntax;
    syntax.open = QChar(0x00AB);
    syntax.close = QChar(0x00BB);
    syntax.caseInsensitive = false;
    syntax.references = false;
    syntax.acrossLineBreaks = false;
    syntax.attributes = false;
    return syntax;
}

TaggedTextParser::TaggedTextParser(TaggedTextSyntax syntax) : syntax_(syntax) {}

void TaggedTextParser::addTag(const QString& name) {
    // A spelling that sameName() finds equal is ignored, so the first one registered is the name
    // that runs report.
    if (!knownTag(name)) tags_.push_back(name);
}

void TaggedTextParser::addTransformer(const QString& name, const QString& replacement) {
    // Duplicates are kept, but knownTransformer() answers the first match, so the earliest
    // replacement for a name wins.
    transformers_.push_back({name, replacement});
}

bool TaggedTextParser::sameName(QStringView a, QStringView b) const {
    return a.compare(b, syntax_.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

const QString* TaggedTextParser::knownTag(QStringView name) const {
    for (const QString& tag : tags_) {
        if (sameName(tag, name)) return &tag;
    }
    return nullptr;
}

const TaggedTextParser::Transformer* TaggedTextParser::knownTransformer(QStringView name) const {
    for (const Transformer& t : transformers_) {
        if (sameName(t.name, name)) return &t;
    }
    return nullptr;
}

ParsedTaggedText TaggedTextParser::parse(QStringView source) const {
    std::vector<Token> tokens;
    // Neighbouring text merges into one token, but a line break keeps a token of its own, so the
    // pairing pass sees where it lies between tags.
    auto literal = [&](qsizetype start, qsizetype length, QString shown) {
        const bool lineBreak = std::any_of(shown.begin(), shown.end(), isLineBreak);
        if (!tokens.empty() && tokens.back().kind == Token::text && !lineBreak && !tokens.back().lineBreak) {
            tokens.back().length += length;
            tokens.back().value += shown;
            return;
        }
        Token token;
        token.start = start;
        token.length = length;
        token.value = std::move(shown);
        token.lineBreak = lineBreak;
        tokens.push_back(std::move(token));
    };

    // Tokens: text, known tags and transformers; everything else is text as written.
    const qsizetype n = source.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source[i];
        if (c == syntax_.open) {
            qsizetype end = i + 1;
            // Another opening delimiter also ends the scan, so a stray one does not swallow a real
            // tag: in "a < b <i>" the first '<' is text and <i> is still found.
            while (end < n && source[end] != syntax_.close && source[end] != syntax_.open && !isLineBreak(source[end])) {
                ++end;
            }
            if (end < n && source[end] == syntax_.close) {
                QStringView body = source.mid(i + 1, end - i - 1);
                const bool closing = body.startsWith(u'/');
                if (closing) body = body.mid(1);
                // Only the part before white space or '/' is the name: <a href="x"> gives a.
                if (syntax_.attributes) {
                    qsizetype cut = 0;
                    while (cut < body.size() && !body[cut].isSpace() && body[cut] != u'/') ++cut;
                    body = body.left(cut);
                }
                Token token;
                token.start = i;
                token.length = end + 1 - i;
                // Transformers are tried first, so a name registered as both is replaced; a form
                // with '/' can only be an end tag.
                if (!closing) {
                    if (const Transformer* t = knownTransformer(body)) {
                        token.kind = Token::transform;
                        token.value = t->replacement;
                    }
                }
                if (token.kind == Token::text && !body.isEmpty()) {
                    if (const QString* tag = knownTag(body)) {
                        token.kind = closing ? Token::close : Token::open;
                        token.tag = tag;
                    }
                }
                if (token.kind != Token::text) {
                    tokens.push_back(std::move(token));
                    i = end + 1;
                    continue;
                }
            }
            // Only the delimiter itself becomes text; scanning goes on right behind it.
            literal(i, 1, QString(c));
            ++i;
            continue;
        }
        if (syntax_.references && c == u'&') {
            // The decoded character goes straight into a text token and is not scanned again:
            // &amp;lt; shows as &lt; and opens no tag.
            if (source.mid(i, 5) == u"&amp;") {
                literal(i, 5, QStringLiteral("&"));
                i += 5;
                continue;
            }
            if (source.mid(i, 4) == u"&lt;") {
                literal(i, 4, QStringLiteral("<"));
                i += 4;
                continue;
            }
        }
        literal(i, 1, QString(c));
        ++i;
    }

    // Pairs: an end tag closes the nearest open tag of its name; tags opened after that one
    // stay unpaired, and so do all open tags at a line break where runs may not cross one.
    std::vector<qsizetype> stack;
    for (qsizetype t = 0; t < static_cast<qsizetype>(tokens.size()); ++t) {
        Token& token = tokens[t];
        if (token.kind == Token::open) {
            stack.push_back(t);
        } else if (token.kind == Token::close) {
            auto found = std::find_if(stack.rbegin(), stack.rend(),
                                      [&](qsizetype o) { return tokens[o].tag == token.tag; });
            if (found != stack.rend()) {
                const qsizetype opener = *found;
                // This base() points at the opener itself, so it goes together with everything
                // opened after it. In <b>x<i>y</b>z</i> the <i> is dropped here, its end tag finds
                // no partner, and both show as text.
                stack.erase(std::next(found).base(), stack.end());
                tokens[opener].matched = token.matched = true;
                tokens[opener].partner = t;
                token.partner = opener;
            }
        } else if (token.kind == Token::text && token.lineBreak && !syntax_.acrossLineBreaks) {
            stack.clear();
        }
    }

    ParsedTaggedText out;
    std::vector<TaggedRun> openRuns;
    for (const Token& token : tokens) {
        if ((token.kind == Token::open || token.kind == Token::close) && !token.matched) {
            out.text += source.mid(token.start, token.length);
        } else if (token.kind == Token::open) {
            TaggedRun run;
            run.name = *token.tag;
            // start counts in the output text but openStart in the source; the two drift apart as
            // tags vanish and references shrink.
            run.start = out.text.size();
            run.openStart = token.start;
            run.openLength = token.length;
            run.depth = static_cast<int>(openRuns.size());
            openRuns.push_back(std::move(run));
        } else if (token.kind == Token::close) {
            // The last open run is the right one: pairing dropped whatever was opened in between,
            // so matched pairs nest strictly.
            TaggedRun run = std::move(openRuns.back());
            openRuns.pop_back();
            run.length = out.text.size() - run.start;
            run.closeStart = token.start;
            run.closeLength = token.length;
            out.runs.push_back(std::move(run));
        } else {
            out.text += token.value;
        }
    }
    // Runs were added as they closed, inner ones first; this puts outer ones first.
    // <b>x<i>y</i></b> gives b (start 0, length 2), then i (start 1, length 1). Being stable, it
    // keeps empty runs at the same place in source order.
    std::stable_sort(out.runs.begin(), out.runs.end(), [](const TaggedRun& a, const TaggedRun& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.start < b.start;
    });
    return out;
}

}  // namespace platform
