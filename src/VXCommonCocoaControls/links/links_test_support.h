#pragma once

// Tests only: the main bundle and the settings the links read, set for a scope, and a link as
// text.

#include <QUrl>

#include <optional>
#include <string>
#include <utility>

#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace links_test {

inline std::string infoPlist(const std::string& identifier, const std::string& version) {
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    if (!identifier.empty()) plist += "<key>CFBundleIdentifier</key><string>" + identifier + "</string>";
    if (!version.empty()) plist += "<key>CFBundleShortVersionString</key><string>" + version + "</string>";
    return plist + "</dict></plist>\n";
}

// The main bundle is a small one of the test's own while the object lives.
struct ScopedMainBundle {
    testsupport::TempDir dir{"ordwell-links"};
    ScopedMainBundle(const std::string& identifier, const std::string& version) {
        dir.write("Test.app/Contents/Info.plist", infoPlist(identifier, version));
        platform::Bundle::setMainForTesting((dir.path() / "Test.app").string());
    }
    ~ScopedMainBundle() { platform::Bundle::restoreMainForTesting(); }
};

// Sets a text in the standard user defaults until the end of the scope.
struct ScopedSetting {
    std::string key;
    ScopedSetting(std::string k, const char* value) : key(std::move(k)) {
        platform::UserDefaults::standard()->setObject(platform::PlistValue(value), key);
    }
    ~ScopedSetting() { platform::UserDefaults::standard()->removeObjectForKey(key); }
};

inline std::string text(const QUrl& url) { return url.toString(QUrl::FullyEncoded).toStdString(); }
inline std::string text(const std::optional<QUrl>& url) { return url ? text(*url) : "none"; }

}  // namespace links_test
