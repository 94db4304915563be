#pragma once

// A folder of throw-away bundles and a system whose writability and program starts a test sets.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VXCommonCocoaControls/bundle_rename/app_bundle_name_normalizer.h"

namespace bundle_rename_test {

// Process id and counter keep roots apart: process 4242 gets "bundle-rename-4242-0", then
// "bundle-rename-4242-1". Copying is disabled because the first copy destroyed would delete the
// folder under the other.
class BundleFolder {
public:
    BundleFolder() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("bundle-rename-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    ~BundleFolder() { std::filesystem::remove_all(root_); }
    BundleFolder(const BundleFolder&) = delete;
    BundleFolder& operator=(const BundleFolder&) = delete;

    std::string root() const { return root_.string(); }
    std::string path(const std::string& name) const { return (root_ / name).string(); }

    // A bundle with the program Contents/MacOS/Sample and, when given, its display name.
    std::string makeBundle(const std::string& name, const std::optional<std::string>& displayName) {
        const std::filesystem::path contents = root_ / name / "Contents";
        std::filesystem::create_directories(contents / "MacOS");
        std::ofstream(contents / "MacOS" / "Sample") << "#!/bin/sh\n";
        std::ofstream info(contents / "Info.plist");
        info << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
             << "<key>CFBundleExecutable</key><string>Sample</string>";
        // Without a display name the key is left out entirely, which differs from an empty string.
        if (displayName) info << "<key>CFBundleDisplayName</key><string>" << *displayName << "</string>";
        info << "</dict></plist>\n";
        return path(name);
    }

private:
    std::filesystem::path root_;
};

struct FakeSystem {
    std::map<std::string, bool> writable;  // a path not listed is writable
    bool startSucceeds = true;
    std::vector<std::string> arguments{"/program"};
    std::vector<std::pair<std::string, std::vector<std::string>>> started;

    // The callables capture this, so the FakeSystem must outlive whatever holds them. Field
    // changes made afterwards still take effect. A start is logged even when startSucceeds is
    // false.
    AppBundleNameNormalizer::System system() {
        return {[this](const std::string& path) {
                    auto found = writable.find(path);
                    return found == writable.end() || found->second;
                },
                [this](const std::string& program, const std::vector<std::string>& args) {
                    started.emplace_back(program, args);
                    return startSucceeds;
                },
                [this] { return arguments; }};
    }
};

}  // namespace bundle_rename_test
