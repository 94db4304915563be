#pragma once

// What a start asks for, as the sidebar's row, the command line, a drop, a second launch or the
// folder chooser gave it: the path made absolute and the folder it named then, told apart by its
// device and inode from one stat, with where it came from.
//
// - The request goes from the click to the scan's start unchanged; the sidebar only shows its row.
// - The start opens the path once and compares what it opened: a path that now names another
//   folder (one removed and made again, a disk mounted over it, a link put in its place) is
//   refused, not scanned in the requested one's place, and the walk reads what was compared.
//   A link the user chose works: the request names the folder it leads to.

#include <sys/types.h>

#include <optional>
#include <string>

struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

struct ScanRequest {
    enum class Source {
        sidebar,       // a row's scan button or a double click on it
        commandLine,   // the launch's own arguments
        drop,          // folders dropped on the window
        handOver,      // a second launch or a sibling application
        chooseFolder,  // the Choose Folder panel
        command,       // a menu item, button or key that scans the shown location
    };

    std::string path;
    // None: nothing was at the path when asked.
    std::optional<FolderIdentity> identity;
    Source source = Source::command;

    // `path` made absolute against the working folder (a trailing "/" dropped), and one stat of it.
    static ScanRequest forPath(const std::string& path, Source source);
    // The same without the stat (which may wait on a mount): the identity is none until given.
    static ScanRequest unlookedAt(const std::string& path, Source source);
    // What `path` names now (following a link, as the walk's start does); none when nothing is there.
    static std::optional<FolderIdentity> identityOf(const std::string& path);
    // What the open folder `fd` is; none when it cannot be told.
    static std::optional<FolderIdentity> identityOfOpen(int fd);
};
