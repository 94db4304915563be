/*
 * Copies the text byte by byte in one pass; replacements go only to the output and are not scanned
 * again.
 */
#include "platform/tag_text_escape.h"

namespace platform {

std::string escapeTaggedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
