/*
 * Sends string lookups for a listed set of tables to the localization bundle by registering one
 * closure as the override of platform::Bundle. The list is read once, at installation, and
 * captured with the main bundle.
 */
#include "foundation/localized_string_redirection.h"

#include "foundation/localization_manager.h"

#include <atomic>
#include <mutex>

namespace {
std::once_flag g_installOnce;
std::atomic<bool> g_installed{false};
}  // namespace

std::optional<std::set<std::string>> LocalizedStringRedirection::readRedirectedTables(
    const platform::Bundle& mainBundle) {
    const auto path = mainBundle.pathForResource("LocsTablesList", "plist");
    if (!path) return std::nullopt;
    const auto read = platform::PlistValue::readFile(*path);
    if (!read.ok()) return std::nullopt;
    const auto names = read.value->asStringArray();
    if (!names) return std::nullopt;
    return std::set<std::string>(names->begin(), names->end());
}

platform::Bundle::LocalizedStringOverride LocalizedStringRedirection::makeHook(
    std::optional<std::set<std::string>> tables, platform::Bundle mainBundle) {
    return [tables = std::move(tables), mainBundle = std::move(mainBundle)](
               const platform::Bundle& bundle, const std::string& key, const std::string& value,
               const std::string& table) -> std::optional<std::string> {
        // An absent list redirects nothing, just as an empty one does; a lookup on another bundle
        // gets no answer here even when its table is listed.
        if (!tables || !tables->count(table) || !(bundle == mainBundle)) return std::nullopt;
        // The bundle is fetched at each lookup, not captured. Bypassing the override keeps this
        // call from entering the hook again.
        return VXLocalizationManager::shared().getLocalizationBundle().localizedStringWithoutOverride(
            key, value, table);
    };
}

void LocalizedStringRedirection::install() {
    std::call_once(g_installOnce, [] {
        const platform::Bundle main = platform::Bundle::main();
        platform::Bundle::setLocalizedStringOverride(makeHook(readRedirectedTables(main), main));
        // Set after the override is in place, so true means the hook was registered.
        g_installed = true;
    });
}

bool LocalizedStringRedirection::isInstalled() { return g_installed; }
