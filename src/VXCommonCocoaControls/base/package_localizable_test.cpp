#include "VXCommonCocoaControls/base/package_localizable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "VXCommonCocoaControls/base/package_text_registry.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "localization/text_table_test_support.h"

namespace {

// One table name in both bundles, each with its own text for the same key.
class ProbeLocalizable {
public:
    ORDWELL_TEXT_TABLE(ProbeLocalizable)
    VX_PACKAGE_TEXT(greeting, "Greeting", "Hello")
    VX_PACKAGE_TEXT(farewell, "Farewell", "Goodbye")
    VX_PACKAGE_FORMATTED_TEXT(countForItems, "CountForItems", "%d items in %@", (std::int64_t count, std::string_view where),
                              (count, where))
};

class MainProbeLocalizable {
public:
    static constexpr std::string_view tableName = "ProbeLocalizable";
    ORDWELL_TEXT(greeting, "Greeting", "Hello")
};

// The tests run in an application bundle of their own; the package bundle is found in it once.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new localization::test_support::TestBundleEnvironment([](auto& bundle) {
        const std::string package = std::string(VXCommonCocoaControls::kBundleName) + ".bundle";
        bundle.addTable("ProbeLocalizable", "\"Greeting\" = \"Main hello\";\n");
        bundle.addResource(package + "/en.lproj/ProbeLocalizable.strings",
                           "\"Greeting\" = \"Package hello\";\n\"CountForItems\" = \"%2$@ holds %1$d\";\n");
        // Every generated table of the package in both bundles: "<key>" in the package's, "main" in the main one's.
        std::map<std::string, std::pair<std::string, std::string>> tables;
        for (const auto& entry : VXCommonCocoaControls::generated::textEntries()) {
            const std::string key(entry.key);
            tables[std::string(entry.table)].first += "\"" + key + "\" = \"<" + key + ">\";\n";
            tables[std::string(entry.table)].second += "\"" + key + "\" = \"main\";\n";
        }
        for (const auto& [table, contents] : tables) {
            bundle.addResource(package + "/en.lproj/" + table + ".strings", contents.first);
            bundle.addTable(table, contents.second);
        }
    }));

TEST(PackageLocalizable, AnEntryIsFoundInThePackageBundleNotTheMainOne) {
    EXPECT_EQ(ProbeLocalizable::greeting(), "Package hello");
    EXPECT_EQ(MainProbeLocalizable::greeting(), "Main hello") << "the same table of the main bundle";
    EXPECT_EQ(ProbeLocalizable::farewell(), "Goodbye") << "no entry: the English default";
    EXPECT_EQ(ProbeLocalizable::countForItems(3, "Trash"), "Trash holds 3");
    EXPECT_TRUE(VXCommonCocoaControls::packageBundle().bundlePath().ends_with(
        std::string(VXCommonCocoaControls::kBundleName) + ".bundle"));
}

TEST(PackageLocalizable, EveryGeneratedTableOfThePackageReadsItsOwnKeysFromThePackageBundle) {
    const auto& entries = VXCommonCocoaControls::generated::textEntries();
    ASSERT_EQ(entries.size(), 113u);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.read(), "<" + std::string(entry.key) + ">") << entry.table << " " << entry.member;
    }
}

}  // namespace
