#pragma once

// The selection footer's words, from the package bundle's table
// "FilesSizeViewControllerLocalizable". The keys are plain words. A member that takes a count reads
// the singular under the key with "One" appended when the count is 1, the other form under the
// key itself, and fills the text with the count.

#include <cstdint>
#include <string>

#include "VXCommonCocoaControls/base/package_localizable.h"

class FilesSizeViewControllerLocalizable {
public:
    ORDWELL_TEXT_TABLE(FilesSizeViewControllerLocalizable)
    // The unit under a count of issues.
    static std::string issuesCountLabel(std::int64_t count) {
        return count == 1 ? issuesCountLabelOne(count) : issuesCountLabelOther(count);
    }
    // The unit under a count of items.
    static std::string itemsCountLabel(std::int64_t count) {
        return count == 1 ? itemsCountLabelOne(count) : itemsCountLabelOther(count);
    }
    // Under the size and the count: what the numbers are.
    VX_PACKAGE_TEXT(selectedLabel, "SelectedLabel", "selected")
    VX_PACKAGE_TEXT(fileLabel, "FileLabel", "File")
    // A number of tasks (%d: the count).
    VX_PACKAGE_FORMATTED_TEXT(taskLabel, "TaskCountKey", "%d task", (std::int64_t count), (count))
    // What a screen reader calls the size half of the footer.
    VX_PACKAGE_TEXT(selectedSizeAccessibilityLabel, "SelectedSizeAccessibilityLabel", "Selected Size")
    // What a screen reader calls the count half of the footer.
    VX_PACKAGE_TEXT(selectedCountAccessibilityLabel, "SelectedCountAccessibilityLabel", "Selected Count")

private:
    VX_PACKAGE_FORMATTED_TEXT(issuesCountLabelOne, "IssuesCountLabelOne", "Issue", (std::int64_t count), (count))
    VX_PACKAGE_FORMATTED_TEXT(issuesCountLabelOther, "IssuesCountLabel", "Issues", (std::int64_t count), (count))
    VX_PACKAGE_FORMATTED_TEXT(itemsCountLabelOne, "ItemsCountLabelOne", "Item", (std::int64_t count), (count))
    VX_PACKAGE_FORMATTED_TEXT(itemsCountLabelOther, "ItemsCountLabel", "Items", (std::int64_t count), (count))
};
