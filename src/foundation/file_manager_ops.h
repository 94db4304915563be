#pragma once

#include <QUrl>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A file created exclusively (O_EXCL | O_NOFOLLOW, mode 0600) in a private folder.
// Owns its descriptor; the file itself stays until someone removes it.
class ExclusiveTempFile {
public:
    ExclusiveTempFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~ExclusiveTempFile();
    ExclusiveTempFile(ExclusiveTempFile&& other) noexcept;
    ExclusiveTempFile& operator=(ExclusiveTempFile&& other) noexcept;
    ExclusiveTempFile(const ExclusiveTempFile&) = delete;
    ExclusiveTempFile& operator=(const ExclusiveTempFile&) = delete;

    const std::string& path() const { return path_; }
    int fd() const { return fd_; }
    // Writes all the bytes; false on any short or failed write.
    bool write(std::string_view bytes);
    // Flushes to disk and closes; false when either fails.
    bool close();

private:
    std::string path_;
    int fd_ = -1;
};

// Operations of the file manager (group "utils").
class FileManagerOps {
public:
    static constexpr std::string_view kDefaultAlfabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr long long kMaxApplicationListingDepth = 20;

    // True for an item at the path, or a symbolic link whose target is missing.
    static bool fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path);
    // With a flag: set to whether the path (links followed) is a folder; a dangling
    // link exists with the flag false.
    static bool fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path,
                                                             bool* isDirectory);
    static bool isFileAtPathSymbolicLink(const std::string& path);

    // A free path in the temporary folder ($TMPDIR, else "/tmp"); nothing is created,
    // and the path is free only at the moment it was tested. Anything that will write a
    // file should take createTempFileWithExt instead.
    static std::string getTempFilePathWithExt(const std::optional<std::string>& ext);

    // A new folder of mode 0700 (mkdtemp) under $XDG_RUNTIME_DIR, else "/tmp".
    static std::optional<std::string> makePrivateTempFolder();
    // The process's own private folder (made on first use, removed at exit when empty).
    static std::optional<std::string> processPrivateTempFolder();
    // A new file with a random 10-character name (+ "." + ext), created O_EXCL |
    // O_NOFOLLOW with mode 0600 in `folder`, or in the process's private folder.
    static std::optional<ExclusiveTempFile> createTempFileWithExt(
        const std::optional<std::string>& ext, const std::optional<std::string>& folder = {});

    static std::string randomStringWithLength(long long length);
    static std::string randomStringWithLength(long long length, std::string_view alfabet);

    static bool doesFileLocatedOnExternalVolume(const std::string& path);

    static std::optional<std::string> applicationFolderPath();
    static std::vector<std::string> applicationsPathsArrayFromApplicationFolder();
    static std::vector<std::string> applicationsPathsArrayFromFolder(const std::string& folder,
                                                                     long long depth);
};

// Operations of the URL type (group "LastAccessDate"). Absent for a URL whose scheme
// is not "file", and when the value cannot be read.
using FileDate = std::chrono::system_clock::time_point;
std::optional<FileDate> filesLastAccessDate(const QUrl& url);
std::optional<FileDate> filesContentCreatedDate(const QUrl& url);
std::optional<FileDate> fileLastOpenedDate(const QUrl& url);
// A copy with the query item "z" set to a random unsigned 32-bit number.
QUrl URLByAddingRandomZAttribute(const QUrl& url);
