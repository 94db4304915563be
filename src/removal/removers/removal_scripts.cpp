#include "removal/removers/removal_scripts.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "collection/system_files_checker.h"
#include "platform/item_reach.h"
#include "platform/mounted_volumes.h"
#include "removal/script_tasks/shell_path.h"

bool RemovalPathPolicy::isCleanAbsolute(const std::string& path) { return platform::isCleanAbsolutePath(path); }

bool RemovalPathPolicy::mayName(const std::string& path) const {
    if (!isCleanAbsolute(path)) return false;
    if (isMountPoint_ && isMountPoint_(path)) return false;
    if (isSystemPath_ && isSystemPath_(path)) return false;
    return true;
}

std::shared_ptr<const RemovalPathPolicy> RemovalPathPolicy::system() {
    static const auto policy = std::make_shared<const RemovalPathPolicy>(
        [](const std::string& path) {
            const auto mounts = platform::MountedVolumes().allMounts();
            return std::any_of(mounts.begin(), mounts.end(),
                               [&](const platform::MountEntry& mount) { return mount.mountPoint == path; });
        },
        [](const std::string& path) { return SystemFilesChecker::isSystemFileAt(path); });
    return policy;
}

namespace {

// The paths in first-seen order, each once.
std::vector<std::string> distinct(const std::vector<std::string>& paths) {
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    for (const auto& path : paths)
        if (seen.insert(path).second) result.push_back(path);
    return result;
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// "$( )" drops every trailing line feed of what it reads, so the link's text is read with a
// mark after it: a folder named "d<LF>" is not "d".
const std::string& pinnedFunction() {
    static const std::string text = R"BASH(# pinned FD FOLDER: FD is FOLDER as written, reached through no link.
pinned () {
    local target
    target=$(readlink -n -- "/proc/self/fd/$1" && printf x) || return 1
    [[ ${target%x} == "$2" ]]
}
)BASH";
    return text;
}

}  // namespace

const std::string& RemovePermanentlyBashScript::contents() {
    // Root acts only inside the item's folder, opened once and checked to be that folder as
    // written (no link on its path) and to hold the recorded file; nothing is named by its full
    // path again.
    static const std::string text = pinnedFunction() + R"BASH(# removepinned SRC DEV:INO UNLOCKPARENT UNLOCKITEM: FLAGS are "", "i", "a" or "ia".
removepinned () {
    local source=$1 identity=$2 parentflags=$3 itemflags=$4
    local folder=${source%/*}
    [[ -n $folder ]] || folder=/
    (
        exec 3< "$folder/." || exit 1
        pinned 3 "$folder" || exit 1
        cd -P /proc/self/fd/3 || exit 1
        local name=${source##*/}
        [[ $(stat -c %d:%i -- "./$name") == "$identity" ]] || exit 1
        [[ $parentflags == *i* ]] && chattr -i -- .
        [[ $parentflags == *a* ]] && chattr -a -- .
        if [[ ! -L ./$name ]]; then
            [[ $itemflags == *i* ]] && chattr -i -- "./$name"
            [[ $itemflags == *a* ]] && chattr -a -- "./$name"
        fi
        # The walk stays on one file system: a mount inside the item is not the user's choice.
        rm -rf --one-file-system -- "./$name"
    )
}
)BASH";
    return text;
}

RemovePermanentlyBashScript::RemovePermanentlyBashScript(std::vector<PinnedRemoval> items,
                                                         std::shared_ptr<const RemovalPathPolicy> policy,
                                                         std::shared_ptr<const RemovalAttributesSource> source)
    : items_(std::move(items)), policy_(std::move(policy)), source_(std::move(source)) {}

std::string RemovePermanentlyBashScript::buildScript() {
    const auto flags = [](const std::optional<RemovalPathAttributes>& attributes) {
        std::string text;
        if (attributes && attributes->immutable) text += "i";
        if (attributes && attributes->appendOnly) text += "a";
        return text;
    };
    std::string lines;
    std::unordered_set<std::string> seen;
    for (const auto& item : items_) {
        if (!policy_->mayName(item.path) || !seen.insert(item.path).second) continue;
        const auto attributes = source_->attributes(item.path);
        if (!attributes) continue;
        const std::string parent = removalParentPath(item.path);
        const std::string parentFlags = policy_->mayName(parent) ? flags(source_->attributes(parent)) : "";
        lines += "removepinned " + singleQuoteForShell(item.path) + " " + identityText(item.identity) + " '" +
                 parentFlags + "' '" + (attributes->isSymbolicLink ? "" : flags(attributes)) + "'\n";
    }
    return lines.empty() ? std::string() : contents() + lines;
}

const std::string& MakeTrashFoldersBashScript::contents() {
    // Each folder is opened once and checked through that descriptor (no link on its path, its
    // kind, owner and sticky bit); later steps work inside it, so no swap after a check counts.
    static const std::string text = pinnedFunction() + R"BASH(# ownfolder UID GID NAME: NAME in the current folder is a folder of UID's, made 0700 for it if missing.
ownfolder () {
    (
        local here=${PWD%/} made=
        if [[ ! -e $3 && ! -L $3 ]]; then
            mkdir -m 0700 -- "$3" || exit 1
            made=1
        fi
        [[ -d $3 && ! -L $3 ]] || exit 1
        exec 5< "$3/." || exit 1
        pinned 5 "$here/$3" || exit 1
        if [[ -n $made ]]; then
            # Only the empty folder made here goes to the user: whoever owns the folder above
            # may have renamed another one, made ready for them, into its place.
            [[ $(stat -c %u -- /proc/self/fd/5/.) == "$EUID" && -z $(ls -A -- /proc/self/fd/5/.) ]] || exit 1
            chown -h -- "$1:$2" /proc/self/fd/5/. || exit 1
        fi
        # As the user's own Trash code judges it: theirs alone.
        [[ $(stat -c %u:%a -- /proc/self/fd/5/.) == "$1:700" ]]
    )
}
# maketrashfolder UID GID TOPDIR: the Trash folder that the user's own Trash code will choose.
maketrashfolder () {
    (
        local top=${3%/}
        exec 3< "$3/." || exit 1
        pinned 3 "${top:-/}" || exit 1
        cd -P /proc/self/fd/3 || exit 1
        if [[ -d .Trash && ! -L .Trash ]] && exec 4< .Trash/. && pinned 4 "$top/.Trash" && [[ -k /proc/self/fd/4/. ]] &&
            (cd -P /proc/self/fd/4 && ownfolder "$1" "$2" "$1"); then
            exit 0
        fi
        ownfolder "$1" "$2" ".Trash-$1"
    )
}
)BASH";
    return text;
}

MakeTrashFoldersBashScript::MakeTrashFoldersBashScript(uid_t uid, gid_t gid, std::vector<std::string> mountTops)
    : uid_(uid), gid_(gid), tops_(std::move(mountTops)) {}

std::string MakeTrashFoldersBashScript::buildScript() {
    std::string text = contents();
    for (const auto& top : distinct(tops_)) {
        if (top != "/" && !RemovalPathPolicy::isCleanAbsolute(top)) continue;
        text += "maketrashfolder " + std::to_string(uid_) + " " + std::to_string(gid_) + " " +
                singleQuoteForShell(top) + "\n";
    }
    return text;
}

const std::string& MoveToTrashUsingShellBashScript::contents() {
    // The item is reached through a descriptor of its folder, checked to be the folder as
    // written (a link anywhere on its path would show in the descriptor's path), so that no
    // folder swapped on the path can bring another file under mv. Both folders must be the
    // recorded mount: two bind mounts share a device, and a rename between them would turn
    // into a copy.
    static const std::string text = pinnedFunction() + R"BASH(# mountof FD: the mount id of an open descriptor.
mountof () {
    local key value
    while read -r key value; do
        [[ $key == mnt_id: ]] && { echo "$value"; return 0; }
    done < "/proc/$BASHPID/fdinfo/$1"
    return 1
}
# movetotrash UID SRC TRASHDIR NAME DEV:INO MOUNT
movetotrash () {
    local uid=$1 source=$2 trash=$3 name=$4 identity=$5 mount=$6
    local folder=${source%/*}
    [[ -n $folder ]] || folder=/
    (
        exec 3< "$folder/." 4< "$trash/files/." || exit 1
        pinned 3 "$folder" && pinned 4 "$trash/files" || exit 1
        cd -P /proc/self/fd/4 || exit 1
        read -r owner mode device < <(stat -c '%u %a %d' -- .) || exit 1
        [[ $owner == "$uid" ]] || exit 1
        (( (8#$mode & 8#002) == 0 )) || exit 1
        item=/proc/self/fd/3/${source##*/}
        [[ $(stat -c %d:%i -- "$item") == "$identity" ]] || exit 1
        [[ ${identity%%:*} == "$device" ]] || exit 1
        local from into
        from=$(mountof 3) && into=$(mountof 4) || exit 1
        [[ $from == "$into" && ( $mount == 0 || $from == "$mount" ) ]] || exit 1
        mv -n -T -- "$item" "./$name" || exit 1
        # Another file given the name between the check and the move goes back.
        if [[ $(stat -c %d:%i -- "./$name") != "$identity" ]]; then
            mv -n -T -- "./$name" "$item"
            exit 1
        fi
    )
}
)BASH";
    return text;
}

MoveToTrashUsingShellBashScript::MoveToTrashUsingShellBashScript(uid_t uid, std::vector<TrashMove> moves,
                                                                 std::shared_ptr<const RemovalPathPolicy> policy)
    : uid_(uid), moves_(std::move(moves)), policy_(std::move(policy)) {}

std::string MoveToTrashUsingShellBashScript::buildScript() {
    std::string text = contents() + "\n";
    std::unordered_set<std::string> seen;
    for (const auto& move : moves_) {
        if (!policy_->mayName(move.source) || !RemovalPathPolicy::isCleanAbsolute(move.trashFolder) ||
            !isPlainName(move.name) || !seen.insert(move.source).second)
            continue;
        text += "\nmovetotrash " + std::to_string(uid_) + " " + singleQuoteForShell(move.source) + " " +
                singleQuoteForShell(move.trashFolder) + " " + singleQuoteForShell(move.name) + " " +
                identityText(move.identity) + " " + std::to_string(move.identity.mountId);
    }
    return text;
}

UnlockSystemLockedFilesScript::UnlockSystemLockedFilesScript(std::vector<std::string> paths,
                                                             std::shared_ptr<const RemovalPathPolicy> policy)
    : paths_(std::move(paths)), policy_(std::move(policy)) {}

std::string UnlockSystemLockedFilesScript::buildScript() {
    std::string arguments;
    for (const auto& path : paths_)
        if (policy_->mayName(path)) arguments += singleQuoteForShell(path) + " ";
    return "chattr -i -- " + arguments + "\nchattr -a -- " + arguments;
}

MoveFileUsingShellBashScript::MoveFileUsingShellBashScript(std::string fromPath, std::string toPath,
                                                           std::shared_ptr<const RemovalPathPolicy> policy)
    : fromPath_(std::move(fromPath)), toPath_(std::move(toPath)), policy_(std::move(policy)) {}

std::string MoveFileUsingShellBashScript::buildScript() {
    if (!policy_->mayName(fromPath_) || !RemovalPathPolicy::isCleanAbsolute(toPath_)) return {};
    // -T: a target that is, or becomes during the prompt, a link to a folder is not gone into.
    return "cp -a -n -T -- " + singleQuoteForShell(fromPath_) + " " + singleQuoteForShell(toPath_);
}
