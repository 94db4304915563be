#pragma once

#include <optional>
#include <string>

#include "platform/bundle.h"
#include "platform/system_version.h"
#include "testsupport/temp_home.h"

namespace localization::test_support {

// A bundle of our own with translated strings tables, made the main bundle while it lives.
class TestBundle {
public:
    TestBundle() = default;
    ~TestBundle() { platform::Bundle::restoreMainForTesting(); }
    TestBundle(const TestBundle&) = delete;
    TestBundle& operator=(const TestBundle&) = delete;

    void addTable(const std::string& table, const std::string& contents, const std::string& language = "en") {
        dir_.write("Ordwell.app/Contents/Resources/" + language + ".lproj/" + table + ".strings", contents);
    }
    void install() { platform::Bundle::setMainForTesting((dir_.path() / "Ordwell.app").string()); }

private:
    testsupport::TempDir dir_;
};

// The emulated system version for one scope.
class ScopedSystemVersion {
public:
    explicit ScopedSystemVersion(std::optional<std::string> version) { platform::SystemVersion::set(std::move(version)); }
    ~ScopedSystemVersion() { platform::SystemVersion::reset(); }
    ScopedSystemVersion(const ScopedSystemVersion&) = delete;
    ScopedSystemVersion& operator=(const ScopedSystemVersion&) = delete;
};

}  // namespace localization::test_support
