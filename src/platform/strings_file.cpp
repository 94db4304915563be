/*
 * Turns the bytes of a strings table into UTF-8 key and value pairs. parseStringsFile looks at the
 * first bytes to pick an encoding, converts UTF-16 to UTF-8 where needed, and hands one UTF-8 view
 * to Parser, which walks it with a single position, pos_. The reading helpers set error_, leave
 * pos_ at the fault and answer false, so run() can stop at once and fail() can work out the line
 * from there. Quoted escapes and UTF-16 input both end in appendUtf8, so lone surrogates are
 * treated alike.
 */
#include "platform/strings_file.h"

#include <cstdint>

namespace platform {

namespace {

// The ranges choose one to four bytes, with six bits in each continuation byte: U+00E9 gives 0xC3
// (0xE9 >> 6 is 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, uint32_t cp) {
    // A surrogate has no valid UTF-8 form, so it is replaced before the length is chosen; callers
    // may pass a lone half as it is.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHigh(uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The -1 lets readHex4 stop at the first character that is no hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters an unquoted key or value may hold (those of the old-style property-list format).
bool isUnquoted(char c) {
    // '/' belongs to a word, so a comment straight after an unquoted word needs white space before
    // it: a//b is one word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

// Holds a view of the text, not a copy, so the text must outlive it. One object serves one run(),
// since pos_ and error_ are not reset.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    StringsTable run() {
        StringsTable table;
        if (!skipSpace()) return fail(table);
        bool braced = false;
        if (peek() == '{') {
            braced = true;
            ++pos_;
        }
        for (;;) {
            if (!skipSpace()) return fail(table);
            if (atEnd()) {
                if (braced) {
                    error_ = "missing closing '}'";
                    return fail(table);
                }
                return table;
            }
            // Without an opening brace a '}' is not taken here, and readString rejects it as an
            // unexpected character.
            if (braced && peek() == '}') {
                ++pos_;
                if (!skipSpace()) return fail(table);
                if (!atEnd()) {
                    error_ = "text after closing '}'";
                    return fail(table);
                }
                return table;
            }
            std::string key;
            if (!readString(key)) return fail(table);
            if (!skipSpace()) return fail(table);
            if (peek() == ';') {
                ++pos_;
                table.entries.insert_or_assign(key, key);
                continue;
            }
            if (peek() != '=') {
                error_ = "expected '=' or ';' after a key";
                return fail(table);
            }
            ++pos_;
            if (!skipSpace()) return fail(table);
            std::string value;
            if (!readString(value)) return fail(table);
            if (!skipSpace()) return fail(table);
            if (peek() != ';') {
                error_ = "expected ';' after a value";
                return fail(table);
            }
            ++pos_;
            // Stored only once the ';' is seen, so an entry cut short by a fault does not reach
            // the table.
            table.entries.insert_or_assign(std::move(key), std::move(value));
        }
    }

private:
    bool atEnd() const { return pos_ >= s_.size(); }
    // The '\0' at the end matches none of the characters run() tests for, so it can compare
    // without a bounds check.
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }

    // Needs pos_ still at the fault: the line is 1 plus the newlines before it.
    StringsTable& fail(StringsTable& table) {
        table.error = error_;
        table.errorLine = 1;
        for (size_t i = 0; i < pos_ && i < s_.size(); ++i)
            if (s_[i] == '\n') ++table.errorLine;
        return table;
    }

    // Skips white space and comments; false on an unterminated block comment.
    bool skipSpace() {
        while (!atEnd()) {
            char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
                auto end = s_.find("*/", pos_ + 2);
                // pos_ stays on the comment's '/', so the reported line is where the comment
                // begins, not the end of the text.
                if (end == std::string_view::npos) {
                    error_ = "unterminated comment";
                    return false;
                }
                pos_ = end + 2;
            } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
                auto end = s_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else {
                break;
            }
        }
        return true;
    }

    bool readString(std::string& out) {
        if (peek() == '"') return readQuoted(out);
        size_t start = pos_;
        while (!atEnd() && isUnquoted(s_[pos_])) ++pos_;
        // An empty unquoted word is a fault, while "" in quotes is accepted as an empty key or
        // value.
        if (pos_ == start) {
            error_ = atEnd() ? "unexpected end of text" : "unexpected character";
            return false;
        }
        out.assign(s_.substr(start, pos_ - start));
        return true;
    }

    // Reads \UXXXX (up to four hex digits) after the "\U"; answers the UTF-16 unit.
    uint32_t readHex4() {
        uint32_t v = 0;
        // Stops early at a character that is no hex digit and leaves it unread: \UE9; gives 0xE9
        // with pos_ on the ';'.
        for (int k = 0; k < 4 && !atEnd() && hexValue(s_[pos_]) >= 0; ++k) v = v * 16 + hexValue(s_[pos_++]);
        return v;
    }

    // Appends to out, so the caller passes an empty string.
    bool readQuoted(std::string& out) {
        size_t start = pos_;
        ++pos_;  // opening quote
        while (!atEnd()) {
            char c = s_[pos_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) break;
            char e = s_[pos_++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'U':
            case 'u': {
                uint32_t unit = readHex4();
                // A high half needs a second escape right behind it: \UD83D\UDE00 gives 0x10000 +
                // (0x3D << 10) + 0x200 = 0x1F600.
                if (isHigh(unit) && pos_ + 1 < s_.size() && s_[pos_] == '\\' &&
                    (s_[pos_ + 1] == 'U' || s_[pos_ + 1] == 'u')) {
                    size_t save = pos_;
                    pos_ += 2;
                    uint32_t low = readHex4();
                    if (isLow(low)) {
                        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        break;
                    }
                    // The second escape was no low half, so go back and let the loop read it by
                    // itself: \UD83D\U0041 gives U+FFFD, then A.
                    pos_ = save;
                }
                appendUtf8(out, unit);
                break;
            }
            default:
                // Up to three octal digits name a code point, not a raw byte: \101 is 65, "A", and
                // \351 is 233, written as the two bytes of U+00E9.
                if (e >= '0' && e <= '7') {
                    uint32_t v = static_cast<uint32_t>(e - '0');
                    for (int k = 0; k < 2 && !atEnd() && s_[pos_] >= '0' && s_[pos_] <= '7'; ++k)
                        v = v * 8 + static_cast<uint32_t>(s_[pos_++] - '0');
                    appendUtf8(out, v);
                } else {
                    out += e;  // \" \\ \' and any other character stand for themselves
                }
            }
        }
        // Back to the opening quote, so the error names the line where the text began.
        pos_ = start;
        error_ = "unterminated quoted text";
        return false;
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](size_t i) -> uint32_t {
        // Through unsigned char, since a signed char of 0x80 or more would spread its sign bit
        // over the whole unit.
        auto b0 = static_cast<unsigned char>(bytes[i]);
        auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
    };
    // Rounds down to whole units, so an odd last byte is ignored and unitAt never reads past the
    // end.
    size_t n = bytes.size() / 2 * 2;
    for (size_t i = 0; i < n; i += 2) {
        uint32_t u = unitAt(i);
        if (isHigh(u) && i + 2 < n) {
            uint32_t low = unitAt(i + 2);
            if (isLow(low)) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, u);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

StringsTable parseStringsFile(std::string_view bytes) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Owns the converted text that the view and the parser point into, so it must live until run()
    // returns.
    std::string decoded;
    std::string_view text = bytes;
    if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        decoded = utf16ToUtf8(bytes.substr(2), false);
        text = decoded;
    } else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
        decoded = utf16ToUtf8(bytes.substr(2), true);
        text = decoded;
    } else if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        text = bytes.substr(3);
    } else if (bytes.size() >= 2 && (byte(0) == 0) != (byte(1) == 0)) {
        // UTF-16 without a BOM: text of these files starts with ASCII, so one of its bytes is 0.
        decoded = utf16ToUtf8(bytes, byte(0) == 0);
        text = decoded;
    }
    return Parser(text).run();
}

}  // namespace platform
