#pragma once

// Tests only: the built application's bundle as the main bundle (the package's tables live in
// it), set once for the whole test program before the first test.

#include <gtest/gtest.h>

#include "platform/bundle.h"

struct AboutBundleEnvironment : testing::Environment {
    void SetUp() override { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    void TearDown() override { platform::Bundle::restoreMainForTesting(); }
};
inline testing::Environment* const kAboutBundleEnvironment =
    testing::AddGlobalTestEnvironment(new AboutBundleEnvironment);
