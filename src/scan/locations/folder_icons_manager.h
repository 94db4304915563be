#pragma once

#include <QIcon>

#include <cstdint>
#include <string>

// The icon of a folder the user chose as a location, picked by the folder's name.
class FolderIconsManager {
public:
    // "Applications", "Documents", "Desktop", "Music", "Downloads", "Movies" and "Pictures"
    // (the last component, compared exactly) have images of their own; any other folder gets
    // "home_folder" when it is the user's home (symbolic links resolved in both), else
    // "other_folder". A null icon only when the image is missing.
    static QIcon getIconForPath(const std::string& path);
    // The name of the image getIconForPath answers.
    static std::string iconNameForPath(const std::string& path);
};

// The colour token (its raw value, FigmaColor::RawValue) a size text of `size` bytes is drawn in:
// 738 below 50,000,000 (negative sizes too), 737 below 500,000,000, 736 below 1,000,000,000,
// else 734. Decimal thresholds, not powers of two.
std::int64_t sizeColor(std::int64_t size);
