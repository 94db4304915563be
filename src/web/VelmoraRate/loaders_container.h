#pragma once

// The rate pages' loaders, one per window identifier's raw value, made by the factory on first
// request and kept while the container lives. A loader is made while the lock is held, so two
// callers never make two loaders of one page. Any thread.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "web/VelmoraRate/rate_loaders.h"

class LoadersContainer {
public:
    explicit LoadersContainer(std::shared_ptr<RateLoadersFactory> factory) : factory_(std::move(factory)) {}

    // Makes, in order, the loaders that do not exist yet.
    void preloadLoaders(const std::vector<std::string>& rawValues);
    // The stored loader, else a new one (stored). None only when the factory gives none.
    std::shared_ptr<RateUniversalHTMLLoader> loader(const std::string& rawValue);

private:
    std::shared_ptr<RateUniversalHTMLLoader> loaderLocked(const std::string& rawValue);

    std::shared_ptr<RateLoadersFactory> factory_;
    std::map<std::string, std::shared_ptr<RateUniversalHTMLLoader>> loaders_;
    std::mutex syncLock_;
};
