/*
 * Takes paths apart, joins them and tests whether one lies in another, all on the text alone: "."
 * and ".." stay ordinary components and the disk is not asked.
 */
#include "scan/tree/path_components.h"

std::vector<std::string> pathComponents(std::string_view path) {
    std::vector<std::string> components;
    std::size_t i = 0;
    if (!path.empty() && path.front() == '/') {
        components.emplace_back("/");
        while (i < path.size() && path[i] == '/') ++i;
    }
    while (i < path.size()) {
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        components.emplace_back(path.substr(i, end - i));
        i = end;
        while (i < path.size() && path[i] == '/') ++i;
    }
    return components;
}

std::string_view lastPathComponent(std::string_view path) {
    std::size_t end = path.size();
    while (end > 0 && path[end - 1] == '/') --end;
    // Nothing but slashes gives "/", and an empty path stays empty. Past this line end is at least
    // 1, so end - 1 cannot wrap.
    if (end == 0) return path.empty() ? path : path.substr(0, 1);
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    return path.substr(start, end - start);
}

std::string joinPath(std::string_view base, std::string_view name) {
    std::string joined(base);
    if (joined.empty() || joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

bool isFolderParentPath(std::string_view folderPath, const std::vector<std::string>* folderComps,
                        std::string_view filePath, const std::vector<std::string>* fileComps) {
    if (!filePath.starts_with(folderPath)) return false;
    // Declared outside the branches because folderComps and fileComps may point at them until the
    // return.
    std::vector<std::string> madeFolder;
    std::vector<std::string> madeFile;
    if (folderComps == nullptr) {
        madeFolder = pathComponents(folderPath);
        folderComps = &madeFolder;
    }
    if (fileComps == nullptr) {
        madeFile = pathComponents(filePath);
        fileComps = &madeFile;
    }
    const std::size_t n = folderComps->size();
    const std::size_t m = fileComps->size();
    // The text prefix alone would put /a/bc/d into /a/b; here "b" is compared with "bc" and the
    // answer is no. The n > 0 test keeps n - 1 in range for an empty folder path.
    return n > 0 && m > n && (*folderComps)[n - 1] == (*fileComps)[n - 1];
}
