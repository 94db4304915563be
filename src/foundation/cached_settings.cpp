/*
 * Reads and writes user choices in two ways. Five shared settings go through CachedDefaultsValue
 * objects, which read the stored value once when made and then answer from memory; each save
 * updates that copy and hands it to setAndSynchronize. The free functions that take a UserDefaults
 * keep nothing and ask the given object on every call, so a change made through them does not
 * reach a cached object already made. Both ways share numberAsUnsigned and numberAsBool and
 * therefore read a stored number alike.
 */
#include "foundation/cached_settings.h"

#include <atomic>
#include <cmath>
#include <mutex>

using platform::PlistValue;
using platform::UserDefaults;

namespace {

// None means the value is no number, which sends the callers to their default. An integer -1 gives
// 18446744073709551615; a real 3.9 gives 3, and -2.7 is cut to -2 and wraps to
// 18446744073709551614.
std::optional<std::uint64_t> numberAsUnsigned(const PlistValue& value) {
    if (const bool* b = value.getIf<bool>()) return *b ? 1 : 0;
    // Negative integers wrap, as an unsigned reading of a signed number does.
    if (const std::int64_t* i = value.getIf<std::int64_t>()) return static_cast<std::uint64_t>(*i);
    if (const double* d = value.getIf<double>()) {
        constexpr double kTwo63 = 9223372036854775808.0;
        // NaN fails every comparison below and would otherwise end in the last return as 2^63.
        if (std::isnan(*d)) return 0;
        // Converting a real outside the target type's range is undefined in C++, so each cast
        // comes after its bound check. 2 * kTwo63 is exactly 2^64, whereas UINT64_MAX has no exact
        // double.
        if (*d >= 2 * kTwo63) return UINT64_MAX;
        if (*d >= 0) return static_cast<std::uint64_t>(*d);
        if (*d > -kTwo63) return static_cast<std::uint64_t>(static_cast<std::int64_t>(*d));
        return static_cast<std::uint64_t>(INT64_MIN);
    }
    return std::nullopt;
}

std::optional<bool> numberAsBool(const PlistValue& value) {
    if (const bool* b = value.getIf<bool>()) return *b;
    if (const std::int64_t* i = value.getIf<std::int64_t>()) return *i != 0;
    // A fraction counts as true: 0.5 is true here, though numberAsUnsigned cuts it to 0.
    if (const double* d = value.getIf<double>()) return *d != 0.0;
    return std::nullopt;
}

// object stays null until the first use and then owns what it points to; only the reset for tests
// deletes it.
struct SharedSetting {
    const char* key;
    bool defaultValue;
    std::atomic<CachedDefaultsValue*> object{nullptr};
};

// Live until the process ends.
SharedSetting gShowHint{"ShowHint", true};
SharedSetting gSuppressSomeFoldersNotScannedAlert{"SuppressSomeFoldersNotScannedAlert", false};
// The literal is the key under which the choice is stored, so changing a letter of it would leave
// values already saved unread.
SharedSetting gShowCleanPergeableSpaceAlert{"ShowCleanPergeableSpaceAlert", true};
SharedSetting gAllowRemovingHiddenFiles{"AllowRemovingHiddenFiles", false};
SharedSetting gNeedShowNewsAutomatically{"NeedShowNewsAutomatically", true};
std::mutex gCreationMutex;

CachedDefaultsValue& shared(SharedSetting& setting) {
    // Reads after the first are one atomic load: the lists ask for some settings once per item.
    if (CachedDefaultsValue* object = setting.object.load(std::memory_order_acquire)) return *object;
    std::lock_guard guard(gCreationMutex);
    // Another thread may have made the object while this one waited. The lock already orders the
    // accesses, so a relaxed load is enough.
    if (CachedDefaultsValue* object = setting.object.load(std::memory_order_relaxed)) return *object;
    // The key is always present, so initWithKey does not answer null here; release() hands
    // ownership to the setting.
    CachedDefaultsValue* made =
        CachedDefaultsValue::initWithKey(std::string(setting.key), PlistValue(setting.defaultValue)).release();
    // Pairs with the acquire load above: a thread that sees the pointer without taking the lock
    // also sees the finished object.
    setting.object.store(made, std::memory_order_release);
    return *made;
}

// Does not compare with what is stored, so saving an unchanged value is still passed on and
// synchronized.
bool setAndSynchronize(UserDefaults& defaults, const std::optional<PlistValue>& value, const std::string& key) {
    defaults.setObject(value, key);
    return defaults.synchronize();
}

}  // namespace

std::unique_ptr<CachedDefaultsValue> CachedDefaultsValue::initWithKey(const std::optional<std::string>& key,
                                                                      std::optional<PlistValue> defaultValue) {
    if (!key) return nullptr;
    return std::make_unique<CachedDefaultsValue>(Private{}, *key, std::move(defaultValue));
}

CachedDefaultsValue::CachedDefaultsValue(Private, std::string key, std::optional<PlistValue> defaultValue)
    : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {
    // Reads through _key because the parameter key has been moved from.
    _value = UserDefaults::standard()->objectForKey(_key);
    // From here on the default is the cached value, so calling saveValue() on an untouched object
    // stores the default explicitly.
    if (!_value) _value = _defaultValue;
}

bool CachedDefaultsValue::saveValue() { return setAndSynchronize(*UserDefaults::standard(), _value, _key); }

// The default is tried separately because a stored value of another kind stays in _value: stored
// text with a default of 5 gives 5.
std::uint64_t CachedDefaultsValue::getUnsignedLongLongValue() const {
    if (_value) {
        if (auto n = numberAsUnsigned(*_value)) return *n;
    }
    if (_defaultValue) {
        if (auto n = numberAsUnsigned(*_defaultValue)) return *n;
    }
    return 0;
}

bool CachedDefaultsValue::saveUnsignedLongLongValue(std::uint64_t value) {
    _value = PlistValue(value);
    return saveValue();
}

bool CachedDefaultsValue::getBoolValue() const {
    if (_value) {
        if (auto b = numberAsBool(*_value)) return *b;
    }
    if (_defaultValue) {
        if (auto b = numberAsBool(*_defaultValue)) return *b;
    }
    return false;
}

bool CachedDefaultsValue::saveBoolValue(bool value) {
    _value = PlistValue(value);
    return saveValue();
}

std::optional<PlistValue::Array> CachedDefaultsValue::getArrayValue() const {
    if (_value && _value->isArray()) return _value->asArray();
    if (_defaultValue && _defaultValue->isArray()) return _defaultValue->asArray();
    return std::nullopt;
}

// Numbers, lists and dictionaries share the one _value, so a save replaces whatever kind was
// there. After saving none, getArrayValue answers the default again if that is a list.
bool CachedDefaultsValue::saveArrayValue(const std::optional<PlistValue::Array>& value) {
    _value = value ? std::optional<PlistValue>(*value) : std::nullopt;
    return saveValue();
}

std::optional<PlistValue::Dictionary> CachedDefaultsValue::getDictionaryValue() const {
    if (_value && _value->isDictionary()) return _value->asDictionary();
    if (_defaultValue && _defaultValue->isDictionary()) return _defaultValue->asDictionary();
    return std::nullopt;
}

bool CachedDefaultsValue::saveDictionaryValue(const std::optional<PlistValue::Dictionary>& value) {
    _value = value ? std::optional<PlistValue>(*value) : std::nullopt;
    return saveValue();
}

CachedDefaultsValue& cachedShowHintForSelectedItem() { return shared(gShowHint); }
CachedDefaultsValue& cachedSuppressSomeFoldersNotScannedAlert() { return shared(gSuppressSomeFoldersNotScannedAlert); }
CachedDefaultsValue& cachedShowCleanPergeableSpaceAlert() { return shared(gShowCleanPergeableSpaceAlert); }
CachedDefaultsValue& cachedAllowRemovingHiddenFiles() { return shared(gAllowRemovingHiddenFiles); }
CachedDefaultsValue& needShowNewsAutomatically() { return shared(gNeedShowNewsAutomatically); }

bool showHintForSelectedItem() { return cachedShowHintForSelectedItem().getBoolValue(); }
bool setShowHintForSelectedItem(bool value) { return cachedShowHintForSelectedItem().saveBoolValue(value); }
bool suppressSomeFoldersNotScannedAlert() { return cachedSuppressSomeFoldersNotScannedAlert().getBoolValue(); }
bool setSuppressSomeFoldersNotScannedAlert(bool value) {
    return cachedSuppressSomeFoldersNotScannedAlert().saveBoolValue(value);
}
bool showCleanPergeableSpaceAlert() { return cachedShowCleanPergeableSpaceAlert().getBoolValue(); }
bool setShowCleanPergeableSpaceAlert(bool value) { return cachedShowCleanPergeableSpaceAlert().saveBoolValue(value); }
bool allowRemovingHiddenFiles() { return cachedAllowRemovingHiddenFiles().getBoolValue(); }
bool setAllowRemovingHiddenFiles(bool value) { return cachedAllowRemovingHiddenFiles().saveBoolValue(value); }
bool isNeedShowNewsAutomatically() { return needShowNewsAutomatically().getBoolValue(); }
bool setIsNeedShowNewsAutomatically(bool value) { return needShowNewsAutomatically().saveBoolValue(value); }

void resetCachedSettingsForTesting() {
    std::lock_guard guard(gCreationMutex);
    // A new shared setting has to be added to this list, or its object would survive the reset
    // with its old value.
    for (SharedSetting* setting : {&gShowHint, &gSuppressSomeFoldersNotScannedAlert, &gShowCleanPergeableSpaceAlert,
                                   &gAllowRemovingHiddenFiles, &gNeedShowNewsAutomatically}) {
        // References handed out earlier dangle from here on. A setting that was not used holds
        // null, which delete ignores.
        delete setting->object.exchange(nullptr);
    }
}

std::uint64_t getUnsignedLongLongValueForKey(const UserDefaults& defaults, const std::string& key,
                                             std::uint64_t defaultValue) {
    if (std::optional<PlistValue> stored = defaults.objectForKey(key)) {
        if (auto n = numberAsUnsigned(*stored)) return *n;
    }
    return defaultValue;
}

bool saveUnsignedLongLongValue(UserDefaults& defaults, std::uint64_t value, const std::string& key) {
    return setAndSynchronize(defaults, PlistValue(value), key);
}

bool getBoolValueForKey(const UserDefaults& defaults, const std::string& key, bool defaultValue) {
    if (std::optional<PlistValue> stored = defaults.objectForKey(key)) {
        if (auto b = numberAsBool(*stored)) return *b;
    }
    return defaultValue;
}

bool saveBoolValue(UserDefaults& defaults, bool value, const std::string& key) {
    return setAndSynchronize(defaults, PlistValue(value), key);
}

// Unlike CachedDefaultsValue::getArrayValue, a stored value of another kind hides the default, so
// the caller has to check the kind.
std::optional<PlistValue> getArrayValueForKey(const UserDefaults& defaults, const std::string& key,
                                              std::optional<PlistValue> defaultValue) {
    if (std::optional<PlistValue> stored = defaults.objectForKey(key)) return stored;
    return defaultValue;
}

bool saveArrayValue(UserDefaults& defaults, const std::optional<PlistValue::Array>& value, const std::string& key) {
    return setAndSynchronize(defaults, value ? std::optional<PlistValue>(*value) : std::nullopt, key);
}

std::optional<PlistValue> getDictionaryValueForKey(const UserDefaults& defaults, const std::string& key,
                                                   std::optional<PlistValue> defaultValue) {
    if (std::optional<PlistValue> stored = defaults.objectForKey(key)) return stored;
    return defaultValue;
}

bool saveDictionaryValue(UserDefaults& defaults, const std::optional<PlistValue::Dictionary>& value,
                         const std::string& key) {
    return setAndSynchronize(defaults, value ? std::optional<PlistValue>(*value) : std::nullopt, key);
}
