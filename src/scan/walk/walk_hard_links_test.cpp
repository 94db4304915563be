// Settling the links of one file: the bytes move to the link with the smallest path, and a
// folder that was sorted by size before they moved is sorted again.

#include "scan/walk/walk_hard_links.h"

#include <gtest/gtest.h>

#include "scan/tree/folder_system_item.h"

namespace {

TEST(WalkHardLinks, AFolderSortedBeforeALinkGainsTheBytesIsSortedAgain) {
    auto root = FolderSystemItem::initWithPathSize("/r", nullptr, 0, 0, false, false);
    auto c = FolderSystemItem::initWithPathSize("c", root.get(), 0, 0, false, false);
    auto m = FolderSystemItem::initWithPathSize("m", root.get(), 0, 0, false, false);
    auto data = FileSystemItem::initWithPathSize("data", m.get(), 20000, 0, false, false);
    auto small = FileSystemItem::initWithPathSize("small", c.get(), 3000, 0, false, false);
    auto link = FileSystemItem::initWithPathSize("2", c.get(), 0, 0, false, false);
    TWalkHardLinks links;
    ASSERT_TRUE(links.addLink(1, 7, 20000, "", data, {}));  // read first: it carries the bytes
    ASSERT_FALSE(links.addLink(1, 7, 20000, "", link, {}));
    root->sortChildrenBySize(true);  // the flushes sort folders of files as they come
    ASSERT_EQ(c->children().front(), small.get());

    ASSERT_TRUE(links.settle(nullptr));
    EXPECT_EQ(link->gettotalsize(), 20000);
    EXPECT_EQ(data->gettotalsize(), 0);
    root->setSorted(false);  // the walk's last sort, which skips folders still marked sorted
    root->sortChildrenBySize(false);
    EXPECT_EQ(c->children().front(), link.get());
}

}  // namespace
