#pragma once

// Tests only: a desktop that records what pages ask of it, and a main bundle with an identifier,
// a version and a build.

#include <QString>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"
#include "web/page/page_workspace.h"

class RecordingPageWorkspace : public PageWorkspace {
public:
    std::vector<QString> opened;
    std::vector<QString> copied;
    std::vector<std::string> started;
    std::set<std::string> installed;

    void copyText(const QString& text) override { copied.push_back(text); }
    // Records the request and reports success whether or not the identifier is in installed, so
    // tests see each attempt.
    bool openApp(const std::string& bundleId) override {
        started.push_back(bundleId);
        return true;
    }
    bool isAppInstalled(const std::string& bundleId) override { return installed.count(bundleId) > 0; }

protected:
    bool openCheckedURL(const QString& url) override {
        opened.push_back(url);
        return true;
    }
};

// Installs the recording desktop and a main bundle for the test's lifetime.
class PageTestEnvironment {
public:
    explicit PageTestEnvironment(const std::string& bundleId = "com.velmora.ordwell", const std::string& version = "5.2",
                                 const std::string& build = "1042")
        : workspace(std::make_shared<RecordingPageWorkspace>()) {
        // The arguments go into the XML unescaped, so they must not contain characters such as &
        // or <. The bundle has to be on disk before it becomes the main one.
        dir.write("Test.app/Contents/Info.plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>CFBundleIdentifier</key><string>" + bundleId + "</string>"
                  "<key>CFBundleShortVersionString</key><string>" + version + "</string>"
                  "<key>CFBundleVersion</key><string>" + build + "</string></dict></plist>\n");
        dir.write("Test.app/Contents/Resources/bundled.html", "<p>bundled</p>");
        platform::Bundle::setMainForTesting((dir.path() / "Test.app").string());
        platform::UserDefaults::resetForTesting();
        PageWorkspace::setShared(workspace);
    }
    // Runs before the members are destroyed, so the main bundle no longer points into dir when dir
    // goes.
    ~PageTestEnvironment() {
        PageWorkspace::setShared(nullptr);
        platform::Bundle::restoreMainForTesting();
        platform::UserDefaults::resetForTesting();
    }

    testsupport::ScopedHome home;
    testsupport::TempDir dir {"ordwell-page"};
    std::shared_ptr<RecordingPageWorkspace> workspace;
};
