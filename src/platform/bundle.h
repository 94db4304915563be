#pragma once

// An application bundle on disk and its localized string tables.
//
// Two layouts are understood:
//   X.app/Contents/Info.plist, X.app/Contents/Resources/...   (an application bundle)
//   X/Info.plist (optional), X/...                             (a flat bundle: the folder itself
//                                                               holds the resources, as an unpacked
//                                                               translation folder does)
// A Bundle is a cheap handle: copies share one bundle object and its caches. Every operation is
// safe under concurrent calls.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/plist_value.h"

namespace platform {

class Bundle {
public:
    // The replacement lookup of localizedString(): called with the receiving bundle and the same
    // key, default value and table (an absent table is ""). An answer is the result; nullopt lets
    // the bundle's own lookup run. A redirecting hook typically answers
    //   otherBundle.localizedStringWithoutOverride(key, value, table)
    // for the tables and the bundle (compare with operator==) it redirects.
    using LocalizedStringOverride = std::function<std::optional<std::string>(
        const Bundle& bundle, const std::string& key, const std::string& value, const std::string& table)>;

    // The empty bundle: no path, no information, every lookup answers its default.
    Bundle();
    // Opens the bundle at path (an application bundle or a flat one). A path that is not an
    // existing folder gives an empty bundle; use open() to tell.
    explicit Bundle(const std::string& path);
    // nullopt when path is not an existing folder.
    static std::optional<Bundle> open(const std::string& path);

    // The bundle the executable runs from: from /proc/self/exe up the folders to the one named
    // "Contents", whose parent is the bundle. An executable outside any bundle (a test) gets the
    // empty bundle. Found once per process (unless a test sets another).
    static Bundle main();
    // Makes main() answer the bundle at appPath until restoreMainForTesting().
    static void setMainForTesting(const std::string& appPath);
    static void restoreMainForTesting();

    bool isEmpty() const;
    // Same bundle object, or both opened at the same path (byte-equal after making it absolute).
    bool operator==(const Bundle& other) const;

    // "" for the empty bundle.
    std::string bundlePath() const;
    // ".../X.app/Contents/Resources", or the folder itself for a flat bundle; "" when empty.
    std::string resourcePath() const;
    // The program: /proc/self/exe for main(), else Contents/MacOS/<CFBundleExecutable> when it
    // exists.
    std::optional<std::string> executablePath() const;

    // Info.plist as a dictionary (read once; empty when missing or malformed).
    const PlistValue::Dictionary& infoDictionary() const;
    std::optional<PlistValue> objectForInfoDictionaryKey(const std::string& key) const;
    // The key's value when it is a string.
    std::optional<std::string> stringForInfoKey(const std::string& key) const;
    // "CFBundleIdentifier" (a non-empty string), else nullopt.
    std::optional<std::string> bundleIdentifier() const;

    // Finds an existing resource: <resources>/<subdir>/<name>.<ext>, then in the .lproj folders of
    // the preferred languages (as localizedString orders them). ext may be empty or begin with ".".
    std::optional<std::string> pathForResource(const std::string& name, const std::string& ext,
                                               const std::string& subdir = "") const;

    // The localizations present (names of the *.lproj folders without the extension).
    std::vector<std::string> localizations() const;

    // The text of key in <resources>/<lang>.lproj/<table>.strings ("Localizable" when table is
    // empty), trying the preferred languages in order (each first as given, "pt-BR", then "pt_BR",
    // then its language alone, "pt"), then "en", "English" and "Base". When no table has the key:
    // value, or the key itself when value is empty. The override hook, when installed, is asked
    // first. Tables are read once per bundle and kept.
    std::string localizedString(const std::string& key, const std::string& value = "",
                                const std::string& table = "") const;
    // The same lookup without asking the override hook (the bundle's own tables only).
    std::string localizedStringWithoutOverride(const std::string& key, const std::string& value = "",
                                               const std::string& table = "") const;

    // Installs (or, with an empty function, removes) the process-wide replacement lookup.
    static void setLocalizedStringOverride(LocalizedStringOverride hook);

    // The user's preferred languages, most wanted first, as language tags ("de-DE", "zh-Hans-CN"):
    // the string array "AppleLanguages" of the standard user defaults when it has one, else
    // LANGUAGE (a ":"-separated list), else the first set of LC_ALL, LC_MESSAGES, LANG
    // ("de_DE.UTF-8" gives "de-DE"). "C" and "POSIX" name no language; the list may be empty.
    static std::vector<std::string> preferredLanguages();

private:
    struct Impl;
    explicit Bundle(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    std::shared_ptr<Impl> impl_;  // never null
};

}  // namespace platform
