#pragma once

// The emulated macOS "ProductVersion". Linux has no such version, so the process answers a fixed
// one (default "15.0") that tests set to reach both sides of every version branch.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SystemVersion {
public:
    static constexpr const char* kDefault = "15.0";

    // The current "ProductVersion"; nullopt only when a test made it absent (as when the
    // system version file cannot be read).
    static std::optional<std::string> productVersion();
    // Sets the version for the whole process (thread-safe); nullopt makes it absent.
    static void set(std::optional<std::string> version);
    // Back to kDefault.
    static void reset();

    // The numeric components of productVersion(); 0 when absent or missing ("15.0" has patch 0).
    // (Not named major()/minor(): those are macros of <sys/sysmacros.h>.)
    static int majorVersion();
    static int minorVersion();
    static int patchVersion();

    // Whether the system is at least major.minor.patch; false when the version is absent.
    static bool isAtLeast(int major, int minor = 0, int patch = 0);

    // Compares two version texts as numbered texts: runs of digits compare by their numeric value
    // ("10.10" > "10.9"), other characters by byte, and a text that is a prefix of the other is
    // earlier ("13.4" < "13.4.1"). Answers <0, 0 or >0.
    static int compare(std::string_view a, std::string_view b);
};

}  // namespace platform
