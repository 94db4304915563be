#pragma once

// A key-value store of property-list values with an explicit synchronize step, and the user
// defaults as one such store.

#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/plist_value.h"
#include "platform/user_defaults.h"

// The value types a preference item may hold.
template <class T>
concept PlistSavable = std::same_as<T, bool> || std::same_as<T, std::int64_t> || std::same_as<T, double> ||
                       std::same_as<T, std::string> || std::same_as<T, platform::PlistDate>;

// The types a property list holds directly (float is kept as a real).
template <class T>
concept PlistCastable = PlistSavable<T> || std::same_as<T, float> || std::same_as<T, platform::PlistValue::Data> ||
                        std::same_as<T, platform::PlistValue::Array> ||
                        std::same_as<T, platform::PlistValue::Dictionary>;

// Canonical equivalence of two UTF-8 texts (a precomposed and a decomposed accent are equal).
bool textsCanonicallyEqual(const std::string& a, const std::string& b);

// The equality settings use: texts by canonical equivalence, a not-a-number real never equal.
template <PlistSavable T>
bool plistSavableEqual(const T& a, const T& b) {
    if constexpr (std::same_as<T, std::string>) {
        return textsCanonicallyEqual(a, b);
    } else {
        return a == b;
    }
}

// `value` as a T, or none when it is of another kind. Numbers convert among booleans, integers
// and reals only when the conversion loses nothing (a boolean is the number 0 or 1).
template <PlistCastable T>
std::optional<T> exactPlistCast(const platform::PlistValue& value) {
    using platform::PlistValue;
    // 2^63: the first real above the integer range.
    constexpr double kTwo63 = 9223372036854775808.0;
    const bool* b = value.getIf<bool>();
    const std::int64_t* i = value.getIf<std::int64_t>();
    const double* d = value.getIf<double>();
    if constexpr (std::same_as<T, bool>) {
        if (b) return *b;
        if (i && (*i == 0 || *i == 1)) return *i == 1;
        if (d && (*d == 0.0 || *d == 1.0)) return *d == 1.0;
        return std::nullopt;
    } else if constexpr (std::same_as<T, std::int64_t>) {
        if (i) return *i;
        if (b) return std::int64_t{*b ? 1 : 0};
        if (d && std::isfinite(*d) && *d >= -kTwo63 && *d < kTwo63 && std::trunc(*d) == *d) {
            return static_cast<std::int64_t>(*d);
        }
        return std::nullopt;
    } else if constexpr (std::same_as<T, double>) {
        if (d) return *d;
        if (b) return *b ? 1.0 : 0.0;
        if (i) {
            const double x = static_cast<double>(*i);
            if (x < kTwo63 && static_cast<std::int64_t>(x) == *i) return x;
        }
        return std::nullopt;
    } else if constexpr (std::same_as<T, float>) {
        if (b) return *b ? 1.0f : 0.0f;
        if (d) {
            if (std::isnan(*d)) return std::nullopt;
            if (std::isfinite(*d) && std::fabs(*d) > static_cast<double>(FLT_MAX)) return std::nullopt;
            const float f = static_cast<float>(*d);
            if (static_cast<double>(f) == *d) return f;
            return std::nullopt;
        }
        if (i) {
            const float f = static_cast<float>(*i);
            if (static_cast<double>(f) < kTwo63 && static_cast<std::int64_t>(f) == *i) return f;
        }
        return std::nullopt;
    } else {
        if (const T* v = value.getIf<T>()) return *v;
        return std::nullopt;
    }
}

class PlistStorage {
public:
    virtual ~PlistStorage() = default;

    // None when the key is not set.
    virtual std::optional<platform::PlistValue> value(const std::string& key) const = 0;
    // None removes the key.
    virtual void setValue(const std::optional<platform::PlistValue>& value, const std::string& key) = 0;
    virtual void removeValue(const std::string& key) = 0;
    // True when the pending changes were written.
    virtual bool synchronize() = 0;
    // Names the backing store: storages over one store have the same identifier.
    virtual std::string identifier() const = 0;
    // Re-reads the backing store.
    virtual void reload() = 0;

    // The stored value as a T; none when unset or of another kind.
    template <PlistSavable T>
    std::optional<T> typedValue(const std::string& key) const {
        std::optional<platform::PlistValue> stored = value(key);
        if (!stored) return std::nullopt;
        return exactPlistCast<T>(*stored);
    }

    // Sets, then synchronizes; the synchronize's answer is not used.
    void store(const std::optional<platform::PlistValue>& value, const std::string& key) {
        setValue(value, key);
        synchronize();
    }
};

// A user-defaults object as a storage.
class UserDefaultsPlistStorage : public PlistStorage {
public:
    explicit UserDefaultsPlistStorage(std::shared_ptr<platform::UserDefaults> defaults);
    // Over the process's standard user defaults.
    static std::unique_ptr<UserDefaultsPlistStorage> standard();

    std::optional<platform::PlistValue> value(const std::string& key) const override;
    void setValue(const std::optional<platform::PlistValue>& value, const std::string& key) override;
    void removeValue(const std::string& key) override;
    bool synchronize() override;
    // "<bundle identifier>-UserDefaults.standard" for the standard defaults ("Unknown Bundle"
    // without an identifier); "UserDefaults.nonStandard" for every suite.
    std::string identifier() const override;
    void reload() override;

    const std::shared_ptr<platform::UserDefaults>& defaults() const { return defaults_; }

private:
    std::shared_ptr<platform::UserDefaults> defaults_;
};
