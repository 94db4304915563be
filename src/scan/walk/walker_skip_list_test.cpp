/*
 * Checks the skip rules against made-up folders and a switchable access answer, then the user's
 * details and the default paths under a temporary home.
 */
#include <gtest/gtest.h>

#include "scan/walk/walker_skip_list.h"
#include "testsupport/temp_home.h"

namespace {

TEST(WalkerSkipListTest, ExactNamesInExactFolders) {
    bool granted = false;
    // The lambda holds granted by reference, so setting it later changes the answer of this same
    // list.
    TWalkerSkipList list("/h/Library", "/h/.local/share", [&] { return granted; });
    // Right names also appear with wrong folders; "/h/Library/" does not match "/h/Library"
    // because the trailing slash counts in a text comparison.
    struct Case {
        const char* name;
        const char* folder;
        bool skipped;
    } cases[] = {
        {"Calendars", "/h/Library", true},
        {"Calendars", "/h/.local/share", false},
        {"Calendars", "/h/Library/", false},
        {"AddressBook", "/h/.local/share", true},
        {"AddressBook", "/h/Library", false},
        {"com.apple.AddressBook.plist", "/h/Library/Preferences", true},
        {"Containers", "/h/Library", true},
        {"Containers", "/h/Documents", false},
        {"Mail", "/h/Library", false},
    };
    for (const Case& c : cases) EXPECT_EQ(list.isInExcludeListName(c.name, c.folder), c.skipped) << c.name << c.folder;
    granted = true;  // asked at each test
    EXPECT_FALSE(list.isInExcludeListName("Containers", "/h/Library"));
}

TEST(WalkerSkipListTest, UserInfoFollowsHome) {
    // Must exist before UserInfo, which reads the home folder once, in its constructor.
    testsupport::ScopedHome home;
    UserInfo info;
    EXPECT_EQ(info.homePath(), home.home().string());
    EXPECT_TRUE(info.userID().has_value());
    TWalkerSkipList list;
    EXPECT_EQ(list.userPreferencesPath(), list.userLibraryPath() + "/Preferences");
}

}  // namespace
