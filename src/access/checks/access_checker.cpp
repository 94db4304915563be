/*
 * Decides whether a path is one to ask the user about, and passes the search for unreadable
 * folders to UnreadableFolders together with the home directory.
 */
#include "access/checks/access_checker.h"

#include <algorithm>

#include "foundation/file_manager_ops.h"
#include "foundation/paths_generator.h"

AccessChecker::AccessChecker() : AccessChecker(PathsGenerator::GetInstance()) {}

// Only a reference is kept, so the PathsGenerator must outlive the checker.
AccessChecker::AccessChecker(const PathsGenerator& paths) : paths_(paths) {}

std::vector<std::string> AccessChecker::pathsToBeAccessed() const {
    return {paths_.buildUserDownloadsDirectory(), paths_.buildUserDesktopDirectory(),
            paths_.buildUserDocumentsDirectory(), paths_.buildTrashDirectory(), paths_.buildUserMailDownloads()};
}

bool AccessChecker::shouldAskToGrantAccessForPath(const std::string& path) const {
    if (FileManagerOps::doesFileLocatedOnExternalVolume(path)) return true;
    const std::vector<std::string> folders = pathsToBeAccessed();
    // Whole strings are compared, so a subfolder of Downloads, or the same folder spelled
    // differently, does not match.
    return std::find(folders.begin(), folders.end(), path) != folders.end();
}

std::vector<UnreadableFolder> AccessChecker::inaccessibleFoldersIn(FolderSystemItem& root,
                                                                   const std::vector<RefusedFolder>& refused) const {
    return UnreadableFolders::in(root, refused, paths_.getHomeDirectory());
}
