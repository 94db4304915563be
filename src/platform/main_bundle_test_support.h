#pragma once

// For tests: a main bundle of given Info.plist values while the object lives.

#include "platform/bundle.h"
#include "platform/plist_value.h"
#include "testsupport/temp_home.h"

namespace platform_testing {

struct ScopedMainBundle {
    testsupport::TempDir dir;
    explicit ScopedMainBundle(const platform::PlistValue::Dictionary& info) {
        dir.write("Ordwell.app/Contents/Info.plist", platform::PlistValue(info).toXml());
        platform::Bundle::setMainForTesting((dir.path() / "Ordwell.app").string());
    }
    ~ScopedMainBundle() { platform::Bundle::restoreMainForTesting(); }
};

}  // namespace platform_testing
