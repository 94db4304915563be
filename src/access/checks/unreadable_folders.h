#pragma once

// UnreadableFolders: the folders a finished walk could not read because the permissions forbade
// it (the walk records their EACCES opens), each with the reason in the file system's terms:
// owner, group, mode, and the user the application runs as; and the folders the hang guard left
// out because they did not answer within the limit of the walk's calls.
//
// - Only folders still in the tree and still marked access-denied are named, in path order, the
//   home folder written as "~". An owner or group that no longer exists is named by its number.
// - The reason is made of the status the walk read on its own thread; a folder it could not look
//   at is named with the user alone. Nothing here touches the file system.
// - The last scan's list is kept for the disk access pane (main thread).

#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "scan/walk/walk_operation.h"

class FolderSystemItem;

struct UnreadableFolder {
    std::string path;       // as the walk recorded it
    std::string shownPath;  // with "~" for the home folder
    std::string reason;

    // "shownPath — reason".
    std::string line() const;
    bool operator==(const UnreadableFolder&) const = default;
};

class UnreadableFolders {
public:
    // The recorded folders that are folders of `root`'s tree marked access-denied.
    static std::vector<UnreadableFolder> in(FolderSystemItem& root, const std::vector<RefusedFolder>& recorded,
                                            const std::string& home, uid_t runningAs = ::geteuid());

    // The folders the hang guard left out (full paths, as the walk names them), in path order,
    // each with the reason that it did not answer within `limitSeconds`.
    static std::vector<UnreadableFolder> unanswered(std::vector<std::string> paths, double limitSeconds,
                                                    const std::string& home);
    // The line that names one such folder: "<path> — did not answer within 1 s".
    static std::string unansweredLine(const std::string& path, double limitSeconds, const std::string& home);

    // "owner root, group root, mode rwx------ (700); Ordwell runs as nobody".
    static std::string reasonFor(const RefusedFolder& folder, uid_t runningAs = ::geteuid());
    // "did not answer within 30 s" (the seconds as few digits as they take, with a point).
    static std::string reasonForNoAnswer(double limitSeconds);
    // "rwxr-x--- (750)": the permission bits as ls shows them and as chmod takes them.
    static std::string modeText(mode_t mode);
    // The user or group name, or "1234 (no longer exists)".
    static std::string userName(uid_t uid);
    static std::string groupName(gid_t gid);

    // At most `limit` lines, then "and N more".
    static std::vector<std::string> lines(const std::vector<UnreadableFolder>& folders, std::size_t limit);

    static const std::vector<UnreadableFolder>& lastScan();
    static void setLastScan(std::vector<UnreadableFolder> folders);
};
