#pragma once

// What the main window's drop area hands on: the folders dropped on it. It lies here, beside the
// table's own delegate, so that the window controller answers it without the sidebar's views.

#include <string>
#include <vector>

class FilesDraggableView;

class FilesDraggableViewDelegate {
public:
    virtual ~FilesDraggableViewDelegate() = default;
    // The dropped folders' paths as bytes, in the drag's order; never empty.
    virtual void filesDragged(FilesDraggableView* view, const std::vector<std::string>& folders) = 0;
};
