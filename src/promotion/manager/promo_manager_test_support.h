#pragma once

// Tests only: a main bundle of given Info.plist values, and a launcher that records what it
// would start.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/workspace_helpers.h"
#include "platform/main_bundle_test_support.h"
#include "promotion/manager/promo_manager.h"
#include "testsupport/temp_home.h"
#include "web/downloader/html_downloader_server_data.h"
#include "web/downloader/html_downloader_user_defaults.h"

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

// A tools page of that major version, 500 by 400, as a download of an earlier run leaves it: its
// files in `folder` and their place in the standard user defaults.
inline void keepDownloadedToolsPage(const testsupport::TempDir& folder, int majorVersion) {
    const std::string name = "Ambry_v" + std::to_string(majorVersion);
    folder.write(name + "/ambry.html", "<html><body><h1>Tools " + std::to_string(majorVersion) + "</h1></body></html>");
    const std::string manifest = "<?xml version=\"1.0\"?><manifest><ambry><version>" + std::to_string(majorVersion) +
                                 "</version><majorVersion>" + std::to_string(majorVersion) +
                                 "</majorVersion><width>500</width><height>400</height>"
                                 "<url>https://x.invalid/ambry.zip</url></ambry></manifest>";
    const auto data = PromoManager::makeAmbryDownloaderData();
    HTMLDownloaderUserDefaults(data).saveNewHTMLFolder((folder.path() / name).string(),
                                                       HTMLDownloaderServerData(data, {manifest.begin(), manifest.end()}));
}

}  // namespace promo_testing
