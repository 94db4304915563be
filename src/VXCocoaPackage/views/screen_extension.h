#pragma once

// The screen for new windows, high-density screens, and the processor architecture the program
// was built for.

#include <cstdint>
#include <string>

class QScreen;

// The screen of the window that has the focus; else the first screen; none without screens.
QScreen* vxActiveScreen();
// True without a screen; else whether the screen's device pixel ratio is above 1.
bool isRetinaDisplay(const QScreen* screen);

// The toolkit's executable-architecture codes and their names; any other code is "unknown".
namespace architecture_code {
inline constexpr std::int64_t i386 = 7;
inline constexpr std::int64_t ppc = 18;
inline constexpr std::int64_t x86_64 = 0x1000007;
inline constexpr std::int64_t arm64 = 0x100000C;
inline constexpr std::int64_t ppc64 = 0x1000012;
}  // namespace architecture_code

std::string architectureDescription(std::int64_t code);
// The code of this build (from the compiler's target), 0 for an architecture without one.
std::int64_t executableArchitecture();
// "x86_64", "arm64", ... for this build: what it was compiled for, not the machine it runs on.
std::string executableArchitectureDescription();
