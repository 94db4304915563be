#include "removal/system_scripts/bsd_process.h"

#include <dirent.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The kernel keeps 16 bytes, the last a NUL.
constexpr std::size_t kCommandNameLimit = 15;

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Number>
std::optional<Number> decimal(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The real uid: the first number of the "Uid:" line.
std::optional<uid_t> realUid(const std::string& status) {
    std::size_t at = status.rfind("\nUid:");
    if (at == std::string::npos) return std::nullopt;
    at += 5;
    while (at < status.size() && (status[at] == '\t' || status[at] == ' ')) ++at;
    std::size_t end = at;
    while (end < status.size() && status[end] >= '0' && status[end] <= '9') ++end;
    return decimal<uid_t>(std::string_view(status).substr(at, end - at));
}

std::string processName(const std::string& folder, std::string comm) {
    if (!comm.empty() && comm.back() == '\n') comm.pop_back();
    if (comm.size() < kCommandNameLimit) return comm;
    const std::string cmdline = readWholeFile(folder + "/cmdline").value_or("");
    const std::string program = cmdline.substr(0, cmdline.find('\0'));
    const std::string base = program.substr(program.rfind('/') == std::string::npos ? 0 : program.rfind('/') + 1);
    return base.size() > comm.size() && base.compare(0, comm.size(), comm) == 0 ? base : comm;
}

}  // namespace

std::optional<std::vector<KernelProcess>> BSDProcess::listKernelProcesses(const std::string& procRoot) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(procRoot.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<KernelProcess> processes;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::optional<pid_t> pid = decimal<pid_t>(entry->d_name);
        if (!pid || *pid <= 0) continue;
        const std::string folder = procRoot + "/" + entry->d_name;
        const std::optional<std::string> status = readWholeFile(folder + "/status");
        const std::optional<std::string> comm = readWholeFile(folder + "/comm");
        const std::optional<uid_t> uid = status ? realUid("\n" + *status) : std::nullopt;
        if (!uid || !comm) continue;  // gone meanwhile
        processes.push_back({*pid, *uid, processName(folder, *comm)});
    }
    return processes;
}
