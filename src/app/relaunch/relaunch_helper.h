#pragma once

// The relaunch helper's work: wait until the running program has let go (its instance name on
// the session bus released, or its process ended), then start the application of the helper's
// own bundle. The program started is always <bundle>/Contents/MacOS/Ordwell, found from
// where the helper lies, never from its arguments.

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace relaunch_helper {

// A positive decimal process identifier, nothing else.
std::optional<pid_t> parseProcessIdentifier(const std::string& text);
// ".../X.app/Contents/MacOS/Ordwell" for a helper at ".../X.app/Contents/Resources/relaunch";
// none when the helper lies anywhere else.
std::optional<std::string> programBeside(const std::string& helperPath);
// Whether the process has ended for a relaunch: gone, or its main thread has ended. A process
// that ended with threads the kernel still holds (a call into a file system that does not
// answer) stays a zombie with them; it runs nothing any more.
bool hasEnded(pid_t pid);

// How long the helper waits for the ending program at most: a relaunch not carried out by then
// is given up, never left to fire at a later end of the program.
inline constexpr int kWaitLimitSeconds = 30;

// Blocks until the ending program has let go: when `instanceNameOwned` is given and answers true
// at the start, until it answers false (the running instance released its name), else until the
// process has ended (hasEnded). True then; false when the limit passed first.
bool waitUntilReleased(pid_t pid, const std::function<bool()>& instanceNameOwned, double limitSeconds);

}  // namespace relaunch_helper
