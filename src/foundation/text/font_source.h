#pragma once

// Where fonts come from: the installed families, the faces of a family, and the system fonts.
//
// - A face is named by family and style name (Qt has no PostScript names); face() opens one only
//   when families() lists the family, so a family that fontconfig would merely substitute does
//   not count as installed.
// - installed() reads QFontDatabase; tests give the fonts manager and factory a fake instead.
//   The system fonts are QFontDatabase's general and fixed fonts at the asked size and weight;
//   a fixed font that Qt finds not fixed-pitch gives way to fontconfig's first "monospace"
//   match that is.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/font.h"

struct FontFaceInfo {
    std::string styleName;
    double weight = font_weight::regular;
    bool italic = false;
};

class FontSource {
public:
    virtual ~FontSource() = default;

    virtual std::vector<std::string> families() const = 0;
    // The faces of one family, in the order the system lists them; none for an unknown family.
    virtual std::vector<FontFaceInfo> faces(std::string_view family) const = 0;
    virtual std::string systemFamily(bool monospaced) const = 0;

    // The face `style` (matched without regard to case) of an installed family, else none.
    std::optional<Font> face(std::string_view family, std::string_view style, double size) const;
    Font systemFont(double size, double weight, bool monospaced = false) const;

    // QFontDatabase (needs a QGuiApplication).
    static std::shared_ptr<const FontSource> installed();
};
