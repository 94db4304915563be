#pragma once

// A name as one line of plain text for the screen: invalid UTF-8 as replacement characters,
// control characters (line feeds among them) as their Unicode pictures. Rows, tool tips and menu
// titles show names through it.

#include <QString>

#include <string_view>

QString displayedName(std::string_view name);
