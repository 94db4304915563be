#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A folder under the system temporary directory, removed with everything in it
// when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "ordwell-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file below the folder (parents created) and answers its path.
    std::filesystem::path write(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path path_;
};

// A tmpfs mounted on a temporary folder while the object lives: another file system, or a tiny
// or read-only one. Mounting needs the right to; mounted() says whether it worked and why() why not.
class MountedTmpfs {
public:
    explicit MountedTmpfs(const char* options = "size=8m,mode=0755", unsigned long flags = 0);
    ~MountedTmpfs();
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::string str() const { return dir_.str(); }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_{"ordwell-mount"};
    bool mounted_ = false;
    std::string why_;
};

// Points HOME and the XDG_* folders at a fresh temporary folder for the object's
// lifetime, so a test never reads or writes the developer's own files.
// The previous values come back on destruction.
class ScopedHome {
public:
    ScopedHome();
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const std::filesystem::path& home() const { return dir_.path(); }
    std::filesystem::path configHome() const { return dir_.path() / ".config"; }
    std::filesystem::path dataHome() const { return dir_.path() / ".local/share"; }
    std::filesystem::path cacheHome() const { return dir_.path() / ".cache"; }

private:
    TempDir dir_;
    struct Saved;
    Saved* saved_;
};

// Sets (or, given nullptr, unsets) one environment variable for the object's lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    bool hadValue_ = false;
    std::string old_;
};

// Runs one test of a test executable in a child process, with one more environment entry
// ("NAME=value"); answers the child's exit status, or -1 when it could not run or did not exit.
int runTestInChildProcess(const std::string& executable, const std::string& testName,
                          const std::string& extraEnvironment);

// Called by the test mains before any test: the whole process gets a temporary home.
void isolateProcessHome();

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace testsupport
