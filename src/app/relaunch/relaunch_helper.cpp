/*
 * Tells whether a program has let go, by its name or by its process, and finds the program to
 * start in its place. waitUntilReleased polls, and turns to hasEnded when there is no owned name
 * to watch. No state is kept between calls.
 */
#include "app/relaunch/relaunch_helper.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace relaunch_helper {

std::optional<pid_t> parseProcessIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 10 || text.front() == '0') return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    long long value = 0;
    // Ten digits cannot overflow long long, so a range check afterwards is enough: 9999999999 gets
    // this far and is refused for exceeding 2147483647.
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value <= 0 || value > 0x7fffffff) return std::nullopt;
    return static_cast<pid_t>(value);
}

std::optional<std::string> programBeside(const std::string& helperPath) {
    const std::string tail = "/Contents/Resources/relaunch";
    if (helperPath.size() <= tail.size() || helperPath.compare(helperPath.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    return helperPath.substr(0, helperPath.size() - tail.size()) + "/Contents/MacOS/Ordwell";
}

bool hasEnded(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return errno == ESRCH;
    pollfd entry{fd, POLLIN, 0};
    const bool exited = ::poll(&entry, 1, 0) > 0;
    ::close(fd);
    if (exited) return true;
    // The state follows the name, which is in parentheses and may hold anything.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return true;
    // Searching from the end skips parentheses inside the name: in "7 (a) b) Z" the state is Z.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    const char state = line[close + 2];
    return state == 'Z' || state == 'X';
}

bool waitUntilReleased(pid_t pid, const std::function<bool()>& instanceNameOwned, double limitSeconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // Asked once, so the signal waited for stays fixed: a name that is free now leaves the wait to
    // the process, even if the name is taken later.
    const bool byName = instanceNameOwned && instanceNameOwned();
    while (true) {
        if (byName ? !instanceNameOwned() : hasEnded(pid)) return true;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace relaunch_helper
