/*
 * Picks a font for a family, weight and italic trait from a cache filled on demand, and falls back
 * to a system font when no cached face can be opened. font() fills the cache if it is empty, looks
 * the key up through cachedFontName(), then has the source open the face found there. The cache
 * holds only names, so a size plays no part in the key.
 */
#include "foundation/text/fonts_manager.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

double platformWeight(FigmaFontWeight weight) {
    switch (weight) {
    case FigmaFontWeight::medium: return font_weight::medium;
    case FigmaFontWeight::bold: return font_weight::bold;
    case FigmaFontWeight::regular: return font_weight::regular;
    case FigmaFontWeight::light: return font_weight::light;
    case FigmaFontWeight::semibold: return font_weight::semibold;
    case FigmaFontWeight::heavy: return font_weight::heavy;
    case FigmaFontWeight::mediumItalic: return font_weight::medium;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return font_weight::regular;
}

// Depends on mediumItalic standing at position 6: an upright weight appended after it would count
// as italic.
bool isItalic(FigmaFontWeight weight) { return static_cast<int>(weight) >= 6; }

// Covers the same three fields that operator== compares, so equal keys hash alike. Weights match
// exactly: 500 and 500.5 are different keys.
std::size_t FontBaseDataHash::operator()(const FontBaseData& key) const {
    std::size_t h = std::hash<std::string>{}(key.familyName);
    h = h * 31 + std::hash<double>{}(key.thikness);
    return h * 31 + (key.isItalic ? 1 : 0);
}

VXFontsManager::VXFontsManager(std::shared_ptr<const FontSource> source) : source_(std::move(source)) {}

VXFontsManager& VXFontsManager::shared() {
    static VXFontsManager manager;
    return manager;
}

std::optional<double> VXFontsManager::fontWeight(std::string_view styleName) {
    static constexpr std::pair<std::string_view, double> kWeights[] = {
        {"Bold", font_weight::bold},     {"Heavy", font_weight::heavy},     {"Light", font_weight::light},
        {"Medium", font_weight::medium}, {"Regular", font_weight::regular}, {"Semibold", font_weight::semibold},
    };
    for (const auto& [name, weight] : kWeights) {
        if (styleName == name) return weight;
        // "Medium Italic" matches "Medium" because a blank follows it, while "Boldface" does not
        // match "Bold". The length test comes first so that the index stays inside the string.
        if (styleName.size() > name.size() && styleName.substr(0, name.size()) == name && styleName[name.size()] == ' ') {
            return weight;
        }
    }
    return std::nullopt;
}

void VXFontsManager::loadFonts() {
    if (!dict_.empty()) return;
    std::vector<std::string> families = source_->families();
    std::sort(families.begin(), families.end());
    for (const std::string& family : families) {
        if (std::find(cachedFamilies.begin(), cachedFamilies.end(), family) == cachedFamilies.end()) continue;
        for (const FontFaceInfo& face : source_->faces(family)) {
            const std::optional<double> weight = fontWeight(face.styleName);
            if (!weight) continue;
            // The key takes its weight from the style name, not from face.weight. Upright "Bold"
            // and "Bold Condensed" faces of one family would share a key, and the one listed later
            // replaces the earlier.
            dict_[FontBaseData{family, *weight, face.italic}] = FontFaceName{family, face.styleName};
        }
    }
}

std::optional<FontFaceName> VXFontsManager::cachedFontName(std::string_view family, bool isItalic,
                                                           double weight) const {
    const FontBaseData key{std::string(family), weight, isItalic};
    if (!dict_.empty()) {
        if (auto found = dict_.find(key); found != dict_.end()) return found->second;
    }
    std::optional<FontBaseData> fallback;
    // Tried only after the exact key has missed: Monaco in bold or italic settles for its upright
    // regular entry, and an italic SF Pro Rounded for the upright entry of the same weight.
    if (family == "Monaco" && (weight != font_weight::regular || isItalic)) {
        fallback = FontBaseData{"Monaco", font_weight::regular, false};
    } else if (family == "SF Pro Rounded" && isItalic) {
        fallback = FontBaseData{std::string(family), weight, false};
    }
    if (fallback) {
        if (auto found = dict_.find(*fallback); found != dict_.end()) return found->second;
    }
    return std::nullopt;
}

Font VXFontsManager::font(std::string_view family, bool isItalic, bool monospaced, double weight, double size) {
    if (dict_.empty()) loadFonts();
    if (!monospaced && !forceSystem_) {
        if (const auto name = cachedFontName(family, isItalic, weight)) {
            // A cached name may not open, for instance one put in by setDict(); the request then
            // goes on to the system font. A face that opens brings its own weight, which may
            // differ from the one asked for.
            if (auto face = source_->face(name->family, name->style, size)) return *face;
        }
    }
    // A family name ending in "mono" in any case, such as "SF Mono", gets the fixed-pitch system
    // font even without the flag.
    const bool mono = monospaced || QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()))
                                        .toLower()
                                        .endsWith(QStringLiteral("mono"));
    Font system = source_->systemFont(size, weight, mono);
    return isItalic ? system.italicized() : system;
}
