#include "removal/script_tasks/shell_path.h"

#include <utility>

namespace {

std::string appleScriptLiteralBody(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (const char c : raw) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

ShellPath::ShellPath(std::string raw) : raw(std::move(raw)), value(appleScriptLiteralBody(this->raw)) {}

std::string singleQuoteForShell(std::string_view raw) {
    std::string out = "'";
    for (const char c : raw) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}

std::string doubleQuoteForShell(std::string_view raw) {
    std::string out = "\"";
    for (const char c : raw) {
        if (c == '\\' || c == '"' || c == '$' || c == '`') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}
