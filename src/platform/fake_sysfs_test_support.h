#pragma once

// For tests: the pieces of a sysfs tree that the volume-media code reads, written below a
// temporary folder.

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace platformtest {

inline void writeTextFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline void linkFolder(const std::filesystem::path& target, const std::filesystem::path& at) {
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_directory_symlink(target, at);
}

// A disk at `devicePath` (below sys/devices) with its partitions (name, "major:minor"), linked
// from sys/block, sys/class/block and sys/dev/block. The model gets trailing blanks, as the
// kernel pads it.
inline void addFakeSysfsDisk(const std::filesystem::path& sys, const std::string& devicePath,
                             const std::string& number,
                             const std::vector<std::pair<std::string, std::string>>& partitions,
                             const std::string& removable = "0", const std::string& model = "") {
    std::filesystem::path folder = sys / "devices" / devicePath;
    std::string name = folder.filename().string();
    std::filesystem::create_directories(folder / "device");
    writeTextFile(folder / "removable", removable + "\n");
    writeTextFile(folder / "ro", "0\n");
    if (!model.empty()) writeTextFile(folder / "device" / "model", model + "   \n");
    linkFolder(folder, sys / "block" / name);
    linkFolder(folder, sys / "class" / "block" / name);
    linkFolder(folder, sys / "dev" / "block" / number);
    for (const auto& [part, partNumber] : partitions) {
        std::filesystem::create_directories(folder / part);
        writeTextFile(folder / part / "partition", "1\n");
        writeTextFile(folder / part / "ro", "0\n");
        linkFolder(folder / part, sys / "class" / "block" / part);
        linkFolder(folder / part, sys / "dev" / "block" / partNumber);
    }
}

}  // namespace platformtest
