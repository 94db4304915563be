#include "removal/script_tasks/shell_path.h"

#include "removal/script_tasks/bash_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Names that break naive quoting, each as bytes.
const std::vector<std::string>& hostileNames() {
    static const std::vector<std::string> names = {
        "it's",
        "say \"hi\"",
        "$HOME and ${PATH}",
        "`id` and $(id)",
        "back\\slash\\\\double",
        "line\nfeed",
        "carriage\rreturn",
        "  two  spaces  ",
        "*",
        "-rf",
        std::string("non-utf8 \xff\xfe\xc3("),
        "",
        "all '\"$`\\\n\r at once \\'",
        "end\\",
    };
    return names;
}

}  // namespace

TEST(ShellQuoting, EveryHostileNameReachesBashByteExactAsOneArgument) {
    // $# proves one argument; printf proves the bytes.
    const std::string prelude = "f() { printf '%s:' \"$#\"; printf '%s\\0' \"$@\"; }\n";
    for (const std::string& name : hostileNames()) {
        SCOPED_TRACE(::testing::PrintToString(name));
        const std::string expected = "1:" + name + std::string(1, '\0');
        EXPECT_EQ(removaltest::runBashText(prelude + "f " + singleQuoteForShell(name) + "\n"), expected);
        EXPECT_EQ(removaltest::runBashText(prelude + "f " + doubleQuoteForShell(name) + "\n"), expected);
        EXPECT_EQ(ShellPathUtil::shelledPath(name), doubleQuoteForShell(name));
    }
}

TEST(ShellQuoting, FormsAreExactlyTheDocumentedOnes) {
    EXPECT_EQ(singleQuoteForShell("it's"), "'it'\\''s'");
    EXPECT_EQ(singleQuoteForShell(""), "''");
    EXPECT_EQ(singleQuoteForShell("a\n$b\\\"c"), "'a\n$b\\\"c'");
    EXPECT_EQ(doubleQuoteForShell("a\\b\"c$d`e'f\ng"), "\"a\\\\b\\\"c\\$d\\`e'f\ng\"");
    EXPECT_EQ(doubleQuoteForShell(""), "\"\"");
}

TEST(ShellPath, ValueIsFitForAnAppleScriptStringLiteral) {
    struct Case {
        std::string raw;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"/plain/path", "/plain/path"},
        {"a\\b", "a\\\\b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"line\nfeed", "line\\nfeed"},
        {"carriage\rreturn", "carriage\\rreturn"},
        // A backslash before n stays a backslash and an n, doubled once.
        {"\\n", "\\\\n"},
        {"\\\"", "\\\\\\\""},
        {"it's $HOME `x`", "it's $HOME `x`"},
        {std::string("\xff\xfe"), std::string("\xff\xfe")},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.raw));
        const ShellPath path(c.raw);
        EXPECT_EQ(path.raw, c.raw);
        EXPECT_EQ(path.value, c.value);
        EXPECT_EQ(path.value.find('\n'), std::string::npos);
    }
}
