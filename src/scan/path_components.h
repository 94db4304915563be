#pragma once

#include <string>
#include <string_view>
#include <vector>

// Path components as the size tree uses them: the first component of an absolute path is
// "/", repeated and trailing slashes separate nothing. The bytes are kept as they are.
std::vector<std::string> pathComponents(std::string_view path);

// The last component: "Data" for "/Volumes/Data" and "/Volumes/Data/", "/" for "/".
std::string_view lastPathComponent(std::string_view path);

// `base` joined with `name` as a further component: "/" and "a" give "/a".
std::string joinPath(std::string_view base, std::string_view name);
