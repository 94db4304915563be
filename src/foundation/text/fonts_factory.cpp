#include "foundation/text/fonts_factory.h"

#include <QString>

#include <string_view>
#include <utility>
#include <vector>

namespace {

using Name = FontsFactory::FontName;

struct Entry {
    std::string_view postScriptName;  // what the name stands for; "bold" in it picks the last resort
    std::string_view family;
    std::string_view style;
    std::vector<Name> fallbacks;
};

const Entry& entry(Name name) {
    static const Entry kEntries[] = {
        {"LucidaGrande", "Lucida Grande", "Regular", {Name::helvetica, Name::system}},
        {"Helvetica", "Helvetica", "Regular", {Name::system}},
        {"Helvetica-Bold", "Helvetica", "Bold", {Name::systemBold}},
        {"HelveticaNeue", "Helvetica Neue", "Regular", {Name::helvetica, Name::system}},
        {"HelveticaNeue-Bold", "Helvetica Neue", "Bold", {Name::helveticaBold, Name::systemBold}},
        {"HelveticaNeue-Medium", "Helvetica Neue", "Medium", {Name::helveticaBold, Name::systemMedium}},
        {"HelveticaNeue-Light", "Helvetica Neue", "Light", {Name::helveticaNeue, Name::helvetica, Name::system}},
        {"", "", "", {}},
        {"", "", "", {}},
        {"", "", "", {}},
    };
    // The enum value is the row index, so the rows must keep the order of FontName. The three
    // empty rows hold the places of the system names, which make() answers before it reads the
    // table.
    return kEntries[static_cast<int>(name)];
}

}  // namespace

// Accepts 0 to 9. systemBold has to stay the last enumerator, or values added after it would be
// refused.
std::optional<FontsFactory::FontName> FontsFactory::fontName(int rawValue) {
    if (rawValue < 0 || rawValue > static_cast<int>(Name::systemBold)) return std::nullopt;
    return static_cast<Name>(rawValue);
}

// The source must not be null, since make() goes through it for each name.
FontsFactory::FontsFactory(std::shared_ptr<const FontSource> source) : source_(std::move(source)) {}

FontsFactory& FontsFactory::shared() {
    static FontsFactory factory;
    return factory;
}

std::optional<Font> FontsFactory::make(Name name, double size) const {
    switch (name) {
    case Name::system: return source_->systemFont(size, font_weight::regular);
    case Name::systemMedium: return source_->systemFont(size, font_weight::medium);
    case Name::systemBold: return source_->systemFont(size, font_weight::bold);
    default: break;
    }
    const Entry& e = entry(name);
    return source_->face(e.family, e.style, size);
}

// With only Helvetica installed, helveticaNeueMedium finds no face of its own, and its first
// fallback, helveticaBold, gives Helvetica Bold. With neither family, the next fallback gives the
// system font at weight 500.
Font FontsFactory::font(Name name, double size) const {
    if (auto font = make(name, size)) return *font;
    for (const Name fallback : entry(name).fallbacks) {
        if (auto font = make(fallback, size)) return *font;
    }
    const std::string_view text = entry(name).postScriptName;
    const bool bold = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                          .contains(QStringLiteral("bold"), Qt::CaseInsensitive);
    return source_->systemFont(size, bold ? font_weight::bold : font_weight::regular);
}

Font FontsFactory::fontWithName(int rawValue, double size) {
    return shared().font(fontName(rawValue).value_or(Name::system), size);
}

Font FontsFactory::regularFontWithSize(double size) { return shared().font(Name::helveticaNeue, size); }
// The face asked for here is Medium; where it is missing, Helvetica Bold is tried before the
// system font at medium weight.
Font FontsFactory::semiBoldFontWithSize(double size) { return shared().font(Name::helveticaNeueMedium, size); }
Font FontsFactory::boldFontWithSize(double size) { return shared().font(Name::helveticaNeueBold, size); }

Font helveticaNeueOfSize(double size) { return FontsFactory::shared().font(FontsFactory::FontName::helveticaNeue, size); }
Font helveticaNeueLightOfSize(double size) {
    return FontsFactory::shared().font(FontsFactory::FontName::helveticaNeueLight, size);
}
Font helveticaNeueMediumOfSize(double size) {
    return FontsFactory::shared().font(FontsFactory::FontName::helveticaNeueMedium, size);
}
