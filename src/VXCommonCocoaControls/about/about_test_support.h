#pragma once

// Tests only: the built application's bundle as the main bundle (the package's tables live in
// it), set once for the whole test program before the first test.

#include "VXCocoaPackage/windows/windows_test_support.h"

inline testing::Environment* const kAboutBundleEnvironment =
    testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);
