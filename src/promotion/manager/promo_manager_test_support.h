#pragma once

// Tests only: a main bundle of given Info.plist values, and a launcher that records what it
// would start.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/workspace_helpers.h"
#include "platform/main_bundle_test_support.h"

namespace promo_testing {

// The main bundle while the object lives.
using MainBundle = platform_testing::ScopedMainBundle;

// Records what would be started; programs named in `missing` cannot be started. It is the
// workspace's launcher while `installed` lives.
class RecordingLauncher : public WorkspaceLauncher {
public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> missing;
    bool spawnDetached(const std::vector<std::string>& argv) override {
        if (std::find(missing.begin(), missing.end(), argv.at(0)) != missing.end()) return false;
        started.push_back(argv);
        return true;
    }
};

struct InstalledLauncher {
    std::shared_ptr<RecordingLauncher> recording = std::make_shared<RecordingLauncher>();
    InstalledLauncher() { VXWorkspace::setLauncherForTesting(recording); }
    ~InstalledLauncher() { VXWorkspace::setLauncherForTesting(nullptr); }
};

}  // namespace promo_testing
