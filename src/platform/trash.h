#pragma once

// Moving items to the Trash the freedesktop.org way, over byte paths.
//
// Not QFile::moveToTrash: a QString path loses names that are not UTF-8. An item goes to the
// home Trash when it lies on that file system, else to a Trash at the top of its own mount;
// it is never copied across devices. Reserving a name (the .trashinfo file) and moving are
// separate steps so that the reservation can be made as the user and the move by a helper.
// The move reaches the item through no link and renames it relative to its folder, only while
// it is the recorded item (platform/item_reach.h); whatever else arrives under the name goes back.
// A Trash folder is opened once, from "/" through no link, and used only through descriptors
// checked to be the user's: whoever owns a shared .Trash may rename entries in it at any time.
// A name too long to take ".trashinfo" is shortened in files/; the .trashinfo keeps the real path.

#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

#include "platform/item_reach.h"

namespace platform {

class Trash {
public:
    // A name held in one Trash folder: its info/NAME.trashinfo exists and files/NAME is free.
    struct Reservation {
        std::string itemPath;
        std::string trashFolder;  // holds files/ and info/
        std::string name;
        uid_t owner = 0;
        ItemIdentity folder;  // the Trash folder as checked when reserved
        std::string filesPath() const { return trashFolder + "/files/" + name; }
        std::string infoPath() const { return trashFolder + "/info/" + name + ".trashinfo"; }
    };

    // Errors are errno values; 0 never stands for a failure.
    template <class T>
    struct Result {
        std::optional<T> value;
        int error = 0;
        std::string message;  // what went wrong, for the user
        explicit operator bool() const { return value.has_value(); }
    };

    // The home Trash folder and the user whose per-mount folders are used.
    Trash(std::string homeTrashFolder, uid_t uid);
    // $XDG_DATA_HOME/Trash (else ~/.local/share/Trash) of the running user.
    static Trash forCurrentUser();

    const std::string& homeTrashFolder() const { return home_; }

    // The Trash folder for an item (created when missing), or why there is none.
    Result<std::string> trashFolderFor(const std::string& itemPath) const;
    // Picks a free name and creates its .trashinfo exclusively.
    Result<Reservation> reserve(const std::string& itemPath) const;
    // Renames the item to files/NAME without replacing anything, reached without following a
    // link and only while it is the `recorded` one (any item when none is given), and only into
    // the Trash folder that was reserved in; on failure the reservation is removed. Answers the
    // new path.
    static Result<std::string> moveReserved(const Reservation& reservation,
                                            const std::optional<ItemIdentity>& recorded = std::nullopt);
    // Tests: moves of the items the hook answers true for fail with EACCES, as a folder the user
    // may not write would refuse them; none ends it.
    static void setRefuseMoveForTesting(std::function<bool(const std::string& itemPath)> refuse);
    // reserve, then moveReserved; an item that cannot be reached, or is not the recorded one,
    // is refused before anything is reserved.
    Result<std::string> trashItem(const std::string& itemPath,
                                  const std::optional<ItemIdentity>& recorded = std::nullopt) const;

    // "Report.pdf" -> "Report 1.pdf", a folder or a name without a dot: "Folder 1".
    static std::string numberedName(const std::string& name, bool isFolder, int number);
    // The numbered name (the name itself for 0), its stem cut, never inside a UTF-8 sequence,
    // so that NAME.trashinfo is a legal file name.
    static std::string entryName(const std::string& name, bool isFolder, int number);
    // Percent-encodes all but unreserved characters and '/'.
    static std::string encodePath(const std::string& path);

private:
    std::string home_;
    uid_t uid_;
};

}  // namespace platform
