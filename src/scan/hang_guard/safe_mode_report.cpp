/*
 * Writes the plain-text report about folders that could not be read, together with facts about the
 * system. gatherSystemInputs collects those facts and leaves frozenIdentifiers to its caller;
 * diagnosticReport then only formats what it is given. The readers for mounts, processes and
 * environment take their source as an argument, and an empty one means the live system. A source
 * that cannot be read shortens the report or yields "Unknown" and does not stop it.
 */
#include "scan/hang_guard/safe_mode_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "foundation/permission_state.h"
#include "foundation/string_helpers.h"
#include "platform/bundle.h"
#include "scan/hang_guard/safe_mode_menu_controller.h"

extern char** environ;

namespace {

// Decides whether a list element can stand without quotes: walk:open:/mnt/nas can, a path with a
// blank cannot. An empty string needs quotes, or it would not be visible in the list.
bool isPlainElement(const std::string& s) {
    if (s.empty()) return false;
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127.
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '_' || c == '$' || c == '+' || c == '/' || c == ':' || c == '.' || c == '-'))
            return false;
    }
    return true;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            // The backslash is escaped too, so that a real one cannot be confused with the escapes
            // added here.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

// mountinfo escapes blanks and backslashes as octal (\040).
std::string unescapeOctal(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash counts as an escape only with three digits after it; otherwise it is copied
        // as it is.
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(s[i + 2])) && std::isdigit(static_cast<unsigned char>(s[i + 3]))) {
            // For \040 this gives 0 × 64 + 4 × 8 + 0 = 32, a blank.
            out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            // Skips the digits; the loop's own step moves past the last of the four characters.
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The volume's label when /dev/disk/by-label names the device, else the device's own name.
std::string volumeName(const std::string& source) {
    std::error_code ec;
    // The label entries are links to device nodes, so both sides are resolved before they are
    // compared.
    const auto device = std::filesystem::weakly_canonical(source, ec);
    for (std::filesystem::directory_iterator it("/dev/disk/by-label", ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so that one link that cannot be resolved does not end the loop,
        // which stops on ec.
        std::error_code ec2;
        if (std::filesystem::weakly_canonical(it->path(), ec2) == device && !ec2)
            return unescapeOctal(it->path().filename().string());
    }
    std::string name = StringExtension::lastPathComponent(source);
    return name.empty() ? source : name;
}

}  // namespace

// The items a and "b c" come out as an opening parenthesis, the lines a, and "b c" each indented
// by four blanks, and a closing parenthesis. An empty list still gives both parentheses on
// separate lines.
std::string SafeModeReport::arrayDescription(const std::vector<std::string>& items) {
    std::string out = "(";
    for (size_t i = 0; i < items.size(); ++i) {
        out += "\n    ";
        out += isPlainElement(items[i]) ? items[i] : quoted(items[i]);
        if (i + 1 < items.size()) out += ",";
    }
    return out + "\n)";
}

std::string SafeModeReport::diagnosticReport(const HangReportInputs& in) {
    std::vector<std::string> lines;
    lines.push_back("Information about some folders cannot be obtained");
    lines.push_back(arrayDescription(in.frozenIdentifiers));
    lines.push_back(std::string("Full Disk Access: ") + (in.fullDiskAccess ? "Enabled" : "Disabled"));
    std::string locales = "Locales: [";
    for (size_t i = 0; i < in.languages.size(); ++i) {
        if (i) locales += ", ";
        locales += "\"" + in.languages[i] + "\"";
    }
    lines.push_back(locales + "]");
    lines.push_back("File System: " + in.fileSystem);
    // The user line is left out when there is no user, whereas the login items line is present
    // even with an empty list.
    if (in.user) lines.push_back("User: " + *in.user);
    lines.push_back("Running applications: " + arrayDescription(in.runningApplications));
    std::string login = "Login items: ";
    for (size_t i = 0; i < in.loginItems.size(); ++i) {
        if (i) login += ", ";
        login += in.loginItems[i];
    }
    lines.push_back(login);
    std::string report;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) report += '\n';
        report += lines[i];
    }
    return report;
}

std::string SafeModeReport::startupVolumeDescription(const std::string& mountInfoText) {
    std::string text = mountInfoText;
    if (text.empty()) {
        std::ifstream in("/proc/self/mountinfo", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    std::string fsType, source;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string f; fields >> f;) parts.push_back(f);
        // The fifth field is the mount point. Shorter lines are dropped first, which keeps the
        // index in range.
        if (parts.size() < 7 || unescapeOctal(parts[4]) != "/") continue;
        // The number of optional fields before the lone "-" varies, so the separator has to be
        // searched for. In "29 1 8:2 / / rw shared:1 - ext4 /dev/sda2 rw" it is found at index 7,
        // which puts the type at 8 and the source at 9.
        size_t dash = 6;
        while (dash < parts.size() && parts[dash] != "-") ++dash;
        // Both the type and the source must follow the separator, or the line is passed over and
        // an earlier match stays.
        if (dash + 2 >= parts.size()) continue;
        // A later line for "/" is mounted over the earlier ones.
        fsType = parts[dash + 1];
        source = unescapeOctal(parts[dash + 2]);
    }
    if (fsType.empty() || source.empty()) return "Unknown";
    std::string description = volumeName(source) + ", format: " + fsType;
    // Name rules of the common Linux file systems; unknown types leave both out.
    static const std::map<std::string, std::pair<bool, bool>> kCase = {
        {"ext2", {true, true}},  {"ext3", {true, true}},   {"ext4", {true, true}},    {"xfs", {true, true}},
        {"btrfs", {true, true}}, {"f2fs", {true, true}},   {"zfs", {true, true}},     {"tmpfs", {true, true}},
        {"overlay", {true, true}}, {"vfat", {false, true}}, {"exfat", {false, true}}, {"ntfs", {false, true}},
        {"ntfs3", {false, true}}, {"msdos", {false, false}},
    };
    auto it = kCase.find(fsType);
    // The pair holds case sensitivity first and case preservation second: vfat ignores case when
    // comparing names but keeps it as written.
    if (it != kCase.end()) {
        description += std::string(", caseSensitive: ") + (it->second.first ? "true" : "false");
        description += std::string(", casePreserved: ") + (it->second.second ? "true" : "false");
    }
    return description;
}

namespace {

// The kernel's own threads carry this flag in the ninth field of their stat line.
constexpr unsigned long kKernelThreadFlag = 0x00200000;

// Answers true as well when the stat line is missing or cannot be parsed, so the caller leaves out
// a process that ended while the folder was being listed.
bool isKernelThread(const std::filesystem::path& process) {
    std::ifstream in(process / "stat");
    std::string line;
    if (!std::getline(in, line)) return true;
    // The name, the second field, is in parentheses and may hold blanks and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return true;
    std::istringstream fields(line.substr(close + 1));
    std::string state, parent, group, session, terminal, terminalGroup;
    unsigned long flags = 0;
    // Six fields are read only to get past them; the flags are the seventh after the name.
    if (!(fields >> state >> parent >> group >> session >> terminal >> terminalGroup >> flags)) return true;
    return (flags & kKernelThreadFlag) != 0;
}

}  // namespace

std::vector<std::string> SafeModeReport::runningApplicationNames(const std::string& procRoot) {
    // The set merges processes that share a name and returns the names sorted.
    std::set<std::string> names;
    const uid_t me = ::getuid();
    std::error_code ec;
    const std::string root = procRoot.empty() ? std::string("/proc") : procRoot;
    for (std::filesystem::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        // Process folders have names made of digits only; everything else in /proc is skipped.
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat st{};
        // Keeps only processes owned by the user running this one. A failed stat usually means
        // that the process has just ended.
        if (::stat(it->path().c_str(), &st) != 0 || st.st_uid != me) continue;
        if (isKernelThread(it->path())) continue;
        std::ifstream comm(it->path() / "comm");
        std::string name;
        // The kernel keeps at most 15 characters in comm, so longer program names appear cut off.
        if (std::getline(comm, name) && !name.empty()) names.insert(name);
    }
    return {names.begin(), names.end()};
}

std::vector<std::string> SafeModeReport::userLocales(const std::vector<std::string>& preferredLanguages,
                                                     const std::vector<std::string>& environment) {
    std::vector<std::string> variables = environment;
    if (variables.empty()) {
        for (char** entry = environ; entry && *entry; ++entry) variables.emplace_back(*entry);
    }
    std::vector<std::string> locales = preferredLanguages;
    auto take = [&](const std::string& variable) {
        // Compares the whole "NAME=value" text, so two variables with the same value are both
        // kept.
        if (std::find(locales.begin(), locales.end(), variable) == locales.end()) locales.push_back(variable);
    };
    // LANG and LC_ALL first, as they decide the others; then the categories by name.
    std::vector<std::string> categories;
    for (const std::string& variable : variables) {
        const std::size_t equals = variable.find('=');
        // Entries without "=" and variables set to nothing, such as "LC_ALL=", say nothing about
        // the locale and are dropped.
        if (equals == std::string::npos || equals + 1 == variable.size()) continue;
        const std::string name = variable.substr(0, equals);
        if (name == "LANG" || name == "LC_ALL") {
            take(variable);
        } else if (name.rfind("LC_", 0) == 0) {
            categories.push_back(variable);
        }
    }
    // At this point only LANG and LC_ALL follow the preferred languages, so the sort puts LANG
    // before LC_ALL whatever the order in the environment. Starting at the offset keeps the
    // preferred languages in the user's order, and the categories must be added after this step or
    // they would be mixed in.
    std::sort(locales.begin() + static_cast<std::ptrdiff_t>(preferredLanguages.size()), locales.end());
    std::sort(categories.begin(), categories.end());
    for (const std::string& variable : categories) take(variable);
    return locales;
}

// The result can go to diagnosticReport once the caller has filled in frozenIdentifiers; until
// then the report shows an empty list of folders.
HangReportInputs SafeModeReport::gatherSystemInputs() {
    HangReportInputs in;
    in.fullDiskAccess = SecurityAndPrivacyAccessManagerObjc::isFullDiskAccessGranted();
    in.languages = userLocales(platform::Bundle::preferredLanguages());
    in.fileSystem = startupVolumeDescription();
    in.user = VXUserDescription::userDescription();
    in.runningApplications = runningApplicationNames();
    in.loginItems = VXLoginItemsLoader::loginItemsNames();
    return in;
}
