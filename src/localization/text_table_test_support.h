#pragma once

#include <gtest/gtest.h>

#include <functional>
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
        addResource(language + ".lproj/" + table + ".strings", contents);
    }
    // Any file below Contents/Resources, such as a package bundle's tables.
    void addResource(const std::string& relativePath, const std::string& contents) {
        dir_.write("Ordwell.app/Contents/Resources/" + relativePath, contents);
    }
    void install() { platform::Bundle::setMainForTesting((dir_.path() / "Ordwell.app").string()); }

private:
    testsupport::TempDir dir_;
};

// A test bundle that is the main bundle for the whole test program: for code that finds its bundle once.
class TestBundleEnvironment : public testing::Environment {
public:
    explicit TestBundleEnvironment(std::function<void(TestBundle&)> fill) : fill_(std::move(fill)) {}
    void SetUp() override {
        bundle_.emplace();
        fill_(*bundle_);
        bundle_->install();
    }
    void TearDown() override { bundle_.reset(); }

private:
    std::function<void(TestBundle&)> fill_;
    std::optional<TestBundle> bundle_;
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
