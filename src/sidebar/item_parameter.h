#pragma once

// The facts that the overview of an unscanned location shows, one caption and value a row:
// the kind for every location; then creation date, modification date and enclosing folder for
// a folder, or capacity, free space and file-system type for a volume.
//
// - Everything is read fresh at each call, through the time-limited location queries
//   (location_queries.h): a dead mount costs the main thread at most their limit, and a path
//   still stuck answers at once. What cannot be had in time, or at all, reads "-".
// - A volume whose file-system sizes cannot be read gets the kind row only.
// - Values are the file system's bytes where they come from a path (the where row); views
//   escape them before they enter tagged text.

#include <optional>
#include <string>
#include <vector>

class TopLevelItem;

struct ItemParameter {
    std::string name;
    std::string value;
    // Only the where row has one: the enclosing folder's full path.
    std::optional<std::string> tooltip;

    bool operator==(const ItemParameter&) const = default;

    static std::vector<ItemParameter> parameters(const TopLevelItem& item);
};

// The value of a missing fact.
inline constexpr const char* kMissingParameterValue = "-";

// Each word's first letter in upper case, the rest as it stands ("PDF document" gives
// "PDF Document").
std::string capitalizingWords(const std::string& text);
