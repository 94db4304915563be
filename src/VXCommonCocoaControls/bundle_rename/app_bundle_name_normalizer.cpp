#include "VXCommonCocoaControls/bundle_rename/app_bundle_name_normalizer.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>

#include "foundation/string_helpers.h"

extern char** environ;

namespace {

constexpr const char* kDisplayNameKey = "CFBundleDisplayName";

std::string lastComponent(const std::string& path) { return StringExtension::lastPathComponent(path); }
std::string parentFolder(const std::string& path) { return StringExtension::deletingLastPathComponent(path); }

// ("Sample 5", "app") for "Sample 5.app"; a leading dot starts no extension.
std::pair<std::string, std::optional<std::string>> withoutExtension(const std::string& name) {
    const std::string extension = StringExtension::pathExtension(name);
    if (extension.empty()) return {name, std::nullopt};
    return {StringExtension::fileNameWithoutExtension(name), extension};
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

bool startDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the new instance outlives this process and its terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0;
}

std::vector<std::string> ownArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == '\0') {
            result.push_back(all.substr(start, i - start));
            start = i + 1;
        }
    return result;
}

}  // namespace

AppBundleNameNormalizer::System AppBundleNameNormalizer::System::standard() {
    return {[](const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }, startDetached, ownArguments};
}

AppBundleNameNormalizer::AppBundleNameNormalizer(platform::Bundle bundle, bool enableAutorename,
                                                 std::shared_ptr<AppBundlePrivilegedRenaming> privilegedRenamer,
                                                 System system)
    : bundle_(std::move(bundle)),
      enableAutorename_(enableAutorename),
      privilegedRenamer_(std::move(privilegedRenamer)),
      system_(std::move(system)) {}

bool AppBundleNameNormalizer::relaunchIfRenamedWithEnableAutorename(bool enableAutorename) {
    return AppBundleNameNormalizer(platform::Bundle::main(), enableAutorename, nullptr).renameAndRelaunchIfNeeded();
}

std::string AppBundleNameNormalizer::preferredFileNameFor(const std::string& bundleURL, bool enableAutorename) {
    const std::string current = lastComponent(bundleURL);
    if (!enableAutorename) return current;
    const std::optional<std::string> display = platform::Bundle::main().stringForInfoKey(kDisplayNameKey);
    if (!display) return current;
    return preferredFileName(current, *display).value_or(current);
}

std::optional<std::pair<std::string, long long>> AppBundleNameNormalizer::splitNumberSuffix(const std::string& text) {
    const std::size_t blank = text.rfind(' ');
    if (blank == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(blank + 1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return std::pair{text.substr(0, blank), number};
}

std::optional<std::string> AppBundleNameNormalizer::preferredFileName(const std::string& currentFileName,
                                                                     const std::string& displayName) {
    const auto display = splitNumberSuffix(displayName);
    if (!display) return std::nullopt;
    const auto [stem, extension] = withoutExtension(currentFileName);
    const auto file = splitNumberSuffix(stem);
    if (!file || file->first != display->first) return std::nullopt;
    // Numbers of at most 64 bits: the difference is taken without overflow.
    const long long behind = display->second - file->second;
    if (file->second > display->second || (behind != 1 && behind != 2)) return std::nullopt;
    return extension ? displayName + "." + *extension : displayName;
}

std::optional<std::string> AppBundleNameNormalizer::preferredBundleURL(const std::string& bundleURL,
                                                                      const std::string& displayName) {
    // A translocated bundle runs from a read-only copy the system made.
    if (bundleURL.find("/AppTranslocation/") != std::string::npos) return std::nullopt;
    const std::optional<std::string> name = preferredFileName(lastComponent(bundleURL), displayName);
    if (!name || name->find('/') != std::string::npos) return std::nullopt;
    return StringExtension::appendingPathComponent(parentFolder(bundleURL), *name);
}

std::vector<std::string> AppBundleNameNormalizer::keptArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i].rfind("-psn_", 0) != 0) kept.push_back(arguments[i]);
    return kept;
}

std::optional<std::string> AppBundleNameNormalizer::displayName() const {
    // The localized information: the bundle's "InfoPlist" table over its information.
    static const std::string kMissing(1, '\x01');
    const std::string localized = bundle_.localizedString(kDisplayNameKey, kMissing, "InfoPlist");
    if (localized != kMissing && !localized.empty()) return localized;
    return bundle_.stringForInfoKey(kDisplayNameKey);
}

std::optional<std::string> AppBundleNameNormalizer::renameTargetURL() const {
    if (!enableAutorename_ || bundle_.isEmpty()) return std::nullopt;
    const std::optional<std::string> display = bundle_.stringForInfoKey(kDisplayNameKey);
    if (!display) return std::nullopt;
    const std::optional<std::string> target = preferredBundleURL(currentBundleURL(), *display);
    if (!target || exists(*target)) return std::nullopt;
    return target;
}

bool AppBundleNameNormalizer::canRenameWithoutPrivileges() const {
    const std::string path = currentBundleURL();
    return system_.isWritable(path) && system_.isWritable(parentFolder(path));
}

std::optional<std::string> AppBundleNameNormalizer::privilegedRenameTargetURL() const {
    std::optional<std::string> target = renameTargetURL();
    if (!target || canRenameWithoutPrivileges()) return std::nullopt;
    return target;
}

bool AppBundleNameNormalizer::renameAndRelaunchIfNeeded() {
    const std::optional<std::string> target = renameTargetURL();
    if (!target || !canRenameWithoutPrivileges()) return false;
    const std::string old = currentBundleURL();
    if (!moveWithoutReplacing(old, *target)) return false;
    if (relaunch(*target)) return true;
    (void)moveWithoutReplacing(*target, old);
    return false;
}

bool AppBundleNameNormalizer::relaunch(const std::string& at) {
    const std::optional<std::string> program = platform::Bundle(at).executablePath();
    if (!program) return false;
    return system_.startProgram(*program, keptArguments(system_.arguments()));
}

void AppBundleNameNormalizer::renameWithPrivileges(const std::string& target, std::function<void(bool success)> completion) {
    if (!privilegedRenamer_) {
        completion(false);
        return;
    }
    const std::string old = currentBundleURL();
    privilegedRenamer_->renameAppBundleWithPrivileges(
        old, target, [old, target, completion = std::move(completion)](bool success) {
            completion(success && exists(target) && !exists(old));
        });
}
