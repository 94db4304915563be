#include "app/relaunch/relaunch_helper.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace relaunch_helper {

std::optional<pid_t> parseProcessIdentifier(const std::string& text) {
    if (text.empty() || text.size() > 10 || text.front() == '0') return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    long long value = 0;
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

bool waitUntilEnded(pid_t pid) {
    // A pidfd names this very process, so an identifier reused after it ended is never waited on.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return errno == ESRCH;
    pollfd entry{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, -1);
    } while (ready < 0 && errno == EINTR);
    ::close(fd);
    return ready > 0;
}

}  // namespace relaunch_helper
