#pragma once

// The one way an action reaches a user's item: every folder of its path is opened from "/"
// down without following a link, and the item is then checked against the identity the scan
// recorded for it and acted on relative to the opened folder, never by its path again.
//
// - A link anywhere on the path (the item itself may be one: it is acted on as a link) refuses
//   the item; so does another item under its name, or another mount where the scan saw it (two
//   bind mounts of one file system share the device but not the mount id).
// - The folders are opened O_PATH: enough for the *at calls, without a right to read them.
// - Any thread; nothing here is shared.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// An owned descriptor, closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Who an item is: its (device, inode) and the mount it was seen through. A mount id of 0 stands
// for one that was not recorded and is then not compared.
struct ItemIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t mountId = 0;

    bool operator==(const ItemIdentity&) const = default;
    // The same file, through whichever mount.
    bool sameFileAs(const ItemIdentity& other) const { return device == other.device && inode == other.inode; }
    // The same file through the same mount, as far as both sides know the mount.
    bool matches(const ItemIdentity& recorded) const {
        return sameFileAs(recorded) && (recorded.mountId == 0 || mountId == 0 || mountId == recorded.mountId);
    }
};

// What stat tells of an entry besides who it is.
struct ItemState {
    ItemIdentity identity;
    std::uint32_t mode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSeconds = 0;
    std::uint32_t mtimeNanoseconds = 0;
    bool operator==(const ItemState&) const = default;
};

enum class ReachRefusal {
    none,
    gone,          // nothing under the name (or a folder of the path is missing)
    linkOnPath,    // a folder of the path is a link
    replaced,      // another item under the name
    mountChanged,  // the same file, seen through another mount
    invalidPath,   // not absolute, or ".", ".." or empty components
    failed,        // the system refused to look (the errno says why)
};

// The folder holding an item, opened and checked, and the item's name in it.
struct ReachedItem {
    UniqueFd folder;
    std::string name;
    ItemState state;
};

struct Reach {
    std::optional<ReachedItem> item;
    ReachRefusal refusal = ReachRefusal::none;
    int error = 0;  // an errno value fitting the refusal
    explicit operator bool() const { return item.has_value(); }
};

// Absolute, not "/", no NUL byte, and no empty, "." or ".." component (so no trailing "/").
bool isCleanAbsolutePath(const std::string& path);
// Opens an absolute folder path (or "/") without following any link on it; -1 with errno set
// (ELOOP for a link on the path).
UniqueFd openFolderNoFollow(const std::string& path);
// Tests: opens folder by folder, as on a kernel without openat2.
void setOpenat2DisabledForTesting(bool disabled);
// The entry `name` of an open folder, not followed; an empty name answers the folder itself.
std::optional<ItemState> stateAt(int folder, const std::string& name);
// The state of what is at the path, reached as above; none when it cannot be reached.
std::optional<ItemState> stateOf(const std::string& path);
// Reaches the item at the path and, with `recorded`, refuses it unless it matches.
Reach reachItem(const std::string& path, const std::optional<ItemIdentity>& recorded);

// Why an item was left alone, for the user: names the item by its display name.
std::string reachRefusalText(ReachRefusal refusal, int error, const std::string& path);

}  // namespace platform
