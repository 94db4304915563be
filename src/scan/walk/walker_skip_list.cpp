/*
 * Looks up who the user is and tells a walk which entries to leave out, matching both an entry's
 * name and the exact path of its holding folder. The paths are fixed at construction; only the
 * answer for "Containers" can change later.
 */
#include "scan/walk/walker_skip_list.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "foundation/paths_generator.h"
#include "foundation/permission_state.h"
#include "foundation/string_helpers.h"

UserInfo::UserInfo() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and then leaves found null, so both are
    // tested; on either outcome userID_ stays empty.
    if (getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        userID_ = std::to_string(static_cast<unsigned>(found->pw_uid));
    }
    homePath_ = PathsGenerator().getHomeDirectory();
}

std::optional<std::string> UserInfo::userID() const {
    std::lock_guard guard(mutex_);
    return userID_;
}

std::string UserInfo::homePath() const {
    std::lock_guard guard(mutex_);
    return homePath_;
}

TWalkerSkipList::TWalkerSkipList()
    : TWalkerSkipList(PathsGenerator::GetInstance().buildUserLibraryDirectory(),
                      PathsGenerator::GetInstance().buildUserApplicationSupportDirectory()) {}

// The Preferences path is built from the member, since the parameter has been moved from by then;
// this relies on userLibraryPath_ being declared first.
TWalkerSkipList::TWalkerSkipList(std::string userLibraryPath, std::string userApplicationSupportPath,
                                 FullDiskAccessTest fullDiskAccess)
    : userLibraryPath_(std::move(userLibraryPath)),
      userApplicationSupportPath_(std::move(userApplicationSupportPath)),
      userPreferencesPath_(StringExtension::appendingPathComponent(userLibraryPath_, "Preferences")),
      fullDiskAccess_(fullDiskAccess ? std::move(fullDiskAccess)
                                     : FullDiskAccessTest(&SecurityAndPrivacyAccessManagerObjc::isFullDiskAccessGranted)) {}

bool TWalkerSkipList::isInExcludeListName(const std::string& name, const std::string& inPath) const {
    if (name == "Calendars") return inPath == userLibraryPath_;
    if (name == "AddressBook") return inPath == userApplicationSupportPath_;
    if (name == "com.apple.AddressBook.plist") return inPath == userPreferencesPath_;
    // The folder is compared first, so a "Containers" elsewhere never triggers the access
    // question.
    if (name == "Containers") return inPath == userLibraryPath_ && !fullDiskAccess_();
    return false;
}
