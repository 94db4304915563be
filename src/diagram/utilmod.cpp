/*
 * Supplies the diagram's palette, two cached images and stateless helpers for dates, path
 * relations and copy names. The palette is built once, when the shared object is first asked for,
 * and is read afterwards through the getters. The path helpers compare whole components rather
 * than text prefixes, and the copy helper only decides which names count as taken, leaving the
 * numbering to `CoreStringOps`.
 */
#include "diagram/utilmod.h"

#include <sys/stat.h>

#include <QColor>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <filesystem>

#include "VXCocoaPackage/views/color_generator.h"
#include "design_tokens/figma_color.h"
#include "scan/tree/path_components.h"

namespace {

// Qt takes the hue as a fraction of the circle, so 210 degrees becomes about 0.583. Alpha is fixed
// at 1.
Color hsb(double hueDegrees, double saturation, double brightness) {
    return Color::fromQColor(QColor::fromHsvF(static_cast<float>(hueDegrees / 360.0),
                                              static_cast<float>(saturation),
                                              static_cast<float>(brightness), 1.0f));
}

}  // namespace

// Paired colours share hue and brightness and differ in saturation, as in 0.22 and 0.42 for the
// trash. The hex literal has to parse, because its result is dereferenced at once.
Utilmod::Utilmod()
    : cTrashColor_(hsb(353, 0.22, 1)),
      cTrashColor2_(hsb(353, 0.42, 1)),
      cHiddenColor_(hsb(210, 0.22, 1)),
      cHiddenColor2_(hsb(210, 0.42, 1)),
      cOccupiedColor_(hsb(196, 0.66, 1)),
      cPurgeableColor_(hsb(231, 0.33, 0.82)),
      cCollectedColor_(hsb(150, 0.3, 0.98)),
      cCollectedColor2_(hsb(150, 0.5, 0.98)),
      cLineColor_(Color::fromBytes(130, 135, 140)),
      cFreeColor1_(hsb(224, 0.4, 0.32)),
      cFreeColor2_(hsb(226, 0.41, 0.27)),
      cLineFreeColor_(hsb(223, 0.42, 0.75)),
      rootColor_(*colorWithHexString("1176CC")),
      rootLineColor_(FigmaColor::varDiagramCircleStroke.color()) {}

// C++ runs the initialisation of a local static once, even when several threads arrive together.
Utilmod& Utilmod::sharedUtil() {
    static Utilmod shared;
    return shared;
}

// The first lookup is final: a null image is kept as well, and later calls do not search again.
Image Utilmod::mimgCiGlow() const {
    static const Image image = namedImage("pulse");
    return image;
}

Image Utilmod::pathArowImg() const {
    static const Image image = namedImage("path_arrow");
    return image;
}

std::string Utilmod::stringModifiedDateOfFilePath(const std::string& path, DateStyle style) {
    if (path.empty() || style == DateStyle::None) return {};
    struct stat st{};
    // `lstat` reads a symbolic link itself, so a link shows its own date and a dangling one still
    // has a date.
    if (::lstat(path.c_str(), &st) != 0) return {};
    const QDate date = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).date();
    const QLocale locale;
    // Medium, Long and Full all take the long format; the default locale supplies the wording.
    return locale.toString(date, style == DateStyle::Short ? QLocale::ShortFormat : QLocale::LongFormat)
        .toStdString();
}

bool Utilmod::isFolderParent(std::string_view folderPath,
                             const std::vector<std::string>* folderComps,
                             std::string_view filePath,
                             const std::vector<std::string>* fileComps) const {
    return isFolderParentPath(folderPath, folderComps, filePath, fileComps);
}

bool Utilmod::arePathsDirectlyRelated(std::string_view path, std::string_view toPath) const {
    // Being inside is strict, so equal paths need their own test, and the parent test runs in both
    // directions.
    return path == toPath || isFolderParent(path, nullptr, toPath, nullptr) ||
           isFolderParent(toPath, nullptr, path, nullptr);
}

std::optional<std::string> Utilmod::deepestCommonAncestor(const std::optional<std::string>& path1,
                                                          const std::optional<std::string>& path2) {
    if (!path1 || !path2) return std::nullopt;
    const auto a = pathComponents(*path1);
    const auto b = pathComponents(*path2);
    std::optional<std::string> common;
    // Stops at the first difference, so "/a/x/c" and "/a/y/c" give "/a" although their last parts
    // match.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()) && a[i] == b[i]; ++i) {
        // The first component is taken as it is: for "/a/b/c" and "/a/b/d" the result grows from
        // "/" to "/a" to "/a/b".
        common = common ? joinPath(*common, a[i]) : a[i];
    }
    return common;
}

std::string Utilmod::getNameForCopiedFile(const std::string& fileName, const std::string& toFolder,
                                          const CoreStringOps::ItemExists& fileManager,
                                          const std::set<std::string>* newCopiedFiles) {
    CoreStringOps::ItemExists onDisk = fileManager ? fileManager : [](const std::string& path) {
        std::error_code error;
        // The link itself is tested, so a dangling link still occupies its name. Errors land in
        // `error` and are not thrown.
        return std::filesystem::exists(std::filesystem::symlink_status(path, error));
    };
    return CoreStringOps::getNameForCopiedFile(fileName, toFolder, [&](const std::string& path) {
        // Choosing a name does not reserve it. A caller naming several copies adds each full path
        // to the set before asking for the next.
        return (newCopiedFiles && newCopiedFiles->contains(path)) || onDisk(path);
    });
}
