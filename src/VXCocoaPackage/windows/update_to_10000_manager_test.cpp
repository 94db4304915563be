// The update-feed test switch: its key, its menu item, reset, and the feed table.

#include <gtest/gtest.h>

#include <QMenu>
#include <QUrl>

#include <memory>

#include "VXCocoaPackage/windows/update_to_10000_manager.h"
#include "platform/user_defaults.h"
#include "testsupport/temp_home.h"

namespace {

// Follows one switch through its life: off by default, inserted into a menu, triggered, stored,
// reset, and inserted again after its item is deleted.
TEST(UpdateTo10000Manager, insertsOneItemBelowTheGivenOneThatFlipsTheSwitch) {
    testsupport::ScopedHome home;
    platform::UserDefaults::resetForTesting();
    UpdateTo10000Manager manager("PROMO_MANAGER");
    EXPECT_EQ(manager.enabledKey(), "PROMO_MANAGER.updateTo10000");
    EXPECT_FALSE(manager.isEnabled());

    QMenu menu;
    QAction* promo = menu.addAction("Promo Test Mode");
    QAction* reset = menu.addAction("Reset Promo Data");
    QAction loose("In no menu");
    // An action in no menu gives addMenuItemBelow nowhere to insert, so it returns before creating
    // anything and the next call can still succeed.
    manager.addMenuItemBelow(&loose);
    EXPECT_EQ(manager.insertedMenuItem(), nullptr);
    manager.addMenuItemBelow(promo);
    // The repeated call must do nothing: the two original actions plus one inserted item make 3,
    // not 4.
    manager.addMenuItemBelow(promo);
    ASSERT_EQ(menu.actions().size(), 3);
    QAction* item = menu.actions()[1];
    EXPECT_EQ(menu.actions()[2], reset);
    EXPECT_EQ(item, manager.insertedMenuItem());
    EXPECT_EQ(item->text(), "Enable Update to 10000 build");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(item->shortcut().isEmpty());

    // trigger() first flips the item's own mark and then emits triggered, which runs onToggled
    // before the call returns, so both states can be checked at once.
    item->trigger();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_TRUE(item->isChecked());
    platform::UserDefaults::resetForTesting();
    EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey("PROMO_MANAGER.updateTo10000")) << "saved";

    // Reset forgets the switch but leaves the item's mark; a new item starts off.
    manager.reset();
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_TRUE(item->isChecked());
    // A second manager with the same prefix shares the same key, so its new item takes its mark
    // from the stored value, now off, and not from the first item. Its neighbour is the last
    // action of the menu, which covers the appending case.
    UpdateTo10000Manager second("PROMO_MANAGER");
    QMenu other;
    QAction* last = other.addAction("Last");
    second.addMenuItemBelow(last);
    ASSERT_EQ(other.actions().size(), 2);
    EXPECT_FALSE(other.actions()[1]->isChecked());

    // Once its item is gone, the manager may insert a new one.
    delete item;
    // Deleting the item also removed it from the menu, leaving 2 actions; the new insertion brings
    // the count back to 3.
    manager.addMenuItemBelow(promo);
    EXPECT_EQ(menu.actions().size(), 3);
    platform::UserDefaults::resetForTesting();
}

TEST(UpdateTo10000Manager, mapsExactlyTheProductionFeedsOfItsTable) {
    const UpdateTo10000Manager::FeedTable& table = UpdateTo10000Manager::feedTable();
    // The loader drops refused entries and carries on, so the exact count also catches a bundled
    // entry that was not accepted.
    EXPECT_EQ(table.size(), 10u);
    for (const auto& [base, test] : table) {
        EXPECT_EQ(base.rfind("https://", 0), 0u) << base;
        EXPECT_EQ(test.rfind("https://", 0), 0u) << test;
        EXPECT_NE(QUrl(QString::fromStdString(base)).host(), QUrl(QString::fromStdString(test)).host())
            << "the test channel lives on a host of its own";
    }
    const UpdateTo10000Manager manager("PROMO_MANAGER");
    const std::string ours = "https://updates.velmora.com/ordwell/appcast.xml";
    EXPECT_EQ(manager.mappedURL(ours), "https://updates-test.velmora.net/ordwell/appcast-10000.xml");
    // Each variant differs from a known key only slightly, by a trailing slash or by letter case
    // in the path or scheme, and must still miss.
    for (const std::string& near : {ours + "/", std::string("https://updates.velmora.com/Ordwell/appcast.xml"),
                                    std::string("HTTPS://updates.velmora.com/ordwell/appcast.xml"), std::string()}) {
        EXPECT_FALSE(manager.mappedURL(near)) << near;
    }
}

// Only the first entry meets every condition. The others fail in turn on an http key, an http
// target, a value that is not a string, a file target and a key without a host. Comparing whole
// maps proves that nothing else slipped in.
TEST(UpdateTo10000Manager, refusesEntriesThatAreNotTwoHttpsAddresses) {
    testsupport::TempDir dir;
    const std::string path = dir.write("feeds.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>https://a.example/feed.xml</key><string>https://test.example/a.xml</string>
  <key>http://b.example/feed.xml</key><string>https://test.example/b.xml</string>
  <key>https://c.example/feed.xml</key><string>http://test.example/c.xml</string>
  <key>https://d.example/feed.xml</key><integer>4</integer>
  <key>https://e.example/feed.xml</key><string>file:///etc/passwd</string>
  <key>https:///feed.xml</key><string>https://test.example/f.xml</string>
</dict></plist>)");
    const UpdateTo10000Manager::FeedTable table = UpdateTo10000Manager::loadFeedTable(path);
    EXPECT_EQ(table, (UpdateTo10000Manager::FeedTable{{"https://a.example/feed.xml", "https://test.example/a.xml"}}));

    // Malformed XML, a missing file and a root that is not a dictionary all give an empty table
    // rather than an error.
    EXPECT_TRUE(UpdateTo10000Manager::loadFeedTable(dir.write("broken.plist", "<plist><dict>")).empty());
    EXPECT_TRUE(UpdateTo10000Manager::loadFeedTable((dir.path() / "missing.plist").string()).empty());
    EXPECT_TRUE(UpdateTo10000Manager::loadFeedTable(dir.write("list.plist", R"(<plist version="1.0"><array/></plist>)")).empty());
}

}  // namespace
