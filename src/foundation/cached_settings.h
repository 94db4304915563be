#pragma once

// The core's few user choices. Five boolean settings are read from the standard user defaults
// once per run, on first use, and every change is written through and synchronized at once;
// beside them, uncached typed accessors for any key of a given defaults object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/plist_value.h"
#include "platform/user_defaults.h"

// One setting cached from the process's standard user defaults. No lock: settings are read
// and written on the main thread.
class CachedDefaultsValue {
    struct Private {};

public:
    // None without a key. Reads the stored object (the default when there is none); writes nothing.
    static std::unique_ptr<CachedDefaultsValue> initWithKey(const std::optional<std::string>& key,
                                                            std::optional<platform::PlistValue> defaultValue);
    CachedDefaultsValue(Private, std::string key, std::optional<platform::PlistValue> defaultValue);

    // Stores the cached value (or removes the key when there is none), then synchronizes; false
    // when the synchronize failed (the cache keeps the value and the next save writes it again).
    bool saveValue();

    // The cached value when it is a number, else the default when that is one, else 0 / false.
    std::uint64_t getUnsignedLongLongValue() const;
    bool saveUnsignedLongLongValue(std::uint64_t value);
    bool getBoolValue() const;
    bool saveBoolValue(bool value);
    // A copy of the cached value when it is a list, else of the default when that is one, else none.
    std::optional<platform::PlistValue::Array> getArrayValue() const;
    // None removes the key.
    bool saveArrayValue(const std::optional<platform::PlistValue::Array>& value);
    std::optional<platform::PlistValue::Dictionary> getDictionaryValue() const;
    bool saveDictionaryValue(const std::optional<platform::PlistValue::Dictionary>& value);

    const std::string& key() const { return _key; }

private:
    std::string _key;
    std::optional<platform::PlistValue> _value;
    std::optional<platform::PlistValue> _defaultValue;
};

// The shared cached objects, made on first use (once, also under concurrent first use).
CachedDefaultsValue& cachedShowHintForSelectedItem();               // "ShowHint", default true
CachedDefaultsValue& cachedSuppressSomeFoldersNotScannedAlert();    // default false
CachedDefaultsValue& cachedShowCleanPergeableSpaceAlert();          // default true
CachedDefaultsValue& cachedAllowRemovingHiddenFiles();              // default false
CachedDefaultsValue& needShowNewsAutomatically();                   // default true

bool showHintForSelectedItem();
bool setShowHintForSelectedItem(bool value);
bool suppressSomeFoldersNotScannedAlert();
bool setSuppressSomeFoldersNotScannedAlert(bool value);
bool showCleanPergeableSpaceAlert();
bool setShowCleanPergeableSpaceAlert(bool value);
bool allowRemovingHiddenFiles();
bool setAllowRemovingHiddenFiles(bool value);
bool isNeedShowNewsAutomatically();
bool setIsNeedShowNewsAutomatically(bool value);

// Forgets the shared objects so that the next use reads the user defaults again. Tests only;
// no other thread may be using them.
void resetCachedSettingsForTesting();

// Uncached accessors on the given defaults; each save synchronizes and answers its result.
// The number stored under key; the default when unset or not a number.
std::uint64_t getUnsignedLongLongValueForKey(const platform::UserDefaults& defaults, const std::string& key,
                                             std::uint64_t defaultValue);
bool saveUnsignedLongLongValue(platform::UserDefaults& defaults, std::uint64_t value, const std::string& key);
// Non-zero is true; the default when unset or not a number.
bool getBoolValueForKey(const platform::UserDefaults& defaults, const std::string& key, bool defaultValue);
bool saveBoolValue(platform::UserDefaults& defaults, bool value, const std::string& key);
// The stored object unchanged, of whatever kind; the default when unset.
std::optional<platform::PlistValue> getArrayValueForKey(const platform::UserDefaults& defaults, const std::string& key,
                                                        std::optional<platform::PlistValue> defaultValue);
// None removes the key.
bool saveArrayValue(platform::UserDefaults& defaults, const std::optional<platform::PlistValue::Array>& value,
                    const std::string& key);
std::optional<platform::PlistValue> getDictionaryValueForKey(const platform::UserDefaults& defaults,
                                                             const std::string& key,
                                                             std::optional<platform::PlistValue> defaultValue);
bool saveDictionaryValue(platform::UserDefaults& defaults,
                         const std::optional<platform::PlistValue::Dictionary>& value, const std::string& key);
