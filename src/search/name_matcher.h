#pragma once

// Whether an item's name contains a search query, regardless of letter case.
//
// Names stay the file system's bytes: a name that is not UTF-8 is read through a lossy
// decoding (each bad byte a U+FFFD) for the test only. Query and name are both folded the
// same way: the Unicode full lower-case mapping of the root locale, then NFC, so that a
// precomposed and a decomposed accent find each other while "e" and "é" stay apart. A hit
// must begin and end between two characters: no combining mark may follow it or open it
// (unless it opens the name), so "cafe" never matches the front of "café" in any form.
//
// One matcher is made per search; matches() may be called from any number of threads at
// once (its scratch buffers are per thread).

#include <string>
#include <string_view>

class NameMatcher {
public:
    explicit NameMatcher(std::string_view query);

    // An empty query matches nothing.
    bool matches(std::string_view name) const;
    // The same answer without the byte path for ASCII names (for tests of that path).
    bool matchesUnicode(std::string_view name) const;

    // The folded query as UTF-16.
    const std::u16string& foldedQuery() const { return folded_; }

    // Lossy UTF-8 decoding, full lower case, NFC.
    static std::u16string fold(std::string_view text);

private:
    std::u16string folded_;
    std::string asciiQuery_;  // the folded query when it is ASCII
    bool queryIsAscii_ = false;
};
