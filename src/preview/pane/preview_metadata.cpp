/*
 * Turns a selection into the text of the rows in separate steps. Tree items are reduced to plain
 * values, the files are then asked through the sources passed in, and the list is built from both.
 * It can be built with a null pointer while the answers are pending and again once they are there,
 * as building it touches neither the tree nor the files.
 */
#include "preview/pane/preview_metadata.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/date_texts.h"
#include "foundation/size_texts.h"
#include "localization/preview_localizable.h"
#include "scan/tree/cut_items.h"
#include "scan/tree/file_system_item.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"

namespace {

constexpr const char* kNoValue = "-";

void addDate(std::vector<FileFacts::Time>& dates, const std::optional<FileFacts::Time>& date) {
    // Dates beyond the second are dropped, as two already settle the row.
    if (date && dates.size() < 2) dates.push_back(*date);
}

// The member pointer picks the list to read. Three files of which only one reports a birth time
// still show that date.
std::string dateRow(const PreviewFileAnswers* answers, std::vector<FileFacts::Time> PreviewFileAnswers::*dates) {
    if (!answers || (answers->*dates).size() != 1) return kNoValue;
    return mediumDateText((answers->*dates).front());
}

}  // namespace

std::optional<PreviewMetadataType> previewMetadataTypeFromRaw(std::int64_t raw) {
    // The enum counts up from 0 without gaps, so 0 to 5 are valid, while -1 and 6 give none.
    if (raw < 0 || raw >= static_cast<std::int64_t>(kAllPreviewMetadataTypes.size())) return std::nullopt;
    return static_cast<PreviewMetadataType>(raw);
}

std::string previewMetadataLabel(PreviewMetadataType type) {
    switch (type) {
        case PreviewMetadataType::kind: return NoScannedVolumeViewControllerLocalizable::kindPrameterName();
        case PreviewMetadataType::size: return PreviewLocalizable::sizePrameterName();
        case PreviewMetadataType::creationDate: return PreviewLocalizable::createdPrameterName();
        case PreviewMetadataType::modificationDate: return PreviewLocalizable::modifiedPrameterName();
        case PreviewMetadataType::lastOpenDate: return PreviewLocalizable::lastOpenedPrameterName();
        case PreviewMetadataType::path: return PreviewLocalizable::pathPrameterName();
    }
    return {};
}

PreviewRowsItem PreviewRowsItem::of(const FileSystemItem& item) {
    const bool cut = dynamic_cast<const FileSystemCutItem*>(&item) != nullptr;
    return {item.fullPath(), item.isDir() && !item.isPack(), cut ? 0 : item.gettotalsize()};
}

PreviewFileAnswers queryPreviewFiles(const std::vector<std::string>& paths, const FileFactsSource& facts,
                                     const PreviewKindSource& kind, const std::function<bool()>& stale) {
    PreviewFileAnswers answers;
    // Several items get their kind text from counts, so only a single path is looked up, before
    // the first stale check.
    if (paths.size() == 1 && kind) answers.kind = kind(paths.front());
    for (const std::string& path : paths) {
        // All three lists must be full. Where no file reports a birth time, the created list stays
        // empty and the walk visits each path unless it turns stale.
        if (answers.created.size() == 2 && answers.modified.size() == 2 && answers.lastOpened.size() == 2) break;
        if (stale && stale()) break;
        const std::optional<FileFacts> file = facts ? facts(path) : std::nullopt;
        // A file that cannot be looked up adds no date and does not end the walk.
        if (!file) continue;
        addDate(answers.created, file->created);
        addDate(answers.modified, file->modified);
        addDate(answers.lastOpened, file->accessed ? file->accessed : file->changed);
    }
    return answers;
}

PreviewPatemetersList::PreviewPatemetersList(const std::vector<PreviewRowsItem>& items,
                                             const PreviewFileAnswers* answers) {
    const auto n = static_cast<std::int64_t>(items.size());
    // An empty selection gives no rows at all, not rows of "-".
    if (n == 0) return;

    std::optional<std::string> kind;
    if (n == 1) {
        // Pending answers give "-", but answers that came without a kind text give none, which
        // hides the row.
        kind = answers ? answers->kind : std::optional<std::string>(kNoValue);
    } else {
        std::int64_t folders = 0;
        for (const PreviewRowsItem& item : items) folders += item.isDirectory ? 1 : 0;
        const std::int64_t documents = n - folders;
        if (folders == 0) {
            kind = PreviewLocalizable::documentsCoundAndSizeText(documents);
        } else if (documents == 0) {
            kind = PreviewLocalizable::foldersCoundAndSizeText(folders);
        } else {
            kind = PreviewLocalizable::foldersDocumentsCoundAndSizeTextWithDocumentsCount(documents, folders);
        }
    }

    std::int64_t total = 0;
    for (const PreviewRowsItem& item : items) total += item.size;
    // The sign is removed in unsigned arithmetic, where even the lowest 64-bit value can be
    // negated: -5 becomes 5, and INT64_MIN becomes 2^63, which the cap below brings down to
    // INT64_MAX.
    const std::uint64_t magnitude = total < 0 ? 0 - static_cast<std::uint64_t>(total) : static_cast<std::uint64_t>(total);

    // The rows are listed in their on-screen order, and the path has a value for a single item
    // only.
    displayItems_ = {
        {PreviewMetadataType::kind, kind},
        {PreviewMetadataType::size, FileSize::itemSizeText(static_cast<std::int64_t>(std::min<std::uint64_t>(magnitude, INT64_MAX)))},
        {PreviewMetadataType::creationDate, dateRow(answers, &PreviewFileAnswers::created)},
        {PreviewMetadataType::modificationDate, dateRow(answers, &PreviewFileAnswers::modified)},
        {PreviewMetadataType::lastOpenDate, dateRow(answers, &PreviewFileAnswers::lastOpened)},
        {PreviewMetadataType::path, n == 1 ? std::optional<std::string>(items.front().path) : std::nullopt},
    };
}
