#include "foundation/process_activity.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
long countOf(const std::string& reason) {
    const auto reasons = VXProcessActivity::activeReasons();
    return std::count(reasons.begin(), reasons.end(), reason);
}
}  // namespace

TEST(ProcessActivity, OverlappingActivitiesEndIndependentlyAndOnlyOnce) {
    VXProcessActivityObjC scanning("Scanning");
    {
        VXProcessActivityObjC removing("Removing files");
        EXPECT_EQ(countOf("Scanning"), 1);
        EXPECT_EQ(countOf("Removing files"), 1);
        removing.end();
        EXPECT_FALSE(removing.isActive());
        EXPECT_EQ(countOf("Removing files"), 0);
        EXPECT_EQ(countOf("Scanning"), 1);
        removing.end();  // a second end does nothing
    }  // nor does destruction after end
    EXPECT_EQ(countOf("Scanning"), 1);
    {
        VXProcessActivityObjC second("Scanning");
        EXPECT_EQ(countOf("Scanning"), 2);
    }  // destruction ends it
    EXPECT_EQ(countOf("Scanning"), 1);
    scanning.end();
    EXPECT_EQ(countOf("Scanning"), 0);
}
