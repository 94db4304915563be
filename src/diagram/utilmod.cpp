#include "diagram/utilmod.h"

#include "scan/tree/path_components.h"

Utilmod& Utilmod::sharedUtil() {
    static Utilmod shared;
    return shared;
}

bool Utilmod::isFolderParent(std::string_view folderPath,
                             const std::vector<std::string>* folderComps,
                             std::string_view filePath,
                             const std::vector<std::string>* fileComps) const {
    return isFolderParentPath(folderPath, folderComps, filePath, fileComps);
}
