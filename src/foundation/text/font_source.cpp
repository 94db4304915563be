#include "foundation/text/font_source.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QString>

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
        return QFontInfo(QFontDatabase::systemFont(monospaced ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont))
            .family()
            .toStdString();
    }
};

}  // namespace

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

Font FontSource::systemFont(double size, double weight, bool monospaced) const {
    return Font{systemFamily(monospaced), {}, size, weight, false,
                monospaced ? SystemFontKind::monospaced : SystemFontKind::proportional};
}

std::shared_ptr<const FontSource> FontSource::installed() {
    static const auto source = std::make_shared<const InstalledFontSource>();
    return source;
}
