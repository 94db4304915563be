// The relaunch helper: "relaunch PID" waits until PID has ended, then becomes the application of
// its own bundle.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/relaunch/relaunch_helper.h"

int main(int argc, char** argv) {
    const std::optional<pid_t> pid = argc == 2 ? relaunch_helper::parseProcessIdentifier(argv[1]) : std::nullopt;
    if (!pid) {
        std::fprintf(stderr, "usage: relaunch PID\n");
        return 2;
    }
    std::error_code error;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
    const std::optional<std::string> program = relaunch_helper::programBeside(self);
    if (!program) {
        std::fprintf(stderr, "relaunch: not inside an application bundle\n");
        return 1;
    }
    if (!relaunch_helper::waitUntilEnded(*pid)) return 1;
    // The new instance outlives whoever started the helper.
    ::setsid();
    char* const arguments[] = {const_cast<char*>(program->c_str()), nullptr};
    ::execv(program->c_str(), arguments);
    std::perror("relaunch");
    return 1;
}
