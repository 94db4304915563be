#pragma once

// One entry of a user-defaults object, read and written as if it were a field. Values the
// defaults hold directly are stored as they are; any other JSON-encodable value (one with
// nlohmann::json to_json / from_json) is stored as data holding its JSON text. No cache, no
// notices, no synchronize: the container writes in its own time.

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "foundation/plist_storage.h"
#include "platform/user_defaults.h"

enum class StorageStrategy { simple, codable };

template <class T>
concept UserDefaultsCompatible = PlistCastable<T>;

template <class T>
class UserDefault {
public:
    UserDefault(std::string key, T defaultValue, std::shared_ptr<platform::UserDefaults> container)
        : key_(std::move(key)),
          defaultValue_(std::move(defaultValue)),
          storageStrategy_(UserDefaultsCompatible<T> ? StorageStrategy::simple : StorageStrategy::codable),
          container_(std::move(container)) {}

    const std::string& key() const { return key_; }
    const T& defaultValue() const { return defaultValue_; }
    StorageStrategy storageStrategy() const { return storageStrategy_; }
    const std::shared_ptr<platform::UserDefaults>& container() const { return container_; }

    // The default when nothing usable is stored; reading never writes.
    T wrappedValue() const {
        if constexpr (UserDefaultsCompatible<T>) {
            if (std::optional<platform::PlistValue> stored = container_->objectForKey(key_)) {
                if (std::optional<T> value = exactPlistCast<T>(*stored)) return *value;
            }
            return defaultValue_;
        } else {
            std::optional<platform::PlistValue::Data> data = container_->dataForKey(key_);
            if (!data) return defaultValue_;
            try {
                return nlohmann::json::parse(data->begin(), data->end()).template get<T>();
            } catch (const std::exception&) {
                return defaultValue_;
            }
        }
    }

    // A value that cannot be encoded is not written; the old entry stays.
    void setWrappedValue(const T& value) {
        if constexpr (UserDefaultsCompatible<T>) {
            if constexpr (std::same_as<T, float>) {
                container_->setObject(platform::PlistValue(static_cast<double>(value)), key_);
            } else {
                container_->setObject(platform::PlistValue(value), key_);
            }
        } else {
            std::string text;
            try {
                text = nlohmann::json(value).dump();
            } catch (const std::exception&) {
                return;
            }
            container_->setObject(platform::PlistValue::data(text), key_);
        }
    }

private:
    std::string key_;
    T defaultValue_;
    StorageStrategy storageStrategy_;
    std::shared_ptr<platform::UserDefaults> container_;
};
