#pragma once

// A fresh home for each settings test, with real property-list files under its XDG_CONFIG_HOME,
// and a way to make the defaults' writes fail (also for root).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/observable_storage.h"
#include "platform/plist_value.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { platform::UserDefaults::resetForTesting(); }
    ~SettingsTest() override {
        unblockWrites();
        platform::UserDefaults::resetForTesting();
    }

    static std::shared_ptr<platform::UserDefaults> standard() { return platform::UserDefaults::standard(); }

    // What the domain's file holds under key (none when the file or the key is missing).
    static std::optional<platform::PlistValue> onDisk(const platform::UserDefaults& defaults, const std::string& key) {
        platform::PlistReadResult read = platform::PlistValue::readFile(defaults.filePath());
        if (!read.ok()) return std::nullopt;
        const platform::PlistValue* value = read.value->find(key);
        return value ? std::optional<platform::PlistValue>(*value) : std::nullopt;
    }

    // Puts a plain file where the defaults' folder belongs, so that every synchronize that has
    // something to write fails until unblockWrites().
    void blockWrites(const platform::UserDefaults& defaults) {
        blockedFolder_ = std::filesystem::path(defaults.filePath()).parent_path();
        std::error_code ignored;
        if (std::filesystem::exists(blockedFolder_)) {
            std::filesystem::rename(blockedFolder_, savedFolder(), ignored);
        }
        std::FILE* file = std::fopen(blockedFolder_.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }

    void unblockWrites() {
        if (blockedFolder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove(blockedFolder_, ignored);
        if (std::filesystem::exists(savedFolder())) std::filesystem::rename(savedFolder(), blockedFolder_, ignored);
        blockedFolder_.clear();
    }

    testsupport::ScopedHome home_;

private:
    std::filesystem::path savedFolder() const { return blockedFolder_.string() + ".saved"; }
    std::filesystem::path blockedFolder_;
};

// Records what a storage tells its delegates, with the value the storage answered at that moment.
class RecordingStorageDelegate : public PlistStorageDelegate {
public:
    struct Event {
        std::string kind;  // "change" or "sync"
        std::optional<std::string> key;
        std::optional<platform::PlistValue> seen;
        bool operator==(const Event&) const = default;
    };

    void plistStorageDidChangeValueForKey(PlistStorage& storage, const std::optional<std::string>& key) override {
        events.push_back({"change", key, key ? storage.value(*key) : std::nullopt});
    }
    void plistStorageDidSynchronizeValueForKey(PlistStorage& storage, const std::optional<std::string>& key) override {
        events.push_back({"sync", key, key ? storage.value(*key) : std::nullopt});
    }

    std::vector<Event> events;
};

inline void PrintTo(const RecordingStorageDelegate::Event& e, std::ostream* os) {
    *os << e.kind << "(" << e.key.value_or("<any>") << ")";
    if (!e.seen) return;
    const platform::PlistValue& v = *e.seen;
    if (auto b = v.asBool()) *os << "=" << (*b ? "true" : "false");
    else if (auto i = v.asInteger()) *os << "=" << *i;
    else if (auto d = v.asReal()) *os << "=" << *d;
    else if (auto t = v.asString()) *os << "=\"" << *t << "\"";
    else *os << "=<value>";
}
