/*
 * Turns one location into caption and value rows for display. The path helpers work on text alone,
 * without touching the disk, so the enclosing folder can be named even when the folder itself has
 * gone. parameters() takes the kind from the shared queries first, then lets the item's type, not
 * what lies on disk, choose the rows that follow. Rows are appended in display order, and the
 * tests index them by position.
 */
#include "sidebar/item_parameter.h"

#include <QString>

#include <algorithm>

#include "foundation/date_texts.h"
#include "foundation/size_texts.h"
#include "platform/mounted_volumes.h"
#include "scan/locations/location_queries.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"

namespace {

using Texts = NoScannedVolumeViewControllerLocalizable;

std::string dateText(const std::optional<ItemDate>& date) {
    return date ? mediumDateText(*date) : kMissingParameterValue;
}

std::string sizeText(std::int64_t bytes) {
    // Negative counts are raised to 0 before the cast; without that, -1 would become
    // 18446744073709551615 bytes.
    return FileSize::convertToStringFromFileSize(static_cast<std::uint64_t>(std::max<std::int64_t>(bytes, 0)));
}

// The size test keeps the root: "/usr/" becomes "/usr", while "/" and "//" both end as "/".
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The path less its last component, as the system's path operations give it: "/" for "/a"
// and for "/", "" for a bare name.
std::string deletingLastPathComponent(const std::string& path) {
    // Trimming comes first, or "/usr/share/" would lose just its slash. Trimmed, its last slash is
    // at 4, which gives "/usr"; for "/usr" the slash is at 0 and the root is returned.
    const std::string trimmed = withoutTrailingSlashes(path);
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return trimmed.substr(0, slash);
}

// The last component; "/" for the root.
std::string lastPathComponent(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    if (trimmed == "/") return trimmed;
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

std::string capitalizingWords(const std::string& text) {
    // Working in UTF-16 units instead of UTF-8 bytes lets an accented first letter such as "é" be
    // raised as one character.
    QString words = QString::fromStdString(text);
    bool atWordStart = true;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QChar c = words.at(i);
        if (c.isSpace()) {
            atWordStart = true;
        } else if (atWordStart) {
            // The first character that is not a space ends the word start even if it has no
            // capital, so "(new disk" gives "(new Disk".
            words[i] = c.toUpper();
            atWordStart = false;
        }
    }
    return words.toStdString();
}

std::vector<ItemParameter> ItemParameter::parameters(const TopLevelItem& item) {
    const std::string path = item.getPath();
    LocationQueries& queries = LocationQueries::shared();
    std::vector<ItemParameter> rows;

    const std::optional<std::string> kind = queries.fileTypeDescription(path);
    rows.push_back({Texts::kindPrameterName(), kind && !kind->empty() ? capitalizingWords(*kind) : kMissingParameterValue,
                    std::nullopt});

    if (item.isFolder()) {
        const FileDates dates = queries.dates(path);
        rows.push_back({Texts::createdPrameterName(), dateText(dates.creation), std::nullopt});
        rows.push_back({Texts::modifiedPrameterName(), dateText(dates.modification), std::nullopt});
        const std::string holder = deletingLastPathComponent(path);
        // For "/usr/share" the value is "usr" and the tooltip "/usr"; for "/usr" both are "/".
        rows.push_back({Texts::wherePrameterName(), lastPathComponent(holder), holder});
    } else if (const auto* volume = dynamic_cast<const VolumeItem*>(&item)) {
        const std::optional<platform::FileSystemSizes> sizes = queries.sizes(platform::MountedVolumes(), path);
        if (!sizes) return rows;
        rows.push_back({Texts::capacityPrameterName(), sizeText(sizes->size), std::nullopt});
        rows.push_back({Texts::availablePrameterName(), sizeText(sizes->free), std::nullopt});
        const std::optional<std::string> volumeKind = volume->DAVolumeKind();
        rows.push_back({Texts::typePrameterName(),
                        volumeKind && !volumeKind->empty() ? QString::fromStdString(*volumeKind).toUpper().toStdString()
                                                           : kMissingParameterValue,
                        std::nullopt});
    }
    return rows;
}
