/*
 * Locates bundles on disk and answers for their paths, Info.plist, resources and localized texts.
 * A Bundle is a handle on an Impl, which settles its paths when opened, reads Info.plist, the
 * language folders and the string tables at first use, and keeps them for all copies of the
 * handle. A text lookup asks the process-wide hook first, then walks the .lproj folders in the
 * user's language order until a table has the key. That order is worked out again on every lookup,
 * while files changed after they were read go unnoticed. Separate mutexes guard the caches of an
 * Impl, the main bundle and the hook.
 */
#include "platform/bundle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/strings_file.h"
#include "platform/user_defaults.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// found tells a missing file from an empty one, since both return "". The "e" in the fopen mode
// closes the descriptor on exec, so child processes do not inherit it.
std::string readAll(const std::string& path, bool& found) {
    found = false;
    FILE* f = std::fopen(path.c_str(), "rbe");
    if (!f) return {};
    found = true;
    std::string out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

std::string selfExecutable() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

// "de_DE.UTF-8@euro" -> "de-DE"; "zh_TW" -> "zh-Hant-TW"; "C"/"POSIX" -> "".
std::string languageTag(std::string locale) {
    // The encoding and modifier go first, so that "C.UTF-8" is recognised as "C" by the next test.
    auto cut = locale.find_first_of(".@");
    if (cut != std::string::npos) locale.resize(cut);
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::replace(locale.begin(), locale.end(), '_', '-');
    // Plain "zh" needs its own branch: it has two characters, and substr(3) would throw on it.
    // "zh-CN" gives "zh-Hans-" plus "CN".
    if (locale == "zh" || locale == "zh-CN" || locale == "zh-SG") return locale == "zh" ? "zh-Hans" : "zh-Hans-" + locale.substr(3);
    if (locale == "zh-TW" || locale == "zh-HK" || locale == "zh-MO") return "zh-Hant-" + locale.substr(3);
    return locale;
}

// Guards the pointer in overrideHook(), not the call of the hook. Both are function-local statics,
// so they exist as soon as any other code first asks for them.
std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<const Bundle::LocalizedStringOverride>& overrideHook() {
    // Shared, so that a lookup can copy the pointer under the mutex and go on using that hook
    // after another thread has replaced it. Null means no hook is installed.
    static std::shared_ptr<const Bundle::LocalizedStringOverride> hook;
    return hook;
}

}  // namespace

// The state shared by all copies of a Bundle. The paths do not change once at() has returned and
// are read without a lock; the caches below are filled on demand.
struct Bundle::Impl {
    std::string path;       // absolute; "" for the empty bundle
    std::string contents;   // where Info.plist lies
    std::string resources;  // where the resources lie
    // Set only by Bundle::main() on the bundle it detected itself, even an empty one. It makes
    // executablePath() answer the running program.
    bool isDetectedMain = false;

    // info is written only inside the call_once on this flag, so references to it stay unchanged
    // for as long as the Impl lives.
    std::once_flag infoOnce;
    PlistValue::Dictionary info;

    // Guards localizations and tables. It is not recursive, so localizationList() and table() must
    // not be called with it held.
    std::mutex mutex;
    // Unset until the first scan; an empty list means the scan found no languages.
    std::optional<std::vector<std::string>> localizations;
    // "<lproj>/<table>" -> the parsed table, or null when the file is missing.
    std::map<std::string, std::shared_ptr<const StringsTable>, std::less<>> tables;

    // Never returns null: a path that is not a folder yields an Impl whose paths are all "", which
    // is what isEmpty() tests.
    static std::shared_ptr<Impl> at(const std::string& rawPath) {
        auto impl = std::make_shared<Impl>();
        if (rawPath.empty() || !isFolder(rawPath)) return impl;
        std::error_code ec;
        // The path is the bundle's identity in operator==, so spellings are unified: "/t/X.app/"
        // and "/t/Y/../X.app" both become "/t/X.app". This works on the text alone and does not
        // resolve symbolic links. The loop below strips trailing slashes but keeps a lone "/".
        std::string p = fs::absolute(rawPath, ec).lexically_normal().string();
        if (ec) p = rawPath;
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        impl->path = p;
        // A Contents folder alone decides the layout. In a flat bundle contents equals path, and
        // executablePath() relies on that to tell the two apart.
        if (isFolder(p + "/Contents")) {
            impl->contents = p + "/Contents";
            impl->resources = p + "/Contents/Resources";
        } else {
            impl->contents = p;
            impl->resources = p;
        }
        return impl;
    }

    const PlistValue::Dictionary& infoDictionary() {
        // A missing or malformed file also completes the call, so it is not read again and its
        // message is printed once per Impl.
        std::call_once(infoOnce, [this] {
            // Without this test the empty bundle would read "/Info.plist" from the root folder.
            if (contents.empty()) return;
            auto result = PlistValue::readFile(contents + "/Info.plist");
            if (!result.ok()) {
                // A flat bundle need not have an Info.plist, so its absence is not reported.
                if (result.error.code != PlistError::Code::NotFound)
                    std::fprintf(stderr, "Bundle: %s\n", result.error.message.c_str());
                return;
            }
            // A property list whose root is something other than a dictionary leaves info empty.
            if (auto d = result.value->getIf<PlistValue::Dictionary>()) info = std::move(*d);
        });
        return info;
    }

    std::vector<std::string> localizationList() {
        std::lock_guard lock(mutex);
        if (!localizations) {
            // Set before the scan, so a folder that can't be read counts as having no languages
            // and is not scanned again.
            localizations.emplace();
            std::error_code ec;
            if (!resources.empty()) {
                for (fs::directory_iterator it(resources, ec), end; !ec && it != end; it.increment(ec)) {
                    std::string name = it->path().filename().string();
                    // The size test rejects a folder named just ".lproj", which would give an
                    // empty language. "de.lproj" has 8 characters and leaves "de".
                    if (name.size() > 6 && name.ends_with(".lproj") && it->is_directory(ec))
                        localizations->push_back(name.substr(0, name.size() - 6));
                }
            }
            // languageOrder() searches this list with binary_search, which needs it sorted.
            std::sort(localizations->begin(), localizations->end());
        }
        return *localizations;
    }

    // The .lproj folders to consult, best first.
    std::vector<std::string> languageOrder() {
        // With folders Base, de, en and pt_BR and the preference "de-DE", neither "de-DE" nor
        // "de_DE" is present but the prefix "de" is, so the result is de, en, Base. A language's
        // prefixes are tried before the next language.
        auto present = localizationList();
        if (present.empty()) return {};
        std::vector<std::string> wanted;
        // Keeps only names that have a folder, each at its first and thus best position.
        auto add = [&](const std::string& name) {
            if (name.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end()) return;
            if (std::binary_search(present.begin(), present.end(), name)) wanted.push_back(name);
        };
        for (const auto& tag : Bundle::preferredLanguages()) {
            add(tag);
            std::string underscored = tag;
            std::replace(underscored.begin(), underscored.end(), '-', '_');
            add(underscored);
            // Shorter prefixes: "zh-Hant-TW" -> "zh-Hant" -> "zh".
            for (std::string prefix = tag;;) {
                auto cut = prefix.rfind('-');
                // A hyphen at position 0 would leave an empty prefix, so the shortening ends there
                // too.
                if (cut == std::string::npos || cut == 0) break;
                prefix.resize(cut);
                add(prefix);
            }
        }
        add("en");
        add("English");
        add("Base");
        return wanted;
    }

    // Null means that this language has no such file. The shared pointer keeps the table usable
    // after the mutex is released.
    std::shared_ptr<const StringsTable> table(const std::string& lproj, const std::string& name) {
        // Neither part holds a slash, as folder names can't and localizedStringWithoutOverride()
        // refuses such tables, so "de/Menu" stands for one file only.
        std::string cacheKey = lproj + "/" + name;
        {
            std::lock_guard lock(mutex);
            // A stored null is a hit too, so a missing file is not looked for again.
            if (auto it = tables.find(cacheKey); it != tables.end()) return it->second;
        }
        // Parsed outside the lock; a concurrent first parse of the same table keeps one result.
        std::string file = resources + "/" + lproj + ".lproj/" + name + ".strings";
        bool found = false;
        std::string bytes = readAll(file, found);
        std::shared_ptr<const StringsTable> parsed;
        if (found) {
            // A table with an error is still kept, with the entries parsed before it.
            auto t = std::make_shared<StringsTable>(parseStringsFile(bytes));
            if (!t->ok())
                std::fprintf(stderr, "Bundle: %s line %zu: %s (later entries ignored)\n", file.c_str(), t->errorLine,
                             t->error.c_str());
            parsed = std::move(t);
        }
        std::lock_guard lock(mutex);
        // emplace leaves an existing entry alone, so the answer is taken from the map and not from
        // parsed: threads that raced all get the table stored first.
        return tables.emplace(cacheKey, std::move(parsed)).first->second;
    }

    // forTesting, when set, hides detected without discarding it, so restoring needs no new
    // search.
    struct MainState {
        std::mutex mutex;
        std::shared_ptr<Impl> detected;
        std::shared_ptr<Impl> forTesting;
    };
    static MainState& mainState() {
        static MainState s;
        return s;
    }
};

// ---------------------------------------------------------------------------------------------
// Main bundle

Bundle::Bundle() : impl_(Impl::at("")) {}

Bundle::Bundle(const std::string& path) : impl_(Impl::at(path)) {}

// The folder is checked only here, at opening; a Bundle does not notice when it is removed later.
std::optional<Bundle> Bundle::open(const std::string& path) {
    Bundle b(path);
    if (b.isEmpty()) return std::nullopt;
    return b;
}

Bundle Bundle::main() {
    auto& s = Impl::mainState();
    std::lock_guard lock(s.mutex);
    if (s.forTesting) return Bundle(s.forTesting);
    if (!s.detected) {
        std::string exe = selfExecutable();
        std::string bundlePath;
        // For "/a/X.app/Contents/MacOS/X" the walk visits MacOS, then Contents, and yields
        // "/a/X.app". The innermost Contents wins. The root test is needed because the parent of
        // "/" is "/" again, which would loop forever.
        for (fs::path p = fs::path(exe).parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            if (p.filename() == "Contents") {
                bundlePath = p.parent_path().string();
                break;
            }
        }
        // An empty bundlePath gives an empty Impl, which is kept as well, so the search is not
        // repeated.
        s.detected = Impl::at(bundlePath);
        s.detected->isDetectedMain = true;
    }
    return Bundle(s.detected);
}

// Bundles handed out earlier keep the Impl they have; only later calls of main() see the change. A
// path that is not a folder makes main() answer an empty bundle.
void Bundle::setMainForTesting(const std::string& appPath) {
    auto impl = Impl::at(appPath);
    auto& s = Impl::mainState();
    std::lock_guard lock(s.mutex);
    s.forTesting = std::move(impl);
}

void Bundle::restoreMainForTesting() {
    auto& s = Impl::mainState();
    std::lock_guard lock(s.mutex);
    s.forTesting.reset();
}

// ---------------------------------------------------------------------------------------------
// Paths and information

bool Bundle::isEmpty() const { return impl_->path.empty(); }

// Two empty bundles are equal, as both paths are "".
bool Bundle::operator==(const Bundle& other) const {
    return impl_ == other.impl_ || impl_->path == other.impl_->path;
}

std::string Bundle::bundlePath() const { return impl_->path; }

std::string Bundle::resourcePath() const { return impl_->resources; }

std::optional<std::string> Bundle::executablePath() const {
    if (impl_->isDetectedMain) {
        std::string exe = selfExecutable();
        if (!exe.empty()) return exe;
    }
    // A flat bundle has no MacOS folder to look in.
    if (impl_->path.empty() || impl_->contents == impl_->path) return std::nullopt;
    auto name = stringForInfoKey("CFBundleExecutable");
    // The name serves as a single path component, so one with a slash is refused, like a missing
    // or empty one.
    if (!name || name->empty() || name->find('/') != std::string::npos) return std::nullopt;
    std::string p = impl_->contents + "/MacOS/" + *name;
    if (!exists(p)) return std::nullopt;
    return p;
}

// The reference is valid only while some handle on the same Impl exists, so don't take it from a
// temporary Bundle that is the sole one.
const PlistValue::Dictionary& Bundle::infoDictionary() const { return impl_->infoDictionary(); }

std::optional<PlistValue> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    const auto& info = infoDictionary();
    auto it = info.find(key);
    if (it == info.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> Bundle::stringForInfoKey(const std::string& key) const {
    const auto& info = infoDictionary();
    auto it = info.find(key);
    if (it == info.end()) return std::nullopt;
    return it->second.asString();
}

std::optional<std::string> Bundle::bundleIdentifier() const {
    auto id = stringForInfoKey("CFBundleIdentifier");
    if (!id || id->empty()) return std::nullopt;
    return id;
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& ext,
                                                   const std::string& subdir) const {
    // An empty bundle has resources "", and the paths built below would start at the root folder.
    if (isEmpty() || name.empty()) return std::nullopt;
    std::string file = name;
    // "png" and ".png" both turn "icon" into "icon.png".
    if (!ext.empty()) file += ext[0] == '.' ? ext : "." + ext;
    std::string base = impl_->resources;
    if (!subdir.empty()) base += "/" + subdir;
    if (exists(base + "/" + file)) return base + "/" + file;
    // The unlocalized file has been tried already and wins over any language. The subfolder comes
    // before the language, as in "images/de.lproj/icon.png", while the languages are those found
    // directly in the resources folder.
    for (const auto& lproj : impl_->languageOrder()) {
        std::string p = base + "/" + lproj + ".lproj/" + file;
        if (exists(p)) return p;
    }
    return std::nullopt;
}

std::vector<std::string> Bundle::localizations() const { return impl_->localizationList(); }

// ---------------------------------------------------------------------------------------------
// Localized strings

std::string Bundle::localizedString(const std::string& key, const std::string& value, const std::string& table) const {
    std::shared_ptr<const LocalizedStringOverride> hook;
    {
        // Held only to copy the pointer. The hook then runs unlocked, so it may look up texts or
        // install another hook, and several threads may be in it at once. Calling
        // localizedString() from it asks the hook again, which can recurse without end.
        std::lock_guard lock(overrideMutex());
        hook = overrideHook();
    }
    if (hook && *hook) {
        // An empty string is an answer as well; only nullopt goes on to the bundle's own tables.
        if (auto answer = (*hook)(*this, key, value, table)) return *answer;
    }
    return localizedStringWithoutOverride(key, value, table);
}

std::string Bundle::localizedStringWithoutOverride(const std::string& key, const std::string& value,
                                                   const std::string& table) const {
    const std::string& fallback = value.empty() ? key : value;
    if (isEmpty() || key.empty()) return fallback;
    const std::string tableName = table.empty() ? "Localizable" : table;
    // A slash would lead out of the .lproj folder and make the cache keys ambiguous.
    if (tableName.find('/') != std::string::npos) return fallback;
    for (const auto& lproj : impl_->languageOrder()) {
        auto t = impl_->table(lproj, tableName);
        if (!t) continue;
        // The first language that has the key decides, even if its text is empty.
        if (auto it = t->entries.find(key); it != t->entries.end()) return it->second;
    }
    return fallback;
}

void Bundle::setLocalizedStringOverride(LocalizedStringOverride hook) {
    std::shared_ptr<const LocalizedStringOverride> p;
    // An empty function leaves p null, which removes the hook.
    if (hook) p = std::make_shared<const LocalizedStringOverride>(std::move(hook));
    std::lock_guard lock(overrideMutex());
    overrideHook() = std::move(p);
}

std::vector<std::string> Bundle::preferredLanguages() {
    // Stored tags are returned as they stand, without languageTag(). An empty array counts as not
    // set.
    if (auto stored = UserDefaults::standard()->stringArrayForKey("AppleLanguages"); stored && !stored->empty())
        return *stored;
    std::vector<std::string> out;
    auto add = [&](const std::string& tag) {
        if (!tag.empty() && std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
    };
    const char* language = getenv("LANGUAGE");
    if (language && *language) {
        std::string list = language;
        size_t start = 0;
        // Empty items are dropped by add(): "fr_CA:fr::en" gives fr-CA, fr, en. The last item sets
        // start to size + 1, which ends the loop.
        while (start <= list.size()) {
            auto end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            add(languageTag(list.substr(start, end - start)));
            start = end + 1;
        }
        // A LANGUAGE that names no language, such as "C", falls through to the variables below.
        if (!out.empty()) return out;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = getenv(name);
        // The first non-empty variable settles it even when it yields no tag: LC_ALL=C with
        // LANG=de_DE gives an empty list.
        if (v && *v) {
            add(languageTag(v));
            break;
        }
    }
    return out;
}

}  // namespace platform
