#pragma once

// Tests only: runs a piece of a test as another local user. CI runs as root, which reads every
// folder and owns every Trash; what an ordinary user meets is tried in a child that gave up root.

#include <functional>
#include <string>
#include <utility>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;

// Runs `body` in a child with the user and group ids `uid` and `gid` and no supplementary groups,
// and answers what it returned, or "<child failed>" (also when the ids could not be taken).
inline std::string asUser(uid_t uid, gid_t gid, const std::function<std::string()>& body) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "<child failed>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(3);
        const std::string text = body();
        const ssize_t written = ::write(pipeFds[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return text;
}

// A child with another user's ids that runs `body` each time call() asks it to, for the moment a
// test chooses; call() works from the test's own children too. The child ends with the object.
class UserOnCall {
public:
    UserOnCall(uid_t uid, gid_t gid, std::function<std::string()> body) {
        if (::pipe(ask_) != 0 || ::pipe(answer_) != 0) return;
        pid_ = ::fork();
        if (pid_ != 0) {
            ::close(std::exchange(ask_[0], -1));
            ::close(std::exchange(answer_[1], -1));
            return;
        }
        ::close(ask_[1]);
        ::close(answer_[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(3);
        for (char byte; ::read(ask_[0], &byte, 1) == 1;) {
            const std::string text = body() + '\0';
            if (::write(answer_[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(4);
        }
        ::_exit(0);
    }
    ~UserOnCall() {
        for (int fd : {ask_[0], ask_[1], answer_[0], answer_[1]})
            if (fd >= 0) ::close(fd);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    UserOnCall(const UserOnCall&) = delete;
    UserOnCall& operator=(const UserOnCall&) = delete;

    // What the body returned this time, or "<child failed>".
    std::string call() const {
        if (pid_ <= 0 || ::write(ask_[1], "x", 1) != 1) return "<child failed>";
        std::string text;
        for (char c; ::read(answer_[0], &c, 1) == 1;) {
            if (c == '\0') return text;
            text += c;
        }
        return "<child failed>";
    }

private:
    int ask_[2] = {-1, -1};
    int answer_[2] = {-1, -1};
    pid_t pid_ = -1;
};

}  // namespace testsupport
