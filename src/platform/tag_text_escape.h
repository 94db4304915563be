#pragma once

// Escaping of plain text for tagged (styled) text. A file, folder or volume name put into tagged
// text must show as it stands, never be read as markup: a folder named "<b>x" shows "<b>x".
// The styled-text tag parser reads "&amp;" and "&lt;" back; its bridge's prepareString() is
// this same function, so there is one escape for every name put into tagged text.

#include <string>
#include <string_view>

namespace platform {

// Every "&" becomes "&amp;", then every "<" becomes "&lt;" (in that order, so the "&" of a
// produced "&lt;" is not escaped again). Nothing else changes: ">" and quotation marks stay, and
// bytes that are not UTF-8 pass through unchanged.
std::string escapeTaggedText(std::string_view text);

}  // namespace platform
