#pragma once

// The path bar under the list of a location's content view, and going to a folder. The bar shows
// where the active list's selected item lies (none: the diagram's root), from the location's top
// folder; a folder asked for by the bar, the outline or the search results becomes the diagram's
// root through its drill animations (in, out, or out to the common ancestor and then in), or, from
// the outline, deselects.
//
// Owned by its host, the content view, which outlives it; its views belong to the content view's
// tree. A drill's completion holds the host weakly. Main thread only.

#include <optional>
#include <string>

class ColoredView;
class FileSystemItem;
class FolderSystemItem;
class NoScannedVolumeHost;
class QWidget;
class VXColoredView;
class VXPathControl;

class NoScannedVolumePathBar {
public:
    static constexpr double kHeight = 28;

    // Builds the bar in `parent`, the content area.
    NoScannedVolumePathBar(NoScannedVolumeHost& owner, QWidget* parent);
    NoScannedVolumePathBar(const NoScannedVolumePathBar&) = delete;
    NoScannedVolumePathBar& operator=(const NoScannedVolumePathBar&) = delete;

    // The bar's background, which goes with the results.
    VXColoredView* container() const { return container_; }
    VXPathControl* pathControl() const { return pathControl_; }
    const std::optional<std::string>& visibleUrl() const { return visibleUrl_; }
    // Under the list: `listWidth` wide from `top`, its separator line included.
    void layout(double top, double listWidth);

    // The item's path in the bar (none: the root's), from the location's top folder.
    void updatePath(FileSystemItem* item);
    void updatePathFromSelection();
    bool canGoToFolderWithPath(const std::string& path);
    void goToFolderWithPath(const std::string& path, bool withOutlineDeselection);
    // A click on a cell of the bar.
    void onPathControlPressed();

private:
    FolderSystemItem* topFolder() const;

    NoScannedVolumeHost& owner_;
    VXColoredView* container_ = nullptr;
    ColoredView* separator_ = nullptr;
    VXPathControl* pathControl_ = nullptr;
    std::optional<std::string> visibleUrl_;
};
