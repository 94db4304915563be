/*
 * Turns folders that could not be read, or did not answer, into entries with a path, a shown path
 * and a reason, and those into display lines. Refused folders pass through in, which checks each
 * record against the tree as it stands now; folders without an answer pass through unanswered,
 * which needs no tree. Both sort by full path and drop repeats. The list of the last scan is held
 * in one place for the whole process.
 */
#include "access/checks/unreadable_folders.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "foundation/app_info.h"
#include "foundation/string_helpers.h"
#include "localization/unreadable_folders_localizable.h"
#include "scan/tree/folder_system_item.h"

namespace {

using L = UnreadableFoldersLocalizable;

std::string appName() { return BundleExtension::appName().value_or("Ordwell"); }

// lastScan hands out a reference to this very list, so whoever keeps it sees the contents change
// with the next setLastScan.
std::vector<UnreadableFolder>& kept() {
    static std::vector<UnreadableFolder> folders;
    return folders;
}

}  // namespace

std::string UnreadableFolder::line() const {
    // Only the path is shortened; the reason is passed on whole.
    return L::folderLineWithPath(StringExtension::middleElidedPath(shownPath), reason);
}

std::string UnreadableFolders::modeText(mode_t mode) {
    static constexpr char kLetters[] = "rwx";
    std::string letters;
    // Walks from the owner's read bit (8) down to the others' execute bit (0), and (8 - bit) % 3
    // picks r, w or x. Mode 0750 is 111 101 000 in bits and gives rwxr-x---.
    for (int bit = 8; bit >= 0; --bit) letters += (mode & (1u << bit)) ? kLetters[(8 - bit) % 3] : '-';
    char octal[8];
    // The mask leaves at most three octal digits, so the buffer is ample; %03o pads mode 0 to 000.
    std::snprintf(octal, sizeof octal, "%03o", static_cast<unsigned>(mode & 0777));
    return letters + " (" + octal + ")";
}

std::string UnreadableFolders::userName(uid_t uid) {
    // The entry lies in storage that a later lookup may overwrite, so the name is returned as a
    // string of its own.
    if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name) return entry->pw_name;
    return L::formerUserWithNumber(std::to_string(uid));
}

std::string UnreadableFolders::groupName(gid_t gid) {
    if (const group* entry = ::getgrgid(gid); entry && entry->gr_name) return entry->gr_name;
    return L::formerUserWithNumber(std::to_string(gid));
}

std::string UnreadableFolders::reasonFor(const RefusedFolder& folder, uid_t runningAs) {
    const std::string user = userName(runningAs);
    // Without a successful look at the folder, its owner, group and mode mean nothing and are left
    // out.
    if (!folder.known) return L::reasonWithoutDetailsWithAppName(appName(), user);
    return L::reasonWithOwner(userName(folder.owner), groupName(folder.group), modeText(folder.mode), appName(), user);
}

std::vector<UnreadableFolder> UnreadableFolders::in(FolderSystemItem& root, const std::vector<RefusedFolder>& recorded,
                                                    const std::string& home, uid_t runningAs) {
    std::vector<RefusedFolder> refused = recorded;
    const auto byPath = [](const RefusedFolder& a, const RefusedFolder& b) { return a.path < b.path; };
    // Sorting must come before unique, which removes only neighbours that are equal. It also sets
    // the order of the result.
    std::sort(refused.begin(), refused.end(), byPath);
    refused.erase(std::unique(refused.begin(), refused.end(),
                              [](const RefusedFolder& a, const RefusedFolder& b) { return a.path == b.path; }),
                  refused.end());
    std::vector<UnreadableFolder> folders;
    for (const RefusedFolder& folder : refused) {
        const std::string& path = folder.path;
        const bool isRoot = path == root.getFullPath();
        // The reference stays in a local because node is a bare pointer taken from it and is used
        // below.
        const ItemRef<FileSystemItem> item = isRoot ? ItemRef<FileSystemItem>() : root.getItemByFilePath(path);
        const FileSystemItem* node = isRoot ? &root : item.get();
        // Drops a record whose path is no longer in the tree, is not a folder, or has lost its
        // denied mark, as after a later walk that could read it.
        if (!node || !node->isDir() || !node->accessDenied()) continue;
        folders.push_back({path, CoreStringOps::pathWithReplasingHomeFolderUsingTilda(path, home),
                           reasonFor(folder, runningAs)});
    }
    return folders;
}

std::string UnreadableFolders::reasonForNoAnswer(double limitSeconds) {
    // Not printf: the locale may want a comma.
    char digits[32];
    // to_chars writes the shortest exact digits, 0.5 or 30, and no closing NUL, so the string is
    // built from the range.
    const auto end = std::to_chars(digits, digits + sizeof digits, limitSeconds).ptr;
    return L::reasonNoAnswerWithSeconds(std::string(digits, end));
}

std::string UnreadableFolders::unansweredLine(const std::string& path, double limitSeconds, const std::string& home) {
    const std::vector<UnreadableFolder> folders = unanswered({path}, limitSeconds, home);
    return folders.empty() ? path : folders.front().line();
}

std::vector<UnreadableFolder> UnreadableFolders::unanswered(std::vector<std::string> paths, double limitSeconds,
                                                            const std::string& home) {
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    const std::string reason = reasonForNoAnswer(limitSeconds);
    std::vector<UnreadableFolder> folders;
    for (std::string& path : paths) {
        // The shown path must be made before the next line moves path away.
        std::string shown = CoreStringOps::pathWithReplasingHomeFolderUsingTilda(path, home);
        folders.push_back({std::move(path), std::move(shown), reason});
    }
    return folders;
}

std::vector<std::string> UnreadableFolders::lines(const std::vector<UnreadableFolder>& folders, std::size_t limit) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < folders.size() && i < limit; ++i) out.push_back(folders[i].line());
    // The subtraction runs only when there are more folders than the limit, so it can't wrap. Four
    // folders with a limit of 2 leave "2 more"; a limit of 0 gives this line alone.
    if (folders.size() > limit) out.push_back(L::moreFoldersWithCount(static_cast<std::int64_t>(folders.size() - limit)));
    return out;
}

const std::vector<UnreadableFolder>& UnreadableFolders::lastScan() { return kept(); }

void UnreadableFolders::setLastScan(std::vector<UnreadableFolder> folders) { kept() = std::move(folders); }
