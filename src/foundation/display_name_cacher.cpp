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
    : query_(std::move(query)),
      timeLimit_(timeLimit),
      cache_(VXCalculationCacher<std::string, std::string>::create(
          [this](const std::string& path) { return timedLookup(path); })) {}

std::string DisplayNameCacher::displayNameAtPath(const std::string& path) {
    if (useSimplified()) return lastPathComponent(path);
    return cache_->value(path);
}

std::string DisplayNameCacher::timedLookup(const std::string& path) const {
    auto name = lookupPerformer().perform(timeLimit_, "DisplayNameCacher failed to get at path: " + path,
                                          [query = query_, path] { return query(path); });
    return name ? std::move(*name) : lastPathComponent(path);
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
