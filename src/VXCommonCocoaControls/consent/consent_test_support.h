#pragma once

// The consent tests run in an application bundle of their own, with an empty package bundle in
// it and no "CFBundleName": texts fall back to their defaults, images are missing.

#include <gtest/gtest.h>

#include <string>

#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "localization/text_table_test_support.h"

class ConsentBundleEnvironment : public localization::test_support::TestBundleEnvironment {
public:
    ConsentBundleEnvironment()
        : TestBundleEnvironment([](localization::test_support::TestBundle& bundle) {
              bundle.addResource(std::string(VXCommonCocoaControls::kBundleName) + ".bundle/en.lproj/Other.strings",
                                 "\"x\" = \"y\";\n");
          }) {}
};
