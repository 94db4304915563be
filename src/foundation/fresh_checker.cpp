/*
 * Keeps one integer per key in the user defaults; marking overwrites it, so the last mark, not the
 * highest, decides what is fresh.
 */
#include "foundation/fresh_checker.h"

#include "foundation/plist_storage.h"

FreshChecker::FreshChecker(std::shared_ptr<platform::UserDefaults> storage, std::string key)
    : storage_(storage ? std::move(storage) : platform::UserDefaults::standard()), key_(std::move(key)) {}

bool FreshChecker::isVersionFresh(std::int64_t version) const {
    std::optional<platform::PlistValue> stored = storage_->objectForKey(key_);
    if (!stored) return true;
    std::optional<std::int64_t> seen = exactPlistCast<std::int64_t>(*stored);
    // A stored value with no exact integer reading, such as the text "7", counts as never marked.
    return !seen || *seen < version;
}

bool FreshChecker::markVersionAsNotFresh(std::int64_t version) {
    storage_->setInteger(version, key_);
    return storage_->synchronize();
}
