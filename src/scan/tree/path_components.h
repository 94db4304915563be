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

// Whether `filePath` lies inside `folderPath`: the file path's text begins with the folder
// path, it has more components, and the folder's last component equals the file path's
// component at the same position, compared byte for byte. So /a/b contains /a/b/c but not
// /a/bc, and no path contains itself. Component lists that are not given are computed.
bool isFolderParentPath(std::string_view folderPath, const std::vector<std::string>* folderComps,
                        std::string_view filePath, const std::vector<std::string>* fileComps);
