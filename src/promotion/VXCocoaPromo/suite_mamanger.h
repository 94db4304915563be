#pragma once

// Whether this copy of the application belongs to the maker's suite: decided once per run, on
// first use, from a boolean under kKey in the bundle's Info.plist (then also stored in the
// standard user defaults, so that a later build without it keeps the answer), else the boolean
// stored there, else false. A value of another type counts as none. Safe from any thread.

class SuiteMamanger {
public:
    SuiteMamanger() = delete;

    static constexpr const char* kKey = "VXP_KEY_Suite";

    static bool isCovey();
    // For the rest of the run; nothing is stored.
    static void setIsCovey(bool value);

    // The next isCovey() decides again. Tests only, with no other thread using it.
    static void resetForTesting();
};
