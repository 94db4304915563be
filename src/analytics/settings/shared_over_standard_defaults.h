#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/user_defaults.h"

// The one shared T over the standard user defaults, made on first use and made again when the
// standard defaults are another instance than the one it was made over (after
// UserDefaults::resetForTesting()), so that no shared object keeps writing to an old home.
// Holders of an earlier instance keep it.
template <class T>
std::shared_ptr<T> sharedOverStandardDefaults(
    const std::function<std::shared_ptr<T>(std::shared_ptr<platform::UserDefaults>)>& make) {
    static std::mutex mutex;
    static std::shared_ptr<T> instance;
    static std::weak_ptr<platform::UserDefaults> madeOver;
    auto defaults = platform::UserDefaults::standard();
    std::lock_guard lock(mutex);
    if (!instance || madeOver.lock() != defaults) {
        instance = make(defaults);
        madeOver = defaults;
    }
    return instance;
}
