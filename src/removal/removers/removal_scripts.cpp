#include "removal/removers/removal_scripts.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "collection/system_files_checker.h"
#include "platform/mounted_volumes.h"
#include "removal/script_tasks/shell_path.h"

bool RemovalPathPolicy::isCleanAbsolute(const std::string& path) {
    if (path.size() < 2 || path[0] != '/') return false;
    std::size_t start = 1;
    for (;;) {
        const std::size_t end = path.find('/', start);
        const std::string_view part = std::string_view(path).substr(start, end == std::string::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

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

std::string unlockLines(const std::string& path, const RemovalPathAttributes& attributes) {
    std::string text;
    if (attributes.immutable) text += "chattr -i -- " + singleQuoteForShell(path) + "\n";
    if (attributes.appendOnly) text += "chattr -a -- " + singleQuoteForShell(path) + "\n";
    return text;
}

// The paths in first-seen order, each once.
std::vector<std::string> distinct(const std::vector<std::string>& paths) {
    std::vector<std::string> result;
    std::unordered_set<std::string> seen;
    for (const auto& path : paths)
        if (seen.insert(path).second) result.push_back(path);
    return result;
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

RemovePermanentlyBashScript::RemovePermanentlyBashScript(std::vector<std::string> paths,
                                                         std::shared_ptr<const RemovalPathPolicy> policy,
                                                         std::shared_ptr<const RemovalAttributesSource> source)
    : paths_(std::move(paths)), policy_(std::move(policy)), source_(std::move(source)) {}

std::string RemovePermanentlyBashScript::buildScript() {
    std::vector<std::string> items;
    for (const auto& path : distinct(paths_))
        if (policy_->mayName(path)) items.push_back(path);
    std::vector<std::string> parents;
    for (const auto& path : items) parents.push_back(removalParentPath(path));

    std::string text;
    for (const auto& parent : distinct(parents)) {
        if (!policy_->mayName(parent)) continue;
        if (const auto attributes = source_->attributes(parent)) text += unlockLines(parent, *attributes);
    }
    for (const auto& item : items) {
        const auto attributes = source_->attributes(item);
        if (!attributes) continue;
        text += unlockLines(item, *attributes);
        text += "rm -rf -- " + singleQuoteForShell(item) + "\n";
    }
    return text;
}

const std::string& MakeTrashFoldersBashScript::contents() {
    static const std::string text = R"BASH(# ownfolder UID GID FOLDER NAME: FOLDER/NAME is a folder of UID's, made 0700 for it if missing.
ownfolder () {
    (
        cd -P -- "$3" || exit 1
        if [[ ! -e $4 && ! -L $4 ]]; then
            mkdir -m 0700 -- "$4" && chown -h -- "$1:$2" "$4" || exit 1
        fi
        [[ -d $4 && ! -L $4 ]] && [[ $(stat -c %u -- "$4") == "$1" ]]
    )
}
# maketrashfolder UID GID TOPDIR: the Trash folder that the user's own Trash code will choose.
maketrashfolder () {
    (
        cd -P -- "$3" || exit 1
        if [[ -d .Trash && ! -L .Trash && -k .Trash ]] && ownfolder "$1" "$2" .Trash "$1"; then
            exit 0
        fi
        ownfolder "$1" "$2" . ".Trash-$1"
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
    // The item is reached through a descriptor of its folder, so that no folder swapped on its
    // path after the identity check can bring another file under mv.
    static const std::string text = R"BASH(# movetotrash UID SRC TRASHDIR NAME DEV:INO
movetotrash () {
    local uid=$1 source=$2 trash=$3 name=$4 identity=$5
    local folder=${source%/*}
    [[ -n $folder ]] || folder=/
    (
        cd -P -- "$trash/files" || exit 1
        read -r owner mode device < <(stat -c '%u %a %d' -- .) || exit 1
        [[ $owner == "$uid" ]] || exit 1
        (( (8#$mode & 8#002) == 0 )) || exit 1
        exec 3< "$folder/." || exit 1
        item=/proc/self/fd/3/${source##*/}
        [[ $(stat -c %d:%i -- "$item") == "$identity" ]] || exit 1
        [[ ${identity%%:*} == "$device" ]] || exit 1
        mv -n -T -- "$item" "./$name"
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
                move.identity.text();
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
    return "cp -a -n -- " + singleQuoteForShell(fromPath_) + " " + singleQuoteForShell(toPath_);
}
