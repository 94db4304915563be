#pragma once

// The kit's fonts manager: designed family + weight + italic to an installed face, else the
// system font of the same size and weight. Never answers no font.
//
// - The cache (`dict`) holds the faces of five design families, keyed by family, weight and
//   italic; it is filled on the first request and refilled on each request while it is empty
//   (none of the families installed, as on a stock Debian desktop).
// - A face's weight comes from its style name ("Semibold Italic" is semibold); styles that name
//   no weight (Thin, Black, Italic) are not cached.
// - `forceSystem` makes every request answer a system font.
// - Main thread; shared() is made once, thread-safely.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/text/font.h"
#include "foundation/text/font_source.h"

enum class FigmaFontWeight { medium, bold, regular, light, semibold, heavy, mediumItalic };

double platformWeight(FigmaFontWeight weight);
// Only mediumItalic (the seventh case and any later one).
bool isItalic(FigmaFontWeight weight);

struct FontBaseData {
    std::string familyName;
    double thikness = font_weight::regular;
    bool isItalic = false;
    bool operator==(const FontBaseData&) const = default;
};

struct FontBaseDataHash {
    std::size_t operator()(const FontBaseData& key) const;
};

// A face as the system names it.
struct FontFaceName {
    std::string family;
    std::string style;
    bool operator==(const FontFaceName&) const = default;
};

class VXFontsManager {
public:
    using Dict = std::unordered_map<FontBaseData, FontFaceName, FontBaseDataHash>;

    static constexpr std::array<std::string_view, 5> cachedFamilies{"Monaco", "SF Mono", "SF Pro", "SF Pro Display",
                                                                     "SF Pro Text"};

    explicit VXFontsManager(std::shared_ptr<const FontSource> source = FontSource::installed());
    static VXFontsManager& shared();

    bool forceSystem() const { return forceSystem_; }
    void setForceSystem(bool on) { forceSystem_ = on; }
    const Dict& dict() const { return dict_; }
    void setDict(Dict dict) { dict_ = std::move(dict); }

    // Fills the cache when it is empty; does nothing otherwise.
    void loadFonts();
    Font font(std::string_view family, bool isItalic, bool monospaced, double weight, double size);
    std::optional<FontFaceName> cachedFontName(std::string_view family, bool isItalic, double weight) const;
    // Bold, Heavy, Light, Medium, Regular or Semibold: the style name itself, or its first word.
    static std::optional<double> fontWeight(std::string_view styleName);

private:
    std::shared_ptr<const FontSource> source_;
    bool forceSystem_ = false;
    Dict dict_;
};

// The switch as a class property.
struct VXFontsManager_ObjC {
    static bool forceSystem() { return VXFontsManager::shared().forceSystem(); }
    static void setForceSystem(bool on) { VXFontsManager::shared().setForceSystem(on); }
};
