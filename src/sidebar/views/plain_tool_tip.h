#pragma once

// A tooltip that shows its text as it is: Qt takes a tooltip that looks like markup ("<b>" in a
// folder's name) for rich text, so the text goes in escaped.

#include <QString>

#include <string_view>

QString plainToolTip(std::string_view text);
