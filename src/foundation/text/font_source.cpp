/*
 * Answers font queries from QFontDatabase and builds font values on top of the answers. face() and
 * systemFont() in the base class are written against the virtual queries, so a fake source goes
 * through the same lookup rules as the installed one. The installed source takes a detour when
 * Qt's fixed font is not fixed-pitch: it walks fontconfig's ordered matches, then Qt's families,
 * and keeps Qt's first answer if neither helps. It stores nothing between calls.
 */
#include "foundation/text/font_source.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QString>

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

class InstalledFontSource final : public FontSource {
public:
    std::vector<std::string> families() const override {
        std::vector<std::string> out;
        for (const QString& family : QFontDatabase::families()) out.push_back(family.toStdString());
        return out;
    }

    std::vector<FontFaceInfo> faces(std::string_view family) const override {
        const QString name = QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
        std::vector<FontFaceInfo> out;
        if (!QFontDatabase::hasFamily(name)) return out;
        for (const QString& style : QFontDatabase::styles(name)) {
            out.push_back({style.toStdString(), static_cast<double>(QFontDatabase::weight(name, style)),
                           QFontDatabase::italic(name, style)});
        }
        return out;
    }

    std::string systemFamily(bool monospaced) const override {
        // The family the desktop's alias ("Sans Serif", "Monospace") resolves to.
        const QFontInfo system(
            QFontDatabase::systemFont(monospaced ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont));
        if (!monospaced || system.fixedPitch()) return system.family().toStdString();
        // Common desktop sets put a face first under "monospace" that is not fixed-pitch throughout
        // (Noto Sans Mono has double-width glyphs): the first one that is, in fontconfig's order.
        if (auto fixed = firstFixedPitchMonospace()) return *fixed;
        return system.family().toStdString();
    }

private:
    // QFontInfo describes the font Qt really picked, so comparing the family rejects a name that
    // Qt would replace with some other fixed-pitch font.
    static bool isFixedPitch(const QString& family) {
        QFont font(family);
        font.setStyleHint(QFont::Monospace);
        const QFontInfo info(font);
        return info.family() == family && info.fixedPitch();
    }

    static std::optional<std::string> firstFixedPitchMonospace() {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace"));
        if (!pattern) return std::nullopt;
        // FcFontSort expects both substitution steps to have run; this one expands the "monospace"
        // alias into the families configured for it.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcFalse turns trimming off: a trimmed list drops fonts that add no new characters, which
        // could remove the fixed-pitch face being looked for.
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        std::optional<std::string> found;
        for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
            int spacing = FC_PROPORTIONAL;
            FcChar8* family = nullptr;
            // A pattern without a spacing value is passed over, and so is a dual-width one
            // (FC_DUAL); only mono and charcell go on to Qt's own check.
            if (FcPatternGetInteger(sorted->fonts[i], FC_SPACING, 0, &spacing) != FcResultMatch) continue;
            if (spacing != FC_MONO && spacing != FC_CHARCELL) continue;
            if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
            // The family pointer belongs to the sorted set, so the name is copied before the set
            // is destroyed below.
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
            if (isFixedPitch(name)) found = name.toStdString();
        }
        if (sorted) FcFontSetDestroy(sorted);
        if (found) return found;
        // Fontconfig knows none: any installed family Qt finds fixed-pitch.
        for (const QString& family : QFontDatabase::families()) {
            if (QFontDatabase::isFixedPitch(family) && isFixedPitch(family)) return family.toStdString();
        }
        return std::nullopt;
    }
};

}  // namespace

// The family must match exactly, the style in any case: asking for "Helvetica" and "bold" gives a
// font whose styleName is the source's own "Bold". If two faces match, the first one listed wins.
std::optional<Font> FontSource::face(std::string_view family, std::string_view style, double size) const {
    const std::vector<std::string> all = families();
    const auto listed = std::find_if(all.begin(), all.end(), [&](const std::string& f) { return f == family; });
    if (listed == all.end()) return std::nullopt;
    for (const FontFaceInfo& info : faces(family)) {
        if (sameIgnoringCase(info.styleName, style)) {
            return Font{std::string(family), info.styleName, size, info.weight, info.italic, SystemFontKind::none};
        }
    }
    return std::nullopt;
}

// The style name stays empty so that the weight alone picks the face.
Font FontSource::systemFont(double size, double weight, bool monospaced) const {
    return Font{systemFamily(monospaced), {}, size, weight, false,
                monospaced ? SystemFontKind::monospaced : SystemFontKind::proportional};
}

std::shared_ptr<const FontSource> FontSource::installed() {
    static const auto source = std::make_shared<const InstalledFontSource>();
    return source;
}
