#pragma once

// Tests only: a desktop without a file manager. No D-Bus file manager answers, and xdg-open, asked
// for a folder, ends at once with 3 ("no method available"); the programs asked for are noted.

#include <functional>
#include <string>
#include <vector>

#include "foundation/workspace_helpers.h"

class NoFileManagerLauncher : public WorkspaceLauncher {
public:
    std::vector<std::vector<std::string>> started;
    bool showItems(const std::vector<std::string>&) override { return false; }
    bool showFolders(const std::vector<std::string>&) override { return false; }
    bool spawnDetachedWatchingExit(const std::vector<std::string>& argv, std::function<void(int)> ended) override {
        started.push_back(argv);
        ended(3);
        return true;
    }
};
