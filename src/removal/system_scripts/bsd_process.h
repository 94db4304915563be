#pragma once

// A snapshot of the system's processes, read from /proc (the root is injectable for tests).
//
// - Each record is the process's pid, its real uid (the "Uid:" line of its status) and its name.
// - The name is the kernel's command name; the kernel cuts that to 15 bytes, so a cut name is
//   completed from the program named by the first argument when that one begins with it.
// - A process that ends while the snapshot is taken is left out; a root that cannot be listed
//   gives none, never an empty list.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct KernelProcess {
    pid_t pid = 0;
    uid_t uid = 0;
    std::string name;
};

class BSDProcess {
public:
    static std::optional<std::vector<KernelProcess>> listKernelProcesses(const std::string& procRoot = "/proc");
};
