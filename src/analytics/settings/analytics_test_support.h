#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/notification_center.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

// Each test in its own temporary home, with the shared defaults instances made afresh there.
class AnalyticsDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UserDefaults::resetForTesting(); }
    void TearDown() override { platform::UserDefaults::resetForTesting(); }

    static std::shared_ptr<platform::UserDefaults> standard() { return platform::UserDefaults::standard(); }
    // What the file holds, read independently of any defaults instance.
    static platform::PlistValue::Dictionary onDisk(const std::string& path) {
        auto r = platform::PlistValue::readFile(path);
        if (!r.ok() || !r.value->isDictionary()) return {};
        return *r.value->asDictionary();
    }
    // Drops the shared instances so that the next use reads the files again, as a new run would.
    static void restart() {
        ASSERT_TRUE(platform::UserDefaults::synchronizeAll());
        platform::UserDefaults::resetForTesting();
    }

    testsupport::ScopedHome home_;
};

// Counts the posts of one notification on the default centre.
class PostCounter {
public:
    explicit PostCounter(const std::string& name)
        : token_(platform::NotificationCenter::defaultCenter().addObserver(
              name, nullptr, [this](const platform::Notification& n) {
                  if (!n.sender) ++count_;
              })) {}
    int count() const { return count_; }

private:
    std::atomic<int> count_ {0};
    platform::ObserverToken token_;
};
