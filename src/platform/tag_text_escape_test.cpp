#include "platform/tag_text_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TagTextEscape, EscapesAmpersandsAndOpeningBracketsOnly) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"Documents", "Documents"},
        {"<b>x</b>", "&lt;b>x&lt;/b>"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        // An "&" already written as a reference is still a plain character of the name.
        {"&lt;", "&amp;lt;"},
        {"a<&>b", "a&lt;&amp;>b"},
        {"<<&&", "&lt;&lt;&amp;&amp;"},
        // Quotes, ">", "%" and line breaks are not markup.
        {"\"q\" 'q' > 100% %@\n", "\"q\" 'q' > 100% %@\n"},
        // A Linux name need not be UTF-8; its bytes stay.
        {std::string("\xff<\xfe", 3), std::string("\xff&lt;\xfe", 6)},
        {"Über «x» <…>", "Über «x» &lt;…>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::escapeTaggedText(c.text), c.escaped) << c.text;
    }
}

TEST(TagTextEscape, KeepsEmbeddedNulBytes) {
    const std::string text("a\0<", 3);
    EXPECT_EQ(platform::escapeTaggedText(text), std::string("a\0&lt;", 6));
}

}  // namespace
