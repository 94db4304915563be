#pragma once

// Quoting of paths and names inside generated bash commands and AppleScript string literals.
// Texts are bytes: nothing here decodes them, so names that are not UTF-8 pass unchanged.
// All of it is pure and safe from any thread.

#include <string>
#include <string_view>

// A path (or other text) and its form for a double-quoted AppleScript string literal.
struct ShellPath {
    explicit ShellPath(std::string raw);

    std::string raw;
    // Backslashes doubled (first, so no added backslash is doubled again), then `"` as `\"`,
    // a line feed as `\n` and a carriage return as `\r`: the text can never end the literal
    // or form a line of its own inside a here-document.
    std::string value;
};

// 'text' with each inner ' written as '\''; nothing else inside changes.
std::string singleQuoteForShell(std::string_view raw);
// "text" with \ " $ ` each preceded by a backslash, the only characters special inside
// double quotes of a non-interactive bash.
std::string doubleQuoteForShell(std::string_view raw);

class ShellPathUtil {
public:
    static std::string shelledPath(std::string_view path) { return doubleQuoteForShell(path); }
};
