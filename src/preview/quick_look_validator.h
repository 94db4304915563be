#pragma once

// Whether the inline view may show a file at all. Before the emulated 26.0 every file may be
// shown; from 26.0 on only files whose content type conforms to one of eleven kinds (PDF,
// image, movie, audio, text, plain text, RTF, HTML, XML, property list, XML property list). A
// file whose type cannot be read (vanished, unreadable, not a regular file or folder) may not.
//
// Reading the type stats the file and may read its first bytes.

#include <string>

class QuickLookValidator {
public:
    static bool shouldUseQuickLookFor(const std::string& path);
    static bool shouldUseQuickLook(const std::string& path) { return shouldUseQuickLookFor(path); }
};
