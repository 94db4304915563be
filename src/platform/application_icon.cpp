/*
 * Builds the icon from the PNG files in the main bundle's hicolor tree and keeps it by resource
 * path, so later calls for the same bundle do not look for the files again.
 */
#include "platform/application_icon.h"

#include <QFileInfo>
#include <QString>

#include <map>
#include <string>

#include "platform/bundle.h"

namespace platform {

QIcon applicationIcon() {
    // Kept per bundle: tests put another main bundle in place.
    static std::map<std::string, QIcon> icons;
    const Bundle bundle = Bundle::main();
    if (bundle.isEmpty()) return {};
    const std::string resources = bundle.resourcePath();
    if (auto found = icons.find(resources); found != icons.end()) return found->second;
    QIcon made;
    const QString root = QString::fromStdString(resources) + QStringLiteral("/icons/hicolor/");
    const QString name = QString::fromLatin1(kApplicationIconName);
    for (int size : kApplicationIconSizes) {
        const QString file = root + QStringLiteral("%1x%1/apps/").arg(size) + name + QStringLiteral(".png");
        if (QFileInfo::exists(file)) made.addFile(file, QSize(size, size));
    }
    // A bundle without any PNG keeps its null icon too, so files added later go unseen.
    icons.emplace(resources, made);
    return made;
}

}  // namespace platform
