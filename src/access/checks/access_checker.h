#pragma once

// AccessChecker: the user folders for which the application asks the user to grant access, and
// which of them a finished walk could not read.
//
// - The folders are downloads, desktop, documents, the Trash and the mail downloads, in that
//   order, from the PathsGenerator given (the shared one by default).
// - Access is asked for one of those folders exactly (not a folder inside one) and for anything
//   on an external volume (/Volumes/, /media/, /run/media/).
// - Made afresh by each caller; holds nothing but the paths. Reads the tree only.

#include <string>
#include <vector>

class FolderSystemItem;
class PathsGenerator;

class AccessChecker {
public:
    AccessChecker();
    explicit AccessChecker(const PathsGenerator& paths);

    std::vector<std::string> pathsToBeAccessed() const;
    bool shouldAskToGrantAccessForPath(const std::string& path) const;
    // The asked-for folders found in the tree and marked access-denied by the walk, in the order
    // above, each with the home folder written as "~".
    std::vector<std::string> inaccessibleFoldersIn(FolderSystemItem& root) const;

private:
    const PathsGenerator& paths_;
};
