#pragma once

// For tests: a generator that gives every text one look of the test's choosing, so a test can
// tell which generator made a text, and passes texts through unescaped.

#include <string>
#include <string_view>
#include <utility>

#include "foundation/text/attributed_string_generator.h"

class FixedLookGenerator final : public AttributedStringGenerator {
public:
    explicit FixedLookGenerator(TextAttributes look) : look_(std::move(look)) {}

    AttributedString attributedString(std::string_view text) const override {
        return AttributedString::fromUtf8(text, look_);
    }
    std::string escapedText(std::string_view text) const override { return std::string(text); }

private:
    TextAttributes look_;
};
