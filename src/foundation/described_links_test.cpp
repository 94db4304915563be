/*
 * Checks the exact text of links and nested groups, and how the update link gets its address from
 * an Info.plist. For the latter, each case writes a small bundle into a temporary directory and
 * makes it the main one. That replacement must be in place while the texts are asked for, because
 * the update link reads the bundle at the time of the call.
 */
#include "foundation/described_links.h"

#include "platform/bundle.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::shared_ptr<const DescriptiveTreeItem>>;

// A null url makes a link without an address, which differs from a link with an empty one.
std::shared_ptr<DescribedLinkImp> link(const char* url, const char* description) {
    return std::make_shared<DescribedLinkImp>(
        url ? std::optional<QUrl>(QUrl(QString::fromUtf8(url))) : std::nullopt, description);
}

// A bundle whose Info.plist has the given extra entries.
class MainBundle {
public:
    // The entries go into the plist's dictionary unescaped, so they must be well-formed key and
    // value elements; an empty string adds none.
    explicit MainBundle(const std::string& entries) {
        dir_.write("Tool.app/Contents/Info.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>CFBundleIdentifier</key><string>com.example.tool</string>" +
                       entries + "</dict></plist>\n");
        platform::Bundle::setMainForTesting((dir_.path() / "Tool.app").string());
    }
    // This body runs before dir_ is destroyed, so the main bundle is switched back while the
    // directory it was read from is still held.
    ~MainBundle() { platform::Bundle::restoreMainForTesting(); }

private:
    testsupport::TempDir dir_;
};

TEST(DescribedLinks, LinkTexts) {
    EXPECT_EQ(link("https://example.com/a?b=1", "Home page")->treeDescription(),
              "URL: https://example.com/a?b=1\nDescription: Home page");
    EXPECT_EQ(link(nullptr, "Nothing")->treeDescription(),
              "URL: No link provided\nDescription: Nothing");
    EXPECT_TRUE(link("https://example.com", "x")->subitems().empty());
}

TEST(DescribedLinks, GroupsIndentEveryLevel) {
    // A group without items still ends in the blank line and the four blanks that would precede
    // its first item.
    EXPECT_EQ(DescriptiveTreeItemImp("Empty", {}).treeDescription(),
              "Collection description: Empty\n\n    ");

    auto inner = std::make_shared<DescriptiveTreeItemImp>(
        "Inner", Items{link("https://a.example", "A"), link(nullptr, "B")});
    DescriptiveTreeItemImp outer("Outer", Items{link("https://c.example", "C"), inner});
    // The inner group's links end up eight blanks in, four from each group. The separating lines
    // hold blanks as well, so stripping trailing whitespace from these strings would break the
    // test.
    EXPECT_EQ(outer.treeDescription(),
              "Collection description: Outer\n\n"
              "    URL: https://c.example\n"
              "    Description: C\n"
              "    \n"
              "    Collection description: Inner\n"
              "    \n"
              "        URL: https://a.example\n"
              "        Description: A\n"
              "        \n"
              "        URL: No link provided\n"
              "        Description: B");
}

TEST(DescribedLinks, UpdateLinkFromInfoPlist) {
    {
        // The inner scope ends this replacement before the loop below sets up its own.
        MainBundle bundle("<key>SUFeedURL</key><string>https://updates.example.com/feed.xml</string>");
        auto links = SparkleUpdateLinks::makeDefault();
        EXPECT_EQ(links->description(), "Sparkle");
        ASSERT_EQ(links->subitems().size(), 1u);
        EXPECT_EQ(links->treeDescription(),
                  "Collection description: Sparkle\n\n"
                  "    URL: https://updates.example.com/feed.xml\n"
                  "    Description: Sparkle update link");
    }
    // Missing, not a text, not a valid address: no link.
    for (const char* entries : {"", "<key>SUFeedURL</key><integer>3</integer>",
                                "<key>SUFeedURL</key><string>http://exa mple.com/%zz</string>"}) {
        // Made anew in each pass and restored at its end, so no case sees the entries of the one
        // before.
        MainBundle bundle(entries);
        auto links = SparkleUpdateLinks::makeDefault();
        // The link stays listed without a usable address; only its text changes.
        ASSERT_EQ(links->subitems().size(), 1u);
        EXPECT_EQ(links->subitems()[0]->treeDescription(),
                  "URL: No link provided\nDescription: Sparkle update link")
            << entries;
    }
}

}  // namespace
