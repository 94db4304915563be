#pragma once

// The application's fonts outside the designed text styles: ten fixed choices, each with a
// fallback chain that ends in a system font, so a request never comes back empty.
//
// Faces are opened by family and style ("Helvetica Neue" "Medium" for HelveticaNeue-Medium) and
// only when the family is installed; on a desktop without these families every chain ends in
// the system font of the asked size and weight.

#include <memory>
#include <optional>

#include "foundation/text/font.h"
#include "foundation/text/font_source.h"

class FontsFactory {
public:
    enum class FontName {
        lucidaGrande = 0,
        helvetica,
        helveticaBold,
        helveticaNeue,
        helveticaNeueBold,
        helveticaNeueMedium,
        helveticaNeueLight,
        system,
        systemMedium,
        systemBold,
    };
    static std::optional<FontName> fontName(int rawValue);

    explicit FontsFactory(std::shared_ptr<const FontSource> source = FontSource::installed());
    static FontsFactory& shared();

    Font font(FontName name, double size) const;

    // Through the shared factory. A raw value that names no font gives the system font.
    static Font fontWithName(int rawValue, double size);
    static Font regularFontWithSize(double size);
    static Font semiBoldFontWithSize(double size);
    static Font boldFontWithSize(double size);

private:
    std::optional<Font> make(FontName name, double size) const;
    std::shared_ptr<const FontSource> source_;
};

// The Helvetica Neue faces, through the shared factory.
Font helveticaNeueOfSize(double size);
Font helveticaNeueLightOfSize(double size);
Font helveticaNeueMediumOfSize(double size);
