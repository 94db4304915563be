#pragma once

#include <string>
#include <string_view>
#include <vector>

// The diagram's shared utility object.
class Utilmod {
public:
    static Utilmod& sharedUtil();

    // Whether the file path lies inside the folder path (see isFolderParentPath); missing
    // component lists are computed from the paths. Never fails.
    bool isFolderParent(std::string_view folderPath, const std::vector<std::string>* folderComps,
                        std::string_view filePath,
                        const std::vector<std::string>* fileComps) const;

private:
    Utilmod() = default;
};
