#pragma once

// The news feed of an application, and the four texts each feed selects. Feeds 2 and 3 share
// one super news page.

#include <string>

enum class VXNewsType : int { free = 0, pro = 1, suiteFree = 2, suitePro = 3, suiteCVPro = 4 };

struct VXNewsTypeTexts {
    const char* feedWord;           // "news"
    const char* superNewsSuffix;    // "_not_suite"
    const char* folderWord;         // "free"
    const char* superNewsManifest;  // below "/pro-support/v3/"
};

// A value outside 0 to 4 is a programming error: it stops the program.
const VXNewsTypeTexts& vxNewsTypeTexts(VXNewsType type);
