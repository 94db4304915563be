#pragma once

// Tests only: for a test program whose main bundle is made up (its text tables), the kit's
// package bundle is found once in the built application first. The kit keeps the bundle it found
// for the rest of the program, so its windows draw their buttons whatever the main bundle is then.

#include <gtest/gtest.h>

#include "VXCocoaPackage/bundle/resource_bundle_accessor.h"
#include "platform/bundle.h"

class BuiltPackageBundleEnvironment : public testing::Environment {
public:
    explicit BuiltPackageBundleEnvironment(const char* applicationBundle) : applicationBundle_(applicationBundle) {}
    void SetUp() override {
        platform::Bundle::setMainForTesting(applicationBundle_);
        VXCocoaPackage::packageBundle();
        platform::Bundle::restoreMainForTesting();
    }

private:
    const char* applicationBundle_;
};
