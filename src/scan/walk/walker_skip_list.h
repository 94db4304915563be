#pragma once

// The entries of the user's Library that a walk leaves out, and who the user is.

#include <functional>
#include <mutex>
#include <optional>
#include <string>

class UserInfo {
public:
    // The current user's id in decimal (none without a user-database entry) and home folder,
    // which follows the rest of the program: $HOME first, then the entry, then "/home/<login>".
    UserInfo();
    std::optional<std::string> userID() const;
    std::string homePath() const;

private:
    mutable std::mutex mutex_;
    std::optional<std::string> userID_;
    std::string homePath_;
};

class TWalkerSkipList {
public:
    // Asked at each test of "Containers"; the default asks the platform for full disk access.
    using FullDiskAccessTest = std::function<bool()>;

    // Paths from the user's Library folder of the folder table (PathsGenerator, made for the
    // home of UserInfo).
    TWalkerSkipList();
    // The same from a given Library and Application Support folder (tests).
    TWalkerSkipList(std::string userLibraryPath, std::string userApplicationSupportPath,
                    FullDiskAccessTest fullDiskAccess = {});

    // Exact text comparisons of the name and of the holding folder's path:
    // "Calendars" in the Library, "AddressBook" in Application Support and
    // "com.apple.AddressBook.plist" in Library/Preferences always; "Containers" in the Library
    // while full disk access is not granted.
    bool isInExcludeListName(const std::string& name, const std::string& inPath) const;

    const std::string& userLibraryPath() const { return userLibraryPath_; }
    const std::string& userApplicationSupportPath() const { return userApplicationSupportPath_; }
    const std::string& userPreferencesPath() const { return userPreferencesPath_; }

private:
    std::string userLibraryPath_;
    std::string userApplicationSupportPath_;
    std::string userPreferencesPath_;
    FullDiskAccessTest fullDiskAccess_;
};
