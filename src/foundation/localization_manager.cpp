/*
 * Picks the bundle that translated texts come from, and lets an agent take over its host's
 * language. Setup first records the given bundle, then unpacks the archive of the first preferred
 * language if the version marker does not match, installs the lookup redirection and switches to
 * the unpacked folder. The agent part copies the host's "AppleLanguages" into the agent's own
 * defaults and replaces the process, with an environment variable limiting this to one restart.
 * The current bundle and the exec function are shared between threads, each behind its own mutex.
 */
#include "foundation/localization_manager.h"

#include "foundation/localized_string_redirection.h"
#include "foundation/paths_generator.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"

#include <QString>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Avoids a doubled slash: "/a" and "/a/" joined with "b" both give "/a/b". An empty folder gives
// the name alone.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// stat follows symbolic links, so a link to a folder counts; a missing path or a failed stat gives
// false.
bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// ---- VXLocalizationManager

VXLocalizationManager::VXLocalizationManager() : localizationBundle_(platform::Bundle::main()) {}

VXLocalizationManager& VXLocalizationManager::shared() {
    // Never deleted, so the manager stays usable while other static objects are destroyed at exit.
    static VXLocalizationManager* instance = new VXLocalizationManager();
    return *instance;
}

platform::Bundle VXLocalizationManager::getLocalizationBundle() const {
    // The copy is made under the lock, so a setup on another thread cannot change it halfway.
    std::lock_guard lock(mutex_);
    return localizationBundle_;
}

void VXLocalizationManager::setLocalizationBundle(const platform::Bundle& bundle) {
    std::lock_guard lock(mutex_);
    localizationBundle_ = bundle;
}

std::string VXLocalizationManager::languageCodeFor(const std::string& preferredLanguage) {
    // The cut at the first "-" would turn both scripts into "zh", so they are matched first.
    for (const char* script : {"zh-Hans", "zh-Hant"}) {
        if (preferredLanguage.rfind(script, 0) == 0) return script;
    }
    // Without a "-" find gives npos and substr keeps the whole text: "pt-BR" becomes "pt", "de"
    // stays "de".
    return preferredLanguage.substr(0, preferredLanguage.find('-'));
}

std::string VXLocalizationManager::versionStamp() {
    // The stamp comes from the main bundle, whichever bundle is being set up. Version "1.0" and
    // build "7" give "1.07".
    const platform::Bundle main = platform::Bundle::main();
    return main.stringForInfoKey("CFBundleShortVersionString").value_or("Version") +
           main.stringForInfoKey("CFBundleVersion").value_or("Build");
}

std::optional<std::string> VXLocalizationManager::stringsFolderFor(const platform::Bundle& bundle) {
    const std::string support = PathsGenerator::GetInstance().buildUserApplicationSupportDirectory();
    if (support.empty()) return std::nullopt;
    const auto identifier = bundle.bundleIdentifier();
    const std::string base = identifier ? joinPath(support, *identifier) : support;
    return joinPath(base, "LocalizationStrings");
}

std::optional<std::string> VXLocalizationManager::readMarker(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // UTF-16 units are two bytes each, so an odd length cannot be a marker.
    if (bytes.size() % 2 != 0) return std::nullopt;
    // A byte-order mark tells the order; without one the text is big-endian.
    bool little = false;
    std::size_t start = 0;
    if (bytes.size() >= 2) {
        // Plain char may be signed, and 0xFF would then compare as -1.
        const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE) little = true, start = 2;
        else if (b0 == 0xFE && b1 == 0xFF) start = 2;
    }
    std::u16string units;
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        // The bytes 31 00 in little-endian order and 00 31 in big-endian order both give 0x0031,
        // the character "1".
        const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
        units.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    const QString text = QString::fromStdU16String(units);
    if (text.toStdU16String() != units) return std::nullopt;  // unpaired surrogates
    return text.toStdString();
}

bool VXLocalizationManager::writeMarker(const std::string& path, const std::string& text) {
    // The mark FF FE announces the low-byte-first order used below, which readMarker relies on;
    // 0x00E9 is written as E9 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : QString::fromStdString(text).toStdU16String()) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return !platform::writeFileAtomically(path, bytes, 0644);
}

void VXLocalizationManager::setupLocalizationFrom(const platform::Bundle& bundle,
                                                  VXUnzipper& unzipper, bool forceOverride) {
    // Set before anything else, so each early return below leaves the given bundle in use.
    setLocalizationBundle(bundle);

    const std::vector<std::string> languages = platform::Bundle::preferredLanguages();
    if (languages.empty()) return;
    const std::string code = languageCodeFor(languages.front());
    // English needs no archive, so this return comes before forceOverride is looked at.
    if (code == "en") return;

    const auto stringsFolder = stringsFolderFor(bundle);
    if (!stringsFolder) return;
    std::error_code ec;
    if (!isDirectory(*stringsFolder)) fs::create_directories(*stringsFolder, ec);

    const std::string languageFolder = joinPath(*stringsFolder, code + ".lproj");
    const std::string markerPath = joinPath(languageFolder, "app.ver");
    const std::string stamp = versionStamp();
    const auto marker = readMarker(markerPath);
    // A missing or malformed marker reads as none, which never equals the stamp, so it leads to an
    // unpack.
    const bool current = isDirectory(languageFolder) && !forceOverride && marker == stamp;
    if (!current) {
        const std::string resources = bundle.resourcePath();
        const std::string archive = joinPath(resources, code + ".lproj.zip");
        // The archive goes into the strings folder, so it must bring its own "<code>.lproj"
        // directory. The marker is written only after success; after a failed unpack the next
        // setup tries again.
        if (!resources.empty() && isRegularFile(archive) &&
            unzipper.unzipFileAtPath(archive, *stringsFolder)) {
            writeMarker(markerPath, stamp);
        }
    }

    LocalizedStringRedirection::install();

    // The strings folder is used even if nothing was unpacked this time.
    if (auto opened = platform::Bundle::open(*stringsFolder)) setLocalizationBundle(*opened);
    else setLocalizationBundle(bundle);
}

// ---- VXAgentLanguage

namespace {

// The pointers refer to the strings in args, and execv needs the closing null. It returns only on
// failure, and the caller then simply goes on.
void execReplacing(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
}

std::mutex g_execMutex;
VXAgentLanguage::Exec g_exec = execReplacing;

std::vector<std::string> ownArguments() {
    // Linux lists the arguments here, each ended by a NUL byte, so splitting at NUL keeps spaces
    // and empty arguments intact.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
}

std::optional<std::vector<std::string>> languagesIn(const std::optional<platform::PlistValue>& v) {
    if (!v) return std::nullopt;
    return v->asStringArray();
}

}  // namespace

void VXAgentLanguage::setExecForTesting(Exec exec) {
    std::lock_guard lock(g_execMutex);
    // An empty function brings back execv, which is how tests undo their replacement.
    g_exec = exec ? std::move(exec) : Exec(execReplacing);
}

std::optional<std::string> VXAgentLanguage::hostApplicationURL(const std::string& agentBundlePath) {
    fs::path p = fs::path(agentBundlePath).lexically_normal();
    // "/A/Agent.app/" ends in an empty file name; its parent path is "/A/Agent.app".
    if (p.has_filename() == false) p = p.parent_path();  // a trailing separator
    static const char* const kParents[] = {"LoginItems", "Library", "Contents"};
    for (const char* expected : kParents) {
        // Climbs one folder per round and compares the exact case, from LoginItems up to Contents.
        p = p.parent_path();
        if (p.filename().string() != expected) return std::nullopt;
    }
    p = p.parent_path();
    if (p.extension().string() != ".app" || p.stem().empty()) return std::nullopt;
    return p.string();
}

bool VXAgentLanguage::inheritHostLanguage() {
    const auto host = hostApplicationURL(platform::Bundle::main().bundlePath());
    if (!host) return false;
    const auto hostBundle = platform::Bundle::open(*host);
    if (!hostBundle) return false;
    const auto hostIdentifier = hostBundle->bundleIdentifier();
    if (!hostIdentifier) return false;

    const auto hostValue =
        languagesIn(platform::UserDefaults::applicationDomain(*hostIdentifier)->objectForKey("AppleLanguages"));
    const auto defaults = platform::UserDefaults::standard();
    const auto ownValue = languagesIn(defaults->objectForKey("AppleLanguages"));
    if (!hostValue && !ownValue) return false;
    // Vectors compare in order, so the same languages in another order count as a change.
    if (hostValue && ownValue && *hostValue == *ownValue) return false;
    if (!hostValue) {
        defaults->removeObjectForKey("AppleLanguages");
    } else {
        platform::PlistValue::Array array(hostValue->begin(), hostValue->end());
        defaults->setObject(platform::PlistValue(std::move(array)), "AppleLanguages");
    }
    // A change that could not be saved gives false, and so causes no restart.
    return defaults->synchronize();
}

void VXAgentLanguage::relaunchWithHostLanguageIfNeeded() {
    if (!inheritHostLanguage()) return;
    // Checked after inheriting, so a restarted agent still saves a later change but does not
    // restart again.
    if (std::getenv(kInheritedVariable)) return;
    const auto executable = platform::Bundle::main().executablePath();
    if (!executable) return;
    ::setenv(kInheritedVariable, "1", 1);
    Exec exec;
    {
        // Copied under the lock and called outside it, so the function may itself call
        // setExecForTesting without a deadlock.
        std::lock_guard lock(g_execMutex);
        exec = g_exec;
    }
    // execv hands on the current environment, so the variable set above reaches the new process.
    exec(*executable, ownArguments());
}
