#pragma once

// Text, path and URL helpers shared across the program.
//
// Paths are the file system's bytes and are handled as bytes: the path operations split on "/"
// only and never decode. Letter-case operations work on UTF-8 text.

#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class StringExtension {
public:
    // "hELLO" -> "Hello": the first character upper-cased, the rest lower-cased.
    static std::string capitalizingFirstLetter(std::string_view text);
    static void capitalizeFirstLetter(std::string& text) { text = capitalizingFirstLetter(text); }
    // "hELLO" -> "HELLO": the first character upper-cased, the rest unchanged.
    static std::string uppercasingFirstLetter(std::string_view text);

    // The usual path-text rules: "/tmp/a.txt" -> "a.txt"; "/tmp/" -> "tmp"; "/" -> "/".
    static std::string lastPathComponent(std::string_view path);
    // "a.txt" -> "txt"; "a" -> ""; ".profile" -> ""; "a." -> "".
    static std::string pathExtension(std::string_view path);
    // "/tmp/a" -> {"/", "tmp", "a"}; "tmp/a/" -> {"tmp", "a", "/"}; repeated separators count as one.
    static std::vector<std::string> pathComponents(std::string_view path);
    // "/tmp/a" -> "/tmp"; "/tmp" -> "/"; "/" -> "/"; "a" -> "".
    static std::string deletingLastPathComponent(std::string_view path);
    // One separator between the two; repeated and trailing separators of the result dropped:
    // "/tmp" + "a" and "/tmp/" + "/a" -> "/tmp/a"; "" + "a" -> "a".
    static std::string appendingPathComponent(std::string_view path, std::string_view component);
    // The last component without its extension: "/tmp/Report.pdf" -> "Report".
    static std::string fileNameWithoutExtension(std::string_view path);
    // Appends "." + extension to the path (no change when extension is empty).
    static std::string appendingPathExtension(std::string_view path, std::string_view extension);

    // A path as alerts show it: past `maxCharacters` characters (UTF-8 sequences; other bytes one
    // each), its start and its end around "…". A path as long as the kernel allows would fill the
    // screen, and a longer one held the main thread in text layout for minutes.
    static constexpr std::size_t kShownPathCharacters = 120;
    static std::string middleElidedPath(std::string_view path, std::size_t maxCharacters = kShownPathCharacters);
};

class ArrayExtension {
public:
    // The element at index, or nullopt when the index is negative or not below the count.
    template <class T>
    static std::optional<T> subscriptSafe(const std::vector<T>& array, long long index) {
        if (index < 0 || static_cast<unsigned long long>(index) >= array.size()) return std::nullopt;
        return array[static_cast<size_t>(index)];
    }
};

class URLExtension {
public:
    // Sets one query item in place: the first item named exactly `name` gets the value and keeps
    // its place; otherwise a new item goes first (atStart, when there are items already) or last.
    // No value gives an item with the name alone. A URL that cannot be split or rebuilt stays as
    // it is.
    static void setQueryItem(QUrl& url, const std::string& name, const std::optional<std::string>& value,
                             bool atStart);
};

// Text operations of the older core.
class CoreStringOps {
public:
    // Non-overlapping occurrences of s in text ("aaaa" holds "aa" twice); 0 for an empty s.
    // Canonically equivalent forms of a character count as equal (precomposed and decomposed
    // accents match each other); a match never ends inside a character.
    static long long numberOccurencesSubstring(std::string_view text, std::string_view s);
    // Whether path lies below folder: it begins with folder followed by "/" (so a path is not
    // inside itself and a folder given with a trailing "/" never matches).
    static bool isInFolder(std::string_view path, std::string_view folder);
    // A leading home folder written as "~", only at a component boundary: with the home
    // /home/anna, "/home/anna/x" -> "~/x", "/home/anna" -> "~", "/home/anna2/x" unchanged.
    static std::string pathWithReplasingHomeFolderUsingTilda(std::string_view path);
    static std::string pathWithReplasingHomeFolderUsingTilda(std::string_view path, std::string_view home);

    // Tells whether an item exists at a path (without following a last symbolic link).
    using ItemExists = std::function<bool(const std::string& path)>;
    // name when nothing is at folder/name, else the first free "stem k.ext" for k = 2, 3, ...
    // ("Report 2.pdf"). A dangling symbolic link counts as an item. Without a test, the file
    // system is asked. Paths in takenPaths count as taken too (names already given out in a run).
    static std::string getNameForCopiedFile(const std::string& name, const std::string& folder,
                                            const ItemExists& fileManager = {},
                                            const std::unordered_set<std::string>* takenPaths = nullptr);
    // The name a user sees for the path: its last component, decoded for display (bytes that are
    // not UTF-8 become U+FFFD). Linux has no hidden-extension flag.
    static std::string getDisplayNameAtPath(const std::string& path);
};
