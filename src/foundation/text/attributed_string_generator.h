#pragma once

// What turns a text into attributed text: the styled-text bridges, and the empty generator that
// stands wherever a generator is required but no styling is wanted. Callers first pass any
// plain text (a name, a title) through preparedString() and hand the result to
// attributedString(). Generators are held as shared values of this interface.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/text/attributed_string.h"

class AttributedStringGenerator {
public:
    virtual ~AttributedStringGenerator() = default;

    // The attributed text of a text, with the generator's tags turned into styles.
    virtual AttributedString attributedString(std::string_view text) const = 0;
    // `text` made safe for use inside the generator's tagged text.
    virtual std::string escapedText(std::string_view text) const = 0;
    // escapedText under the name the views use.
    std::string preparedString(std::string_view text) const { return escapedText(text); }
};

class EmptyAttributedStringGenerator final : public AttributedStringGenerator {
public:
    AttributedString attributedString(std::string_view text) const override { return AttributedString::fromUtf8(text); }
    std::string escapedText(std::string_view text) const override { return std::string(text); }
};

// The attributed text of `text` through `generator`, or the plain text when there is none.
inline AttributedString attributedStringOrPlain(const std::shared_ptr<const AttributedStringGenerator>& generator,
                                                std::string_view text) {
    return generator ? generator->attributedString(text) : AttributedString::fromUtf8(text);
}
