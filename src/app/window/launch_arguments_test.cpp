#include "app/window/launch_arguments.h"

#include <gtest/gtest.h>

TEST(LaunchArguments, KeepsOnlyScanAndSegmentArgumentsWithoutTheirPrefix) {
    auto a = LaunchArguments::parse({"Ordwell", "-psn_0_123", "pathToScan:/home/anna/My Files",
                                     "selectSegment:2", "pathToScan:", "other"});
    ASSERT_EQ(a.pathsToScan.size(), 2u);
    EXPECT_EQ(a.pathsToScan[0], "/home/anna/My Files");
    EXPECT_EQ(a.pathsToScan[1], "");
    ASSERT_EQ(a.selectSegments.size(), 1u);
    EXPECT_EQ(a.selectSegments[0], "2");
}

TEST(LaunchArguments, ProgramNameIsNeverAnArgument) {
    auto a = LaunchArguments::parse({"pathToScan:/x"});
    EXPECT_TRUE(a.pathsToScan.empty());
}
