/*
 * Gives tests surroundings of their own: temporary folders, a home with its XDG folders, single
 * environment variables, a child process and a tmpfs mount. The scoped types change something on
 * construction and undo it on destruction. ScopedHome and isolateProcessHome share pointAt, but
 * only ScopedHome puts the old variables back. The environment belongs to the whole process, so
 * these changes reach all its threads.
 */
#include "testsupport/temp_home.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {
// ScopedHome saves and restores exactly these, so a variable that pointAt changes must be listed
// here too.
const char* const kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                  "XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};

void pointAt(const std::filesystem::path& home) {
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(home / ".local/share");
    std::filesystem::create_directories(home / ".cache");
    std::filesystem::create_directories(home / "run");
    // The XDG rules want the runtime folder open to its owner alone.
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    // Unset, so that programs fall back to the standard system folders instead of the ones set for
    // the user who runs the tests.
    unsetenv("XDG_CONFIG_DIRS");
    unsetenv("XDG_DATA_DIRS");
}
}  // namespace

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only folders behind; make them removable first.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Changing permissions follows links, so links are skipped: otherwise a folder outside
        // this one could be changed. The rights are added before the iterator steps into the
        // folder.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& contents) const {
    auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << contents;
    return p;
}

struct ScopedHome::Saved {
    std::map<std::string, std::optional<std::string>> values;
};

ScopedHome::ScopedHome() : dir_("ordwell-home"), saved_(new Saved) {
    for (const char* name : kVariables) {
        const char* v = getenv(name);
        // Keeps "unset" apart from "set but empty", so the destructor can restore either. Must run
        // before pointAt overwrites the values.
        saved_->values[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    pointAt(dir_.path());
}

// The variables are restored first; dir_ is destroyed after this body.
ScopedHome::~ScopedHome() {
    for (const auto& [name, value] : saved_->values) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    delete saved_;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) {
        hadValue_ = true;
        old_ = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (hadValue_)
        setenv(name_.c_str(), old_.c_str(), 1);
    else
        unsetenv(name_.c_str());
}

// Answers the child's exit code, or -1 when it could not be started or was ended by a signal, so a
// crash differs from a failed test.
int runTestInChildProcess(const std::string& executable, const std::string& testName,
                          const std::string& extraEnvironment) {
    std::string filter = "--gtest_filter=" + testName;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(extraEnvironment);
    std::vector<char*> envp;
    // Taken only when env is complete, since a growing vector may move its strings and leave the
    // pointers dangling.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = executable;
    char* argv[] = {path.data(), filter.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void isolateProcessHome() {
    // Held by pointer and deleted at normal exit, so the folder lasts as long as the tests run.
    static TempDir* dir = new TempDir("ordwell-process-home");
    pointAt(dir->path());
    std::atexit([] { delete dir; });
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

MountedTmpfs::MountedTmpfs(const char* options, unsigned long flags) {
    if (::mount("tmpfs", dir_.str().c_str(), "tmpfs", flags, options) == 0) {
        mounted_ = true;
    } else {
        // A refused mount does not throw; the reason is kept so a test can report it.
        why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    }
}

MountedTmpfs::~MountedTmpfs() {
    // Detached lazily, so files still open do not block it, and before dir_ is destroyed.
    if (mounted_) ::umount2(dir_.str().c_str(), MNT_DETACH);
}

}  // namespace testsupport
