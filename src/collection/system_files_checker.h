#pragma once

// The paths the system needs, which the user may not collect: the top-level folders of "/" and
// of every mounted volume, and the standard folders of every user. Built once per run, at the
// first question; volumes mounted and folders made later are not covered until the next start.
//
// On Linux the roots are "/" and the volumes' mount points; each root joined with every name of
// kRootNames. The users are the entries of /home and the current user; each user's folders are
// the standard ones at their Linux places (XDG user folders, the data home's applications and
// Trash, the data home itself for the Library), added only when they exist as folders, or when
// their home does not answer in time (a network home that went away): then each may be one.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/mounted_volumes.h"

// Where the checker looks; current() describes the running machine.
struct SystemPathsSources {
    platform::VolumeSources volumes;
    // Its entries are the users' homes.
    std::string homesFolder = "/home";
    std::string currentHome;
    // The current user's standard folders at their places, which the desktop may have moved.
    std::vector<std::string> currentUserFolders;

    static SystemPathsSources current();
};

class SystemFilesChecker {
public:
    // The top-level names that every root keeps for the system: those a Mac keeps, then the
    // Linux file-system hierarchy's.
    static const std::vector<std::string_view>& rootNames();
    // A user's standard folders below the home, at the places a desktop gives them by default.
    static std::vector<std::string> userFolderPlaces(const std::string& home);

    // The one checker of the run, made at the first call (also under concurrent first calls).
    static const SystemFilesChecker& shared();
    // Whether the path is one of the shared checker's, compared as a whole text: no clean-up, so
    // "/usr/" and "/usr/lib/x" are not system paths.
    static bool isSystemFileAt(const std::string& path) { return shared().contains(path); }

    explicit SystemFilesChecker(const SystemPathsSources& sources);

    bool contains(const std::string& path) const { return systemPathsSet_.count(path) != 0; }
    const std::unordered_set<std::string>& systemPathsSet() const { return systemPathsSet_; }

private:
    std::unordered_set<std::string> systemPathsSet_;
};
