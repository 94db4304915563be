#include "preview/quick_look_validator.h"

#include <QMimeDatabase>

#include "foundation/display_name_cacher.h"
#include "platform/system_version.h"
#include "preview/file_facts.h"
#include "preview/regular_file.h"

namespace {

// The eleven kinds, in their order, as MIME types: a name that the type or one of its ancestors
// must be, or a media type ("image/") that one of them must belong to.
struct Kind {
    const char* names[3];
    const char* mediaType;
};
constexpr Kind kKinds[] = {
    {{"application/pdf"}, nullptr},                                   // PDF
    {{}, "image/"},                                                   // image
    {{}, "video/"},                                                   // movie
    {{}, "audio/"},                                                   // audio
    {{}, "text/"},                                                    // text
    {{"text/plain"}, nullptr},                                        // plain text
    {{"application/rtf", "text/rtf"}, nullptr},                       // RTF
    {{"text/html", "application/xhtml+xml"}, nullptr},                // HTML
    {{"application/xml", "text/xml"}, nullptr},                       // XML
    {{"application/x-plist", "application/x-bplist"}, nullptr},       // property list
    {{"application/x-plist"}, nullptr},                               // XML property list
};

bool conforms(const QMimeType& type) {
    QStringList lineage = type.allAncestors();
    lineage.prepend(type.name());
    for (const Kind& kind : kKinds) {
        for (const QString& name : lineage) {
            if (kind.mediaType && name.startsWith(QLatin1String(kind.mediaType))) return true;
            for (const char* wanted : kind.names)
                if (wanted && name == QLatin1String(wanted)) return true;
        }
    }
    return false;
}

}  // namespace

bool QuickLookValidator::shouldUseQuickLookFor(const std::string& path) {
    if (!platform::SystemVersion::isAtLeast(26, 0, 0)) return true;
    const auto facts = FileFacts::read(path, FileFacts::Links::follow);
    if (!facts) return false;
    QMimeDatabase db;
    if (facts->type == FileFacts::Type::directory) return conforms(db.mimeTypeForName(QStringLiteral("inode/directory")));
    auto file = RegularFile::open(path);
    if (!file) return false;
    // The desktop's database has no type for binary property lists; their magic tells them.
    if (file->readHead(8).startsWith("bplist")) return true;
    file->device().seek(0);
    const QString name = QString::fromStdString(DisplayNameCacher::lastPathComponent(path));
    const QMimeType type = db.mimeTypeForFileNameAndData(name, &file->device());
    if (!type.isValid() || type.isDefault()) return false;
    return conforms(type);
}
