#include "foundation/display_name_cacher.h"

#include "foundation/limited_time_performer.h"
#include "foundation/string_helpers.h"

namespace {

// Made on first use and shared by every lookup of the process.
LimitedTimePerformer& lookupPerformer() {
    static LimitedTimePerformer* performer = new LimitedTimePerformer();  // outlives late lookups
    return *performer;
}

}  // namespace

DisplayNameCacher& DisplayNameCacher::shared() {
    static DisplayNameCacher* instance = new DisplayNameCacher();
    return *instance;
}

std::string DisplayNameCacher::systemDisplayName(const std::string& path) {
    return CoreStringOps::getDisplayNameAtPath(path);
}

DisplayNameCacher::DisplayNameCacher(Query query, double timeLimit)
    : query_(std::move(query)), timeLimit_(timeLimit) {}

std::string DisplayNameCacher::displayNameAtPath(const std::string& path) {
    return std::move(displayNamesAtPaths({path}).front());
}

std::vector<std::string> DisplayNameCacher::displayNamesAtPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    if (useSimplified()) {
        for (const std::string& path : paths) names.push_back(lastPathComponent(path));
        return names;
    }
    std::lock_guard guard(cacheLock_);
    // The paths not stored yet, each once; their names are filled in before the lock is let go.
    std::vector<const std::string*> stored;
    std::vector<std::string> unknown;
    std::vector<std::string*> unknownNames;
    stored.reserve(paths.size());
    for (const std::string& path : paths) {
        auto [slot, added] = cache_.try_emplace(path);
        stored.push_back(&slot->second);  // entries stay where they are while the map grows
        if (!added) continue;
        unknown.push_back(path);
        unknownNames.push_back(&slot->second);
    }
    if (!unknown.empty()) {
        auto found = lookupPerformer().performEach(
            timeLimit_, unknown.size(),
            [&unknown](std::size_t i) { return "DisplayNameCacher failed to get at path: " + unknown[i]; },
            [query = query_, unknown](std::size_t i) { return query(unknown[i]); });
        // A late name is still shown text: decoded as the system's would be, so a slow lookup
        // changes nothing a user sees.
        for (std::size_t i = 0; i < unknown.size(); ++i)
            *unknownNames[i] = found[i] ? std::move(*found[i]) : CoreStringOps::getDisplayNameAtPath(unknown[i]);
    }
    for (const std::string* name : stored) names.push_back(*name);
    return names;
}

std::size_t DisplayNameCacher::cachedCount() const {
    std::lock_guard guard(cacheLock_);
    return cache_.size();
}

std::string DisplayNameCacher::lastPathComponent(std::string_view path) {
    return StringExtension::lastPathComponent(path);
}

std::string DisplayNameCacher::fileNameWithoutExtension(std::string_view path) {
    return StringExtension::fileNameWithoutExtension(path);
}

std::string DisplayNameCacher::pathExtension(std::string_view path) { return StringExtension::pathExtension(path); }

std::vector<std::string> DisplayNameCacher::pathComponents(std::string_view path) {
    return StringExtension::pathComponents(path);
}

std::string DisplayNameCacher::appendingPathComponent(std::string_view path, std::string_view component) {
    return StringExtension::appendingPathComponent(path, component);
}

std::string DisplayNameCacher::deletingLastPathComponent(std::string_view path) {
    return StringExtension::deletingLastPathComponent(path);
}
