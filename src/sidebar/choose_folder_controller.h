#pragma once

// How the user picks a folder to scan, and the checks a path passes before it becomes a
// location. The panel is Qt's folder dialog; tests give their own chooser.
//
// - The access check answers yes at once: Linux has no per-folder grant to ask for.
// - Main thread only.

#include <functional>
#include <optional>
#include <string>

class QWidget;

class ChooseFolderController {
public:
    // What a chooser answers: the chosen folder's path, or none when the user cancelled.
    using Chooser = std::function<std::optional<std::string>()>;

    // The folder dialog over `parent` (may be none) unless a chooser is given.
    explicit ChooseFolderController(QWidget* parent = nullptr, Chooser chooser = {});

    void chooseFolderToScanWithCompletion(const std::function<void(std::optional<std::string>)>& completion);
    void checkAccessFor(const std::string& path, bool isVolume, const std::function<void(bool)>& completion);
    // Whether the path exists and is a folder.
    static bool processUserAddedPath(const std::string& path);

private:
    std::optional<std::string> runPanel() const;

    QWidget* parent_;
    Chooser chooser_;
};
