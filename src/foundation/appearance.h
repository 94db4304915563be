#pragma once

// Light or dark: the look under which colours resolve, and the thread's current one.
//
// - What is in effect for the whole program comes from platform::AppearanceService (the user's
//   forced mode, else the desktop's choice, else the palette); nothing else decides light or dark.
// - Each thread has a current appearance, none by default. A colour with a dark variant resolves
//   under the thread's current appearance when one is set, else under the program's.
// - Code that must resolve colours under the program's appearance (layer colours taken once,
//   drawing outside a paint) switches it in with ScopedAppAppearance, which restores the
//   previous current appearance (also "none") when it goes.

#include <cstdint>
#include <optional>

enum class Appearance : std::uint8_t { light, dark };

// The program's effective appearance. On the thread of the Qt application this asks the shared
// service (making it on first use); elsewhere it reads the service's last answer (light until
// the service exists).
Appearance appEffectiveAppearance();

// The calling thread's current appearance (none until someone sets one).
std::optional<Appearance> currentAppearance();
void setCurrentAppearance(std::optional<Appearance> appearance);

// The appearance colours resolve under on this thread: the current one, else the program's.
Appearance resolvingAppearance();

// Makes an appearance current for its lifetime and then restores the one before it.
class ScopedCurrentAppearance {
public:
    explicit ScopedCurrentAppearance(std::optional<Appearance> appearance);
    ~ScopedCurrentAppearance();
    ScopedCurrentAppearance(const ScopedCurrentAppearance&) = delete;
    ScopedCurrentAppearance& operator=(const ScopedCurrentAppearance&) = delete;

private:
    std::optional<Appearance> previous_;
};

// Makes the program's effective appearance current for its lifetime.
class ScopedAppAppearance : public ScopedCurrentAppearance {
public:
    ScopedAppAppearance() : ScopedCurrentAppearance(appEffectiveAppearance()) {}
};
