/*
 * Turns the JSON text of a bundle's colours into a map from name to colour and keeps one finished
 * map per bundle path in a process-wide registry. A lookup by bundle goes through of(), which
 * answers from the registry or else reads and parses the file and stores the result. An empty
 * result is stored too, so a failed read is not tried again. The mutex guards the registry's map;
 * the catalogues in it are const and are searched without the lock.
 */
#include "design_tokens/color_catalog.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "VXCocoaPackage/views/color_generator.h"

namespace {

// A catalogue's colour text: "#" at most once in front, then 6 or 8 hexadecimal digits.
std::optional<Color> colorOfText(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    std::string_view text = value.get_ref<const std::string&>();
    // Takes off one "#" only: "##112233" becomes "#112233", whose seven characters fail the length
    // test.
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    for (char c : text) {
        // isxdigit is undefined for negative values, which a plain char can hold for bytes outside
        // ASCII, hence the cast.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    return colorWithHexStringNotCacheable(text);
}

std::optional<Color> colorOfEntry(const nlohmann::json& value) {
    if (!value.is_object()) return colorOfText(value);
    for (const auto& [key, _] : value.items()) {
        // One unknown key refuses the whole entry, so a misspelt "dark" is reported instead of
        // passing as a light-only colour.
        if (key != "light" && key != "dark") return std::nullopt;
    }
    // operator[] on a const object needs the key to exist, so contains() is asked first, here and
    // for "dark".
    if (!value.contains("light")) return std::nullopt;
    std::optional<Color> light = colorOfText(value["light"]);
    if (!light) return std::nullopt;
    if (!value.contains("dark")) return light;
    std::optional<Color> dark = colorOfText(value["dark"]);
    if (!dark) return std::nullopt;
    // Each text gave a colour of its own, so the dark variant is taken from the light side of the
    // second one.
    return Color(light->light(), dark->light());
}

void reportUnusable(const std::string& origin, const std::string& why) {
    std::fprintf(stderr, "ColorCatalog: %s %s; the built-in colours stand in\n", origin.c_str(), why.c_str());
}

struct Registry {
    std::mutex mutex;
    // By bundle path.
    std::map<std::string, std::shared_ptr<const ColorCatalog>, std::less<>> catalogs;

    static Registry& shared() {
        // A local static is constructed once, even when several threads arrive together.
        static Registry registry;
        return registry;
    }
};

}  // namespace

ColorCatalog ColorCatalog::parse(std::string_view json, const std::string& origin) {
    ColorCatalog catalog;
    // With exceptions off, a syntax error comes back as a discarded value, and so does empty text.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        reportUnusable(origin, "is not JSON");
        return catalog;
    }
    if (!document.is_object()) {
        reportUnusable(origin, "is not an object of named colours");
        return catalog;
    }
    for (const auto& [name, value] : document.items()) {
        if (std::optional<Color> color = colorOfEntry(value)) {
            catalog.insert(name, *color);
        } else {
            std::fprintf(stderr, "ColorCatalog: %s: \"%s\" is not a colour; left out\n", origin.c_str(), name.c_str());
        }
    }
    return catalog;
}

ColorCatalog ColorCatalog::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reportUnusable(path, "cannot be read");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        reportUnusable(path, "cannot be read");
        return {};
    }
    return parse(text.str(), path);
}

std::optional<Color> ColorCatalog::colorNamed(std::string_view name) const {
    // The map's transparent hash and equality let a string_view be looked up without building a
    // std::string.
    auto found = colors_.find(name);
    if (found == colors_.end()) return std::nullopt;
    return found->second;
}

// A name inserted again takes the new colour.
void ColorCatalog::insert(std::string name, const Color& color) { colors_.insert_or_assign(std::move(name), color); }

std::shared_ptr<const ColorCatalog> ColorCatalog::of(const platform::Bundle& bundle) {
    Registry& registry = Registry::shared();
    const std::string key = bundle.bundlePath();
    {
        std::lock_guard lock(registry.mutex);
        if (auto found = registry.catalogs.find(key); found != registry.catalogs.end()) return found->second;
    }
    // Read outside the lock; when two first readers race, the first stored catalogue stays.
    auto catalog = std::make_shared<const ColorCatalog>(
        bundle.isEmpty() ? ColorCatalog() : read(bundle.resourcePath() + "/" + kFileName));
    std::lock_guard lock(registry.mutex);
    return registry.catalogs.try_emplace(key, std::move(catalog)).first->second;
}

void ColorCatalog::setForTesting(const platform::Bundle& bundle, std::optional<ColorCatalog> catalog) {
    Registry& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    // Catalogues that of() has already handed out stay valid through their shared_ptr; only later
    // calls see the change.
    if (catalog) {
        registry.catalogs.insert_or_assign(bundle.bundlePath(), std::make_shared<const ColorCatalog>(std::move(*catalog)));
    } else {
        registry.catalogs.erase(bundle.bundlePath());
    }
}

std::optional<Color> colorNamed(std::string_view name) { return colorNamed(name, platform::Bundle::main()); }

std::optional<Color> colorNamed(std::string_view name, const platform::Bundle& bundle) {
    return ColorCatalog::of(bundle)->colorNamed(name);
}
