#pragma once

// The user's folders as the newer modules see them. The places themselves come from the one
// folder table of PathsGenerator; this object adds the application's own folders.
//
// "URL" fields are file paths (bytes, absolute). Nothing here creates a folder: whoever writes
// into one creates it when it is missing.

#include <optional>
#include <string>

#include "platform/bundle.h"

class PathsGenerator;

class VXPathsManager {
public:
    // The shared instance, made on first use (thread-safe) from PathsGenerator::GetInstance()
    // and the main bundle; fixed for the life of the process.
    static const VXPathsManager& shared();

    // Computes every field now from these two (tests give their own).
    VXPathsManager(const PathsGenerator& paths, const platform::Bundle& bundle);
    virtual ~VXPathsManager() = default;

    // The bundle's identifier, else its "CFBundleName", else "UnknownBundleId".
    static std::string applicationFolderName(const platform::Bundle& bundle);

    const std::string& homeURL() const { return homeURL_; }
    // Library joined with "Mobile Documents" (the cloud documents folder).
    const std::string& mobileDataPath() const { return mobileDataPath_; }
    // Application Support joined with the application folder name.
    const std::string& applicationFolderPathInApplicationSupport() const {
        return applicationFolderPathInApplicationSupport_;
    }
    // Library joined with "Logs", then with the application folder name unless that path already
    // holds the name anywhere (as inside a sandbox whose folders are named after the application).
    const std::string& applicationSafeLogsFolder() const { return applicationSafeLogsFolder_; }
    const std::string& systemDownloadsFolder() const { return systemDownloadsFolder_; }
    const std::string& systemDesktopFolder() const { return systemDesktopFolder_; }
    const std::string& systemDocumentsFolder() const { return systemDocumentsFolder_; }

    // True when the path (a leading "~/" expanded, "." and ".." resolved as text) or any folder
    // above it has a name that begins with ".": on Linux a dot name is the only hidden flag.
    // False for "/" and for an empty path.
    virtual bool isPathHidden(const std::string& path) const;

private:
    std::string homeURL_;
    std::string mobileDataPath_;
    std::string applicationFolderPathInApplicationSupport_;
    std::string applicationSafeLogsFolder_;
    std::string systemDownloadsFolder_;
    std::string systemDesktopFolder_;
    std::string systemDocumentsFolder_;
};
