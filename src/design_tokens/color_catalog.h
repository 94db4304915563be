#pragma once

// Named colours of a bundle: what the asset catalogue is on the system the program was designed for.
//
// - A catalogue is the JSON file "Colors.json" in a bundle's resources: one object from colour
//   name to colour, where a colour is a hexadecimal text of 6 or 8 digits ("RRGGBB", "RRGGBBAA",
//   "#" allowed) or {"light": text, "dark": text}. A colour with a dark variant resolves under the
//   appearance in effect where it is used (foundation/color.h), so it follows light and dark.
// - Each bundle's catalogue is read on its first question and kept for the run. A missing or
//   garbled file is one line on stderr and an empty catalogue: askers then use their fallbacks.
//   An entry that is not a colour is reported on stderr and left out; the rest stays.
// - The empty bundle (a test or tool outside any bundle) has an empty catalogue, silently.
// - Any thread may ask. Tests put a catalogue of their own in a bundle's place (setForTesting).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/color.h"
#include "platform/bundle.h"

class ColorCatalog {
public:
    static constexpr const char* kFileName = "Colors.json";

    ColorCatalog() = default;
    // The catalogue of a file's text; origin names the file in messages.
    static ColorCatalog parse(std::string_view json, const std::string& origin);
    // The catalogue of a file; a missing file is reported like a garbled one.
    static ColorCatalog read(const std::string& path);

    std::optional<Color> colorNamed(std::string_view name) const;
    std::size_t size() const { return colors_.size(); }
    void insert(std::string name, const Color& color);

    // The catalogue of a bundle (its resources' "Colors.json"), read once per bundle.
    static std::shared_ptr<const ColorCatalog> of(const platform::Bundle& bundle);
    // Makes of() answer catalog for bundle; with none, the bundle's file is read again on next use.
    static void setForTesting(const platform::Bundle& bundle, std::optional<ColorCatalog> catalog);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Color, NameHash, std::equal_to<>> colors_;
};

// The named colour of the main bundle's catalogue, or none.
std::optional<Color> colorNamed(std::string_view name);
// The named colour of a bundle's catalogue, or none.
std::optional<Color> colorNamed(std::string_view name, const platform::Bundle& bundle);
