/*
 * Checks the search order, the code folder, the single lookup under concurrent reads and the fatal
 * stop when nothing is found. The order is tested on a temporary application tree whose bundle
 * copies each carry a marker, so the text read back tells which candidate won. The last two cases
 * go through the kit's real accessor, which keeps its bundle for the whole process, so they have
 * to set the main bundle before the first read.
 */
#include "VXCocoaPackage/bundle/resource_bundle_locator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "VXCocoaPackage/bundle/resource_bundle_accessor.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "Probe_Probe";

// An application bundle with a copy of the probe bundle in any of the three candidate places;
// each copy holds a file naming where it lies.
struct Tree {
    // Must stay ahead of app and code: both are built from its path, and members are initialised
    // in declaration order.
    testsupport::TempDir dir{"ordwell-bundle-locator"};
    fs::path app = dir.path() / "Probe.app";
    fs::path code = dir.path() / "lib";

    // Contents/Resources is not made here, so it stays an absent candidate until place() creates
    // it together with a bundle.
    Tree() {
        fs::create_directories(app / "Contents/MacOS");
        fs::create_directories(code);
    }
    void place(const fs::path& folder, const std::string& where) const {
        fs::create_directories(folder / (std::string(kName) + ".bundle"));
        std::ofstream(folder / (std::string(kName) + ".bundle") / "where") << where;
    }
    fs::path resources() const { return app / "Contents/Resources"; }
    std::optional<std::string> found() const {
        auto bundle = ResourceBundleLocator::lookUp(
            ResourceBundleLocator::candidateFolders(platform::Bundle(app.string()), code.string()), kName);
        if (!bundle) return std::nullopt;
        // The resource path of a flat bundle is the bundle folder itself, so the marker written by
        // place() lies directly under it.
        std::ifstream in(fs::path(bundle->resourcePath()) / "where");
        std::string where;
        in >> where;
        return where;
    }
};

}  // namespace

TEST(ResourceBundleLocator, TakesTheCandidatesInOrderAndSkipsAbsentFolders) {
    Tree tree;
    // No resources folder yet: the code folder and the main bundle's folder remain.
    EXPECT_EQ(ResourceBundleLocator::candidateFolders(platform::Bundle(tree.app.string()), tree.code.string()),
              (std::vector<std::string>{tree.code.string(), tree.app.string()}));
    // Both remaining folders exist but hold no bundle yet, which gives an empty result and not an
    // error.
    EXPECT_EQ(tree.found(), std::nullopt);

    // Copies are added from the last candidate to the first and none is removed, so each new one
    // has to win over those already there.
    tree.place(tree.app, "beside");
    EXPECT_EQ(tree.found(), "beside");
    tree.place(tree.code, "code");
    EXPECT_EQ(tree.found(), "code");
    tree.place(tree.resources(), "resources");
    EXPECT_EQ(tree.found(), "resources");

    EXPECT_EQ(ResourceBundleLocator::candidateFolders(platform::Bundle(tree.app.string()), tree.code.string()),
              (std::vector<std::string>{tree.resources().string(), tree.code.string(), tree.app.string()}));
    // Outside any bundle (a test, a tool) only the code folder is left.
    EXPECT_EQ(ResourceBundleLocator::candidateFolders(platform::Bundle(), tree.code.string()),
              std::vector<std::string>{tree.code.string()});
    EXPECT_EQ(ResourceBundleLocator::candidateFolders(platform::Bundle(), std::nullopt), std::vector<std::string>{});
}

TEST(ResourceBundleLocator, CodeFolderIsTheFolderOfThisProgram) {
    // Its address lies in this test program's own image, so the loader has to lead to the same
    // file as /proc/self/exe.
    static const char anchor = 0;
    const auto folder = ResourceBundleLocator::codeFolder(&anchor);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, fs::canonical("/proc/self/exe").parent_path().string());
}

TEST(ResourceBundleLocator, ConcurrentFirstReadsRunOneLookup) {
    Tree tree;
    tree.place(tree.code, "code");
    std::atomic<int> lookups{0};
    ResourceBundleLocator locator(kName, [&] {
        ++lookups;
        // The pause gives the other threads time to arrive while the first lookup is still
        // running, so they have to wait for it instead of finding it done.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return platform::Bundle::open((tree.code / "Probe_Probe.bundle").string());
    });
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed, and the joins come before the first read.
    std::vector<const platform::Bundle*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &locator.bundle(); });
    for (auto& t : threads) t.join();
    EXPECT_EQ(lookups.load(), 1);
    for (const platform::Bundle* bundle : seen) EXPECT_EQ(bundle, seen[0]);
    EXPECT_EQ(seen[0]->bundlePath(), (tree.code / "Probe_Probe.bundle").string());
    locator.bundle();
    EXPECT_EQ(lookups.load(), 1);
}

TEST(ResourceBundleLocatorDeathTest, AMissingBundleStopsTheProgram) {
    // This style runs the test program afresh for the child process instead of only forking, which
    // matters in a program that also starts threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ResourceBundleLocator locator("Nowhere_Nowhere", [] { return std::optional<platform::Bundle>(); });
    EXPECT_DEATH(locator.bundle(), "^Fatal error: unable to find bundle named Nowhere_Nowhere\n");
}

TEST(ResourceBundleLocatorDeathTest, TheKitsBundleIsNotTheMainOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A main bundle without the kit's bundle, and a test program without one beside it.
    testsupport::TempDir dir("ordwell-bundle-locator");
    fs::create_directories(dir.path() / "Bare.app/Contents/Resources");
    // The main bundle is replaced inside the death statement, so only the child process sees the
    // change. A child that had inherited an already found kit bundle would get it back from
    // packageBundle() and not stop.
    EXPECT_DEATH(
        {
            platform::Bundle::setMainForTesting((dir.path() / "Bare.app").string());
            VXCocoaPackage::packageBundle();
        },
        "unable to find bundle named VXCocoaPackage_VXCocoaPackage\n");
}

TEST(ResourceBundleLocator, TheBuiltApplicationHoldsTheKitsBundle) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    const platform::Bundle& bundle = VXCocoaPackage::packageBundle();
    // The reference is to the kit's kept bundle, not to the main one, so it stays good after the
    // restore.
    platform::Bundle::restoreMainForTesting();
    EXPECT_EQ(bundle.bundlePath(),
              (fs::path(ORDWELL_BUNDLE_DIR) / "Contents/Resources/VXCocoaPackage_VXCocoaPackage.bundle").string());
}
