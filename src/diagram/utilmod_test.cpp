#include "diagram/utilmod.h"

#include <gtest/gtest.h>

#include "scan/tree/path_components.h"

namespace {

TEST(Utilmod, FolderParentComparesWholeComponents) {
    struct Case {
        const char* folder;
        const char* file;
        bool expected;
    };
    const Case cases[] = {
        {"/a/b", "/a/b/c", true},   {"/a/b", "/a/b/c/d", true}, {"/", "/a", true},
        {"/a/b", "/a/bc", false},   {"/a/b", "/a/bc/d", false}, {"/a/b", "/a/b", false},
        {"/a/b", "/a", false},      {"", "/a", false},          {"/a/b/", "/a/b/c", true},
        {"/a/B", "/a/b/c", false},
    };
    const Utilmod& util = Utilmod::sharedUtil();
    for (const Case& c : cases) {
        EXPECT_EQ(util.isFolderParent(c.folder, nullptr, c.file, nullptr), c.expected)
            << c.folder << " in " << c.file;
        const auto folderComps = pathComponents(c.folder);
        const auto fileComps = pathComponents(c.file);
        EXPECT_EQ(util.isFolderParent(c.folder, &folderComps, c.file, &fileComps), c.expected)
            << c.folder << " in " << c.file << " (given components)";
    }
    EXPECT_EQ(&Utilmod::sharedUtil(), &util);
}

}  // namespace
