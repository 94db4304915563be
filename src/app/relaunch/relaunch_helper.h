#pragma once

// The relaunch helper's work: wait until a process has ended, then start the application of the
// helper's own bundle. The program started is always <bundle>/Contents/MacOS/Ordwell, found from
// where the helper lies, never from its arguments.

#include <optional>
#include <string>

#include <sys/types.h>

namespace relaunch_helper {

// A positive decimal process identifier, nothing else.
std::optional<pid_t> parseProcessIdentifier(const std::string& text);
// ".../X.app/Contents/MacOS/Ordwell" for a helper at ".../X.app/Contents/Resources/relaunch";
// none when the helper lies anywhere else.
std::optional<std::string> programBeside(const std::string& helperPath);
// Blocks until the process has ended; at once when it is already gone. False when it cannot be
// watched (then nothing should be started: it may still run).
bool waitUntilEnded(pid_t pid);

}  // namespace relaunch_helper
