#pragma once

// The consent tests run in an application bundle of their own, with an empty package bundle in
// it and no "CFBundleName": texts fall back to their defaults, images are missing.

#include <gtest/gtest.h>

#include <memory>

#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "platform/bundle.h"
#include "testsupport/temp_home.h"

class ConsentBundleEnvironment : public testing::Environment {
public:
    void SetUp() override {
        dir_ = std::make_unique<testsupport::TempDir>("ordwell-consent");
        dir_->write(std::string("Test.app/Contents/Resources/") + VXCommonCocoaControls::kBundleName +
                        ".bundle/en.lproj/Other.strings",
                    "\"x\" = \"y\";\n");
        platform::Bundle::setMainForTesting((dir_->path() / "Test.app").string());
    }
    void TearDown() override {
        platform::Bundle::restoreMainForTesting();
        dir_.reset();
    }

private:
    std::unique_ptr<testsupport::TempDir> dir_;
};
