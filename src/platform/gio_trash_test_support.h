#pragma once

// Tests: lists and restores a Trash entry with the desktop's own gio, the independent reader a
// file manager would be. gio sees the Trash through gvfs, started in a session bus of its own
// that gets the given data home.

#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::giotest {

struct GioRun {
    int status = -1;
    std::string output;
};

// gio with the arguments, its output and errors together; no shell in between.
inline GioRun runGio(const std::string& dataHome, const std::vector<std::string>& arguments) {
    GioRun run;
    std::vector<std::string> strings = {"dbus-run-session", "--", "gio"};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : strings) argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = {"XDG_DATA_HOME=" + dataHome};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::string_view(*entry).substr(0, 14) != "XDG_DATA_HOME=") environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (auto& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// Why gio cannot list a Trash here (gvfs is missing, most likely); empty when it can.
inline std::string whyGioCannotListTheTrash(const std::string& dataHome) {
    const GioRun list = runGio(dataHome, {"trash", "--list"});
    return list.status == 0 ? std::string() : "gio cannot list the Trash here (is gvfs installed?): " + list.output;
}

struct GioRestore {
    bool available = false;  // gio could list the Trash (gvfs is installed)
    bool listed = false;     // an entry named the original path
    bool restored = false;   // gio said it restored it
    std::string output;
};

// Finds the home Trash entry whose original path is `originalPath` and restores it.
inline GioRestore restoreWithGio(const std::string& dataHome, const std::string& originalPath) {
    GioRestore result;
    const GioRun list = runGio(dataHome, {"trash", "--list"});
    result.output = list.output;
    if (list.status != 0) return result;
    result.available = true;
    // Each line: the entry's URI, a tab, the original path.
    std::size_t start = 0;
    while (start < list.output.size()) {
        std::size_t end = list.output.find('\n', start);
        if (end == std::string::npos) end = list.output.size();
        const std::string line = list.output.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.substr(tab + 1) != originalPath) continue;
        result.listed = true;
        const GioRun restore = runGio(dataHome, {"trash", "--restore", line.substr(0, tab)});
        result.output += restore.output;
        result.restored = restore.status == 0;
        break;
    }
    return result;
}

}  // namespace platform::giotest
