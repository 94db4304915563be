#pragma once

// Remembers the content version last marked as seen and answers whether a version is newer.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/user_defaults.h"

class FreshChecker {
public:
    // No storage: the standard user defaults.
    FreshChecker(std::shared_ptr<platform::UserDefaults> storage, std::string key);
    virtual ~FreshChecker() = default;

    // True when no integer is stored under the key or the stored one is lower. Never writes.
    virtual bool isVersionFresh(std::int64_t version) const;
    // Stores version (also over a higher one) and synchronizes; false when the synchronize failed.
    virtual bool markVersionAsNotFresh(std::int64_t version);

    const std::string& key() const { return key_; }

private:
    std::shared_ptr<platform::UserDefaults> storage_;
    std::string key_;
};
