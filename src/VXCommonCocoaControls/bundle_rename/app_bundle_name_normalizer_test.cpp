#include "VXCommonCocoaControls/bundle_rename/app_bundle_name_normalizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VXCommonCocoaControls/bundle_rename/bundle_rename_test_support.h"

namespace fs = std::filesystem;
using bundle_rename_test::BundleFolder;
using bundle_rename_test::FakeSystem;

TEST(AppBundleNameNormalizer, PreferredFileNames) {
    struct Case {
        const char* file;
        const char* display;
        std::optional<std::string> preferred;
    };
    const std::vector<Case> cases = {
        {"Sample 5.app", "Sample 6", "Sample 6.app"},
        {"Sample 4.app", "Sample 6", "Sample 6.app"},
        {"Sample 05.app", "Sample 6", "Sample 6.app"},
        {"Sample 3.app", "Sample 6", std::nullopt},
        {"Sample 6.app", "Sample 6", std::nullopt},
        {"Sample 7.app", "Sample 6", std::nullopt},
        {"Sample.app", "Sample 6", std::nullopt},
        {"Sample 5 beta.app", "Sample 6", std::nullopt},
        {"Other 5.app", "Sample 6", std::nullopt},
        {"sample 5.app", "Sample 6", std::nullopt},
        {"Sample Pro 5.app", "Sample Pro 6", "Sample Pro 6.app"},
        {"Sample 5", "Sample 6", "Sample 6"},
        {"Sample 5.app", "Sample", std::nullopt},
        {"Sample 5.app", "Sample six", std::nullopt},
        {"Sample 5.app", "Sample 6 ", std::nullopt},
        {"Sample \xd9\xa5.app", "Sample 6", std::nullopt},  // an Arabic-Indic five
        {"Sample 5.app", "Sample \xd9\xa6", std::nullopt},
        {"Sample 5.app", "Sample 99999999999999999999", std::nullopt},
        {"Sample 9223372036854775805.app", "Sample 9223372036854775807", "Sample 9223372036854775807.app"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppBundleNameNormalizer::preferredFileName(c.file, c.display), c.preferred) << c.file << " / " << c.display;

    EXPECT_EQ(AppBundleNameNormalizer::preferredBundleURL("/Applications/Sample 5.app", "Sample 6"), "/Applications/Sample 6.app");
    EXPECT_EQ(AppBundleNameNormalizer::preferredBundleURL("/private/var/AppTranslocation/X/d/Sample 5.app", "Sample 6"),
              std::nullopt);
    EXPECT_EQ(AppBundleNameNormalizer::preferredBundleURL("/Applications/Sample 5.app", "Sample/x 6"), std::nullopt)
        << "a display name with a slash names no file beside the bundle";
}

TEST(AppBundleNameNormalizer, ARelaunchDropsTheProgramAndProcessSerialArguments) {
    EXPECT_EQ(AppBundleNameNormalizer::keptArguments({"/path/to/executable", "-psn_0_4711", "pathToScan:/Users/me"}),
              std::vector<std::string>{"pathToScan:/Users/me"});
    EXPECT_EQ(AppBundleNameNormalizer::keptArguments({}), std::vector<std::string>{});
}

TEST(AppBundleNameNormalizer, AWritableOutdatedBundleIsRenamedAndItsNewProgramStarted) {
    BundleFolder folder;
    const std::string old = folder.makeBundle("Sample 5.app", "Sample 6");
    FakeSystem system;
    system.arguments = {old + "/Contents/MacOS/Sample", "-psn_0_1", "pathToScan:/srv/it's -n"};
    AppBundleNameNormalizer normalizer(platform::Bundle(old), true, nullptr, system.system());

    EXPECT_EQ(normalizer.privilegedRenameTargetURL(), std::nullopt) << "writable: no offer";
    EXPECT_TRUE(normalizer.renameAndRelaunchIfNeeded());
    const std::string renamed = folder.path("Sample 6.app");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(renamed));
    ASSERT_EQ(system.started.size(), 1u);
    EXPECT_EQ(system.started[0].first, renamed + "/Contents/MacOS/Sample");
    EXPECT_EQ(system.started[0].second, std::vector<std::string>{"pathToScan:/srv/it's -n"});
}

TEST(AppBundleNameNormalizer, RefusalsLeaveTheBundleAlone) {
    struct Case {
        const char* what;
        const char* file;
        bool autorename;
        bool writable;
        bool parentWritable;
        bool targetExists;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"autorename off", "Sample 5.app", false, true, true, false, false},
        {"an existing target stops both roads", "Sample 5.app", true, false, false, true, false},
        {"the bundle read-only: offered", "Sample 5.app", true, false, true, false, true},
        {"its folder read-only: offered", "Sample 5.app", true, true, false, false, true},
        {"no new name", "Sample 3.app", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        BundleFolder folder;
        const std::string old = folder.makeBundle(c.file, "Sample 6");
        if (c.targetExists) fs::create_directories(folder.path("Sample 6.app"));
        FakeSystem system;
        system.writable = {{old, c.writable}, {folder.root(), c.parentWritable}};
        AppBundleNameNormalizer normalizer(platform::Bundle(old), c.autorename, nullptr, system.system());
        EXPECT_EQ(normalizer.privilegedRenameTargetURL().has_value(), c.offered) << c.what;
        EXPECT_FALSE(normalizer.renameAndRelaunchIfNeeded()) << c.what;
        EXPECT_TRUE(fs::exists(old)) << c.what;
        EXPECT_TRUE(system.started.empty()) << c.what;
    }
}

TEST(AppBundleNameNormalizer, AFailedRelaunchMovesTheBundleBack) {
    BundleFolder folder;
    const std::string old = folder.makeBundle("Sample 5.app", "Sample 6");
    FakeSystem system;
    system.startSucceeds = false;
    AppBundleNameNormalizer normalizer(platform::Bundle(old), true, nullptr, system.system());
    EXPECT_FALSE(normalizer.renameAndRelaunchIfNeeded());
    EXPECT_TRUE(fs::exists(old));
    EXPECT_FALSE(fs::exists(folder.path("Sample 6.app")));
    EXPECT_EQ(system.started.size(), 1u);
}

TEST(AppBundleNameNormalizer, APrivilegedRenameSucceedsOnlyWhenTheBundleReallyMoved) {
    BundleFolder folder;
    const std::string old = folder.makeBundle("Sample 5.app", "Sample 6");
    const std::string target = folder.path("Sample 6.app");
    std::optional<bool> result;
    AppBundleNameNormalizer(platform::Bundle(old), true, nullptr).renameWithPrivileges(target, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false) << "without a privileged renamer";

    struct Renamer : AppBundlePrivilegedRenaming {
        bool reportSuccess = true;
        bool move = true;
        void renameAppBundleWithPrivileges(const std::string& from, const std::string& to,
                                           std::function<void(bool)> completion) override {
            if (move) fs::rename(from, to);
            completion(reportSuccess);
        }
    };
    auto renamer = std::make_shared<Renamer>();
    AppBundleNameNormalizer normalizer(platform::Bundle(old), true, renamer);
    renamer->move = false;
    normalizer.renameWithPrivileges(target, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false) << "reported success, but nothing moved";
    renamer->move = true;
    renamer->reportSuccess = false;
    normalizer.renameWithPrivileges(target, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false) << "moved, but reported failure";
    fs::rename(target, old);
    renamer->reportSuccess = true;
    normalizer.renameWithPrivileges(target, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
}

TEST(AppBundleNameNormalizer, TheDisplayNameAndThePreferredFileNameOfTheMainBundle) {
    BundleFolder folder;
    const std::string old = folder.makeBundle("Sample 5.app", "Sample 6");
    EXPECT_EQ(AppBundleNameNormalizer(platform::Bundle(old), true, nullptr).displayName(), "Sample 6");
    const std::string bare = folder.makeBundle("Bare 5.app", std::nullopt);
    EXPECT_EQ(AppBundleNameNormalizer(platform::Bundle(bare), true, nullptr).displayName(), std::nullopt);

    platform::Bundle::setMainForTesting(old);
    EXPECT_EQ(AppBundleNameNormalizer::preferredFileNameFor(old, true), "Sample 6.app");
    EXPECT_EQ(AppBundleNameNormalizer::preferredFileNameFor(old, false), "Sample 5.app");
    platform::Bundle::setMainForTesting(bare);
    EXPECT_EQ(AppBundleNameNormalizer::preferredFileNameFor(bare, true), "Bare 5.app");
    platform::Bundle::restoreMainForTesting();
}
