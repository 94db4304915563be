#pragma once

// Where the user's folders are, for the whole program: nothing else builds these paths itself.
//
// The system names its folders by their macOS places (Desktop, Library, Application Support,
// the Trash, ...). Each of them is mapped to its Linux place in exactly one table, in
// paths_generator.cpp (see the comments there for why each lives where it does):
//
//   home                    $HOME, else the password database, else "/home/<user>"
//   Desktop, Documents,     the XDG user directories (user-dirs.dirs under $XDG_CONFIG_HOME),
//   Downloads, Pictures,    else <home>/<English name>
//   Music
//   Applications            $XDG_DATA_HOME/applications
//   Application Support     $XDG_DATA_HOME              ($XDG_DATA_HOME defaults to ~/.local/share)
//   Caches                  $XDG_CACHE_HOME             (defaults to ~/.cache)
//   Trash                   $XDG_DATA_HOME/Trash        (the freedesktop.org home trash)
//   Library                 $XDG_DATA_HOME/Ordwell/Library, a folder of ours
//
// Paths are the file system's bytes (std::string), never re-encoded. Joining puts exactly one
// separator between two parts, so "/Applications" and "Applications" join alike.
//
// The shared instance computes its paths once, on first use, and keeps them for the life of
// the process. Tests that point HOME / XDG_* elsewhere construct their own instance.

#include <optional>
#include <string>

class PathsGenerator {
public:
    // The shared instance, made on the first call (thread-safe).
    static PathsGenerator& GetInstance();

    // Reads the environment now: findUserName(), then findHomeDirectory(), then the other folders.
    PathsGenerator();

    const std::string& getHomeDirectory() const { return m_sHomeDirectory; }
    const std::string& buildUserApplicationsDirectory() const { return m_sUserApplicationDirectory; }
    const std::string& buildTrashDirectory() const { return m_sUserTrashDirectory; }
    const std::string& buildUserDownloadsDirectory() const { return m_sUserDownloadsDirectory; }
    const std::string& buildUserDesktopDirectory() const { return m_sUserDesktopDirectory; }
    const std::string& buildUserPicturesDirectory() const { return m_sUserPicturesDirectory; }
    const std::string& buildUserDocumentsDirectory() const { return m_sUserDocumentsDirectory; }
    const std::string& buildUserLibraryDirectory() const { return m_sUserLibraryDirectory; }
    const std::string& buildUserApplicationSupportDirectory() const { return m_sUserApplicationSupportDirectory; }
    const std::string& buildItunesRootDirectory() const { return m_sUserITunesRootDirectory; }
    const std::string& buildUserPreferencePanesDirectory() const { return m_sUserPreferencePanesDirectory; }
    const std::string& buildUserCacheDirectory() const { return m_sUserCacheDirectory; }
    const std::string& buildUserMailDownloads() const { return m_sUserMailDownloads; }
    const std::string& buildUserAutostartDirectory() const { return m_sUserAutostartDirectory; }
    const std::string& userName() const { return _userName; }

    // Always "/".
    static std::string getCurrentDiskDirectory() { return "/"; }
    // The caches folder, read from the environment at each call.
    std::string buildCacheDirectory() const;
    // The Downloads folder, read from the environment at each call.
    std::string buildDownloadsDirectory() const;
    static std::string backupsFolderName() { return "Backups.backupdb"; }

    // Whether the path lies inside the Trash (the Trash folder itself does not).
    bool pathInTrash(const std::optional<std::string>& path) const;

    // Application Support joined with the main bundle's identifier; nullopt without an
    // identifier. Read at each call; creates nothing.
    std::optional<std::string> buildApplicationFolderPathInApplicationSupport() const;
    // That folder joined with name, created with its parents (a failure is ignored and the path
    // still answered); nullopt, and nothing created, when the application folder is absent.
    std::optional<std::string> buildFolderInApplicationSupportWithName(const std::string& name) const;

    // "~/rest" becomes home joined with "rest"; every other path ("~", "~anna/x", "a/~/b") is
    // answered unchanged.
    std::string expandTildeInPath(const std::string& path) const;

    // The login name of the user's database entry; $USER / $LOGNAME when there is none.
    std::string findUserName();
    // $HOME when it is an absolute path, else the database entry's home folder, else
    // "/home/<user name>". Trailing separators are dropped.
    std::string findHomeDirectory();

private:
    std::string _userName;
    std::string m_sHomeDirectory;
    std::string m_sUserApplicationDirectory;
    std::string m_sUserDownloadsDirectory;
    std::string m_sUserDesktopDirectory;
    std::string m_sUserPicturesDirectory;
    std::string m_sUserDocumentsDirectory;
    std::string m_sUserLibraryDirectory;
    std::string m_sUserTrashDirectory;
    std::string m_sUserApplicationSupportDirectory;
    std::string m_sUserPreferencePanesDirectory;
    std::string m_sUserITunesRootDirectory;
    std::string m_sUserCacheDirectory;
    std::string m_sUserMailDownloads;
    std::string m_sUserAutostartDirectory;
};
