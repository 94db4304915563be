#pragma once

// The build step that turns the text-table data file (text_tables.json) into headers: one class
// per text table, written with the ORDWELL_TEXT macros, the class of accessibility identifiers,
// and a registry of every generated text for the tests. The data file names each row's key only
// where it breaks its table's key form, and each identifier's member only where the naming rule
// does not give it; everything else is derived here, once.
//
// A data file names the bundle its tables read ("main", the default, or "package", the control
// kit's own bundle, read through VXCommonCocoaControls/base/package_localizable.h). A row may
// number its placeholders ("%2$@"), give its parameters in another order than the placeholders'
// ("parameters"), or be a count text with a singular ("one": read under the key with "One"
// appended when the count is 1). A table may add hand-written member declarations
// ("declarations") and the header's opening comment ("about"); the accessibility identifiers are
// optional.
//
// A data file that does not hold together (a missing field, a default whose placeholders do not
// match the row's parameters, a repeated key or identifier) produces no output and an error that
// names the table and row, so a bad row fails the build.

#include <string>
#include <string_view>
#include <vector>

namespace localization::textgen {

struct GeneratedFile {
    std::string name;  // a header as the data file names it, such as "alerts_localizable.h"
    std::string contents;
};

struct GenerateResult {
    std::vector<GeneratedFile> files;  // empty when error is set
    std::string error;
};

// Where the header `name` is included from: a bare name lies in "localization/", a name with a
// folder ("VXCommonCocoaControls/about/about_localizable.h") where it says.
std::string includePath(const std::string& name);

// sourceName is the data file's name as the messages should show it.
GenerateResult generate(std::string_view json, std::string_view sourceName);

// The member name of an accessibility identifier: drop the section of a four-part identifier,
// a last "menuItem", and, of three parts, a second part that the last begins with ("scroll" of
// "scrollView"); then join the rest in lower camel case. "noScannedVolume.overview.diagram.view"
// gives noScannedVolumeDiagramView.
std::string accessibilityMemberName(std::string_view identifier);

}  // namespace localization::textgen
