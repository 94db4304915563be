#include "foundation/localization_manager.h"

#include "foundation/localized_string_redirection.h"
#include "foundation/paths_generator.h"
#include "foundation/zip_memory_file.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"

#include <QString>

#include <minizip/unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The whole file, or none when it cannot be read or is larger than `limit`.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::uint64_t limit) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > limit)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;
        if (n == 0) return bytes;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

// The folder of `components` below the open folder `base`, each made where missing and opened
// without following a link, so that no folder on the way can be swapped for one. -1 on failure.
int openFoldersBelow(int base, const std::vector<std::string>& components) {
    Descriptor current(::fcntl(base, F_DUPFD_CLOEXEC, 0));
    for (const std::string& name : components) {
        if (current.get() < 0) return -1;
        if (name.empty() || name == ".") continue;
        if (::mkdirat(current.get(), name.c_str(), 0755) != 0 && errno != EEXIST) return -1;
        current.reset(::openat(current.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return current.release();
}

}  // namespace

// ---- MinizipUnzipper

bool MinizipUnzipper::isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    // A drive letter ("C:...") is absolute for the archive's maker.
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool MinizipUnzipper::unzipFileAtPath(const std::string& zipPath, const std::string& destination) {
    // Read once: the names are checked and the entries unpacked from the same bytes, so a file
    // changed on disk meanwhile cannot slip an entry past the check.
    const auto archive = readWholeFile(zipPath, maximumSize_);
    if (!archive) return false;
    ZipMemoryFile memory = ZipMemoryFile::reading(*archive);
    zlib_filefunc64_def functions = memory.functions();
    unzFile zip = unzOpen2_64("memory", &functions);
    if (!zip) return false;
    struct Closer {
        unzFile z;
        ~Closer() { unzClose(z); }
    } closer{zip};

    unz_file_info64 info{};
    auto entryName = [&](std::string& name) {
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        name.assign(info.size_filename, '\0');
        return unzGetCurrentFileInfo64(zip, &info, name.data(), info.size_filename + 1, nullptr, 0,
                                       nullptr, 0) == UNZ_OK;
    };

    // First pass: every name must stay inside the destination and the sizes the archive
    // declares must fit, or nothing is written.
    std::string name;
    std::uint64_t declared = 0;
    int rc = unzGoToFirstFile(zip);
    while (rc == UNZ_OK) {
        if (!entryName(name) || !isSafeEntryName(name)) return false;
        if (info.uncompressed_size > maximumSize_ - declared) return false;
        declared += info.uncompressed_size;
        rc = unzGoToNextFile(zip);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return false;

    const Descriptor root(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) return false;
    std::uint64_t written = 0;  // what was unpacked, whatever the archive declared
    std::vector<char> buffer(65536);
    for (rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        if (!entryName(name)) return false;
        for (auto& c : name)
            if (c == '\\') c = '/';
        std::vector<std::string> components;
        for (std::size_t start = 0; start <= name.size();) {
            std::size_t end = name.find('/', start);
            if (end == std::string::npos) end = name.size();
            components.push_back(name.substr(start, end - start));
            start = end + 1;
        }
        const std::string leaf = components.back();
        components.pop_back();
        const Descriptor folder(openFoldersBelow(root.get(), components));
        if (folder.get() < 0) return false;
        if (leaf.empty() || leaf == ".") continue;  // a folder entry
        if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
        const Descriptor out(
            ::openat(folder.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
        bool ok = out.get() >= 0;
        int n = 0;
        while (ok && (n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
            written += static_cast<std::uint64_t>(n);
            ok = written <= maximumSize_;
            for (int done = 0; ok && done < n;) {
                const ssize_t w = ::write(out.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                ok = w > 0;
                if (ok) done += static_cast<int>(w);
            }
        }
        ok = ok && n == 0;
        // Closing the entry checks its CRC.
        if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
        if (!ok) return false;
    }
    return rc == UNZ_END_OF_LIST_OF_FILE;
}

// ---- VXLocalizationManager

VXLocalizationManager::VXLocalizationManager() : localizationBundle_(platform::Bundle::main()) {}

VXLocalizationManager& VXLocalizationManager::shared() {
    static VXLocalizationManager* instance = new VXLocalizationManager();
    return *instance;
}

platform::Bundle VXLocalizationManager::getLocalizationBundle() const {
    std::lock_guard lock(mutex_);
    return localizationBundle_;
}

void VXLocalizationManager::setLocalizationBundle(const platform::Bundle& bundle) {
    std::lock_guard lock(mutex_);
    localizationBundle_ = bundle;
}

std::string VXLocalizationManager::languageCodeFor(const std::string& preferredLanguage) {
    for (const char* script : {"zh-Hans", "zh-Hant"}) {
        if (preferredLanguage.rfind(script, 0) == 0) return script;
    }
    return preferredLanguage.substr(0, preferredLanguage.find('-'));
}

std::string VXLocalizationManager::versionStamp() {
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
    if (bytes.size() % 2 != 0) return std::nullopt;
    // A byte-order mark tells the order; without one the text is big-endian.
    bool little = false;
    std::size_t start = 0;
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE) little = true, start = 2;
        else if (b0 == 0xFE && b1 == 0xFF) start = 2;
    }
    std::u16string units;
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
        units.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    const QString text = QString::fromStdU16String(units);
    if (text.toStdU16String() != units) return std::nullopt;  // unpaired surrogates
    return text.toStdString();
}

bool VXLocalizationManager::writeMarker(const std::string& path, const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : QString::fromStdString(text).toStdU16String()) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return !platform::writeFileAtomically(path, bytes, 0644);
}

void VXLocalizationManager::setupLocalizationFrom(const platform::Bundle& bundle,
                                                  VXUnzipper& unzipper, bool forceOverride) {
    setLocalizationBundle(bundle);

    const std::vector<std::string> languages = platform::Bundle::preferredLanguages();
    if (languages.empty()) return;
    const std::string code = languageCodeFor(languages.front());
    if (code == "en") return;

    const auto stringsFolder = stringsFolderFor(bundle);
    if (!stringsFolder) return;
    std::error_code ec;
    if (!isDirectory(*stringsFolder)) fs::create_directories(*stringsFolder, ec);

    const std::string languageFolder = joinPath(*stringsFolder, code + ".lproj");
    const std::string markerPath = joinPath(languageFolder, "app.ver");
    const std::string stamp = versionStamp();
    const auto marker = readMarker(markerPath);
    const bool current = isDirectory(languageFolder) && !forceOverride && marker == stamp;
    if (!current) {
        const std::string resources = bundle.resourcePath();
        const std::string archive = joinPath(resources, code + ".lproj.zip");
        if (!resources.empty() && isRegularFile(archive) &&
            unzipper.unzipFileAtPath(archive, *stringsFolder)) {
            writeMarker(markerPath, stamp);
        }
    }

    LocalizedStringRedirection::install();

    if (auto opened = platform::Bundle::open(*stringsFolder)) setLocalizationBundle(*opened);
    else setLocalizationBundle(bundle);
}

// ---- VXAgentLanguage

namespace {

void execReplacing(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
}

std::mutex g_execMutex;
VXAgentLanguage::Exec g_exec = execReplacing;

std::vector<std::string> ownArguments() {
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
    g_exec = exec ? std::move(exec) : Exec(execReplacing);
}

std::optional<std::string> VXAgentLanguage::hostApplicationURL(const std::string& agentBundlePath) {
    fs::path p = fs::path(agentBundlePath).lexically_normal();
    if (p.has_filename() == false) p = p.parent_path();  // a trailing separator
    static const char* const kParents[] = {"LoginItems", "Library", "Contents"};
    for (const char* expected : kParents) {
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
    if (hostValue && ownValue && *hostValue == *ownValue) return false;
    if (!hostValue) {
        defaults->removeObjectForKey("AppleLanguages");
    } else {
        platform::PlistValue::Array array(hostValue->begin(), hostValue->end());
        defaults->setObject(platform::PlistValue(std::move(array)), "AppleLanguages");
    }
    return defaults->synchronize();
}

void VXAgentLanguage::relaunchWithHostLanguageIfNeeded() {
    if (!inheritHostLanguage()) return;
    if (std::getenv(kInheritedVariable)) return;
    const auto executable = platform::Bundle::main().executablePath();
    if (!executable) return;
    ::setenv(kInheritedVariable, "1", 1);
    Exec exec;
    {
        std::lock_guard lock(g_execMutex);
        exec = g_exec;
    }
    exec(*executable, ownArguments());
}
