#pragma once

// The package's text tables. They are generated from base/text_tables.json (its "bundle" is
// "package") like the application's tables (localization/text_table.h: ORDWELL_TEXT_TABLE names
// each), with the members below, which look their keys up in the package bundle's strings table
// of that name (the package's tables use their own keys, without the class-name prefix), never in
// the main bundle's. A generated header keeps the include path of the folder that uses it, such as
// "VXCommonCocoaControls/about/about_localizable.h".
//
// The first read finds the package bundle (design_tokens/common_controls/resource_bundle_accessor.h);
// any thread may read.

#include <string>
#include <string_view>

#include "localization/text_table.h"

namespace VXCommonCocoaControls {

// The localized text of `key` in the package bundle's table `table`, else `englishDefault`.
std::string localizedText(std::string_view table, std::string_view key, std::string_view englishDefault);

}  // namespace VXCommonCocoaControls

#define VX_PACKAGE_TEXT(member, key, englishDefault)                                \
    static std::string member() {                                                   \
        return ::VXCommonCocoaControls::localizedText(tableName, key, englishDefault); \
    }

// As ORDWELL_FORMATTED_TEXT, from the package bundle.
#define VX_PACKAGE_FORMATTED_TEXT(member, key, englishDefault, parameters, arguments)                        \
    static std::string member parameters {                                                                   \
        return ::localization::format(::VXCommonCocoaControls::localizedText(tableName, key, englishDefault), \
                                      {ORDWELL_TEXT_EXPAND arguments});                                      \
    }
