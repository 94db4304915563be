/*
 * Saves a report to disk in the background and answers on the main queue. The two ways in, with a
 * save panel or straight to a folder, meet in writeReport, which queues writeFile, remembers the
 * path, opens the file if asked and calls the completion. writeFile builds the report under a
 * temporary name in the target folder and gives it the final name as its last step. The last saved
 * path and the panel and opener hooks are shared by all reports in the process, under one mutex.
 */
#include "scan/report/base_report.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>

#include "foundation/file_manager_ops.h"
#include "foundation/string_helpers.h"
#include "foundation/vx_paths_manager.h"
#include "foundation/workspace_helpers.h"
#include "platform/dispatch.h"

namespace {

// Guards the three shared values below, whose functions return bare references: take this lock
// before calling them. The mutex is not recursive, so hooks are copied out under it and called
// after it is released; a hook may then call the static setters here.
std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& lastSavedPath() {
    static std::optional<std::string> path;
    return path;
}

ReportSavePanel& savePanel() {
    static ReportSavePanel panel;
    return panel;
}

BaseReport::FileOpener& fileOpener() {
    static BaseReport::FileOpener opener;
    return opener;
}

// The code is passed in rather than read from errno here, since building the text could change
// errno.
VXError posixError(int code, const std::string& what) {
    return VXError("NSPOSIXErrorDomain", code,
                   {{VXError::kLocalizedDescriptionKey, what + ": " + std::strerror(code)}});
}

// The report's file while it is written.
class DescriptorFileHandle : public ReportFileHandle {
public:
    DescriptorFileHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

    bool write(std::string_view bytes, std::optional<VXError>& error) override {
        // write() may take fewer bytes than offered, so the loop drops what was taken and goes on.
        // With full writes, 150000 bytes go out as 65536, 65536 and 18928. On failure the bytes
        // already written stay in the file, and writeFile removes it.
        while (!bytes.empty()) {
            if (platform::dispatchedWorkEnding()) {
                error = posixError(ECANCELED, "The program ended before " + path_ + " was written");
                return false;
            }
            // In pieces, so that the end of the program is seen within a moment on a slow disk.
            const ssize_t written = ::write(fd_, bytes.data(), std::min<std::size_t>(bytes.size(), 64 << 10));
            if (written < 0) {
                // A signal came before any byte was written, so the same piece is tried again.
                if (errno == EINTR) continue;
                error = posixError(errno, "Cannot write to " + path_);
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

private:
    int fd_;
    std::string path_;
};

std::string folderOf(const std::string& path) {
    // "a.csv" gives ".", "/a.csv" gives "/" and "/x/a.csv" gives "/x". The root needs its own
    // case, because the text before its slash is empty.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string lastComponentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// X.csv, X-1.csv, X-2.csv, ...
std::string candidateName(const std::string& target, unsigned counter) {
    if (counter == 0) return target;
    // Only the last component is split, so dots in folder names do not matter. For "/r/X.csv" and
    // 2 the extension is "csv", the stem is 5 - 3 - 1 = 1 character, and the result is
    // "/r/X-2.csv".
    const std::string name = lastComponentOf(target);
    const std::string ext = StringExtension::pathExtension(name);
    const std::string stem = ext.empty() ? name : name.substr(0, name.size() - ext.size() - 1);
    std::string candidate = stem + "-" + std::to_string(counter);
    if (!ext.empty()) candidate += "." + ext;
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? candidate : target.substr(0, slash + 1) + candidate;
}

// The hidden name the report is written under, beside the target: "." + the target's name +
// "." + 8 random letters + ".tmp", the name's stem shortened so that the whole fits in a file
// name (never inside a UTF-8 character).
std::string temporaryNameFor(const std::string& targetName, const std::string& random) {
    constexpr std::size_t kNameMax = 255;
    const std::string suffix = ".tmp";
    // The 2 stands for the two dots. With 8 random letters, 255 - 2 - 8 - 4 leaves 241 bytes for
    // the target's name.
    const std::size_t room = kNameMax - 2 - random.size() - suffix.size();
    std::size_t keep = std::min(targetName.size(), room);
    // The byte at keep is the first one dropped. If it continues a UTF-8 character, the cut moves
    // back to where that character starts: a two-byte character at bytes 240 and 241 moves keep
    // from 241 to 240.
    if (keep < targetName.size()) {
        while (keep > 0 && (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80) --keep;
    }
    return "." + targetName.substr(0, keep) + "." + random + suffix;
}

// Moves the complete file to `to` unless something holds that name already (EEXIST then).
int moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only codes that can mean the exclusive rename is not supported lead to the fallback. Any
    // other, EEXIST among them, goes to the caller, which tries the next name on EEXIST.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // File systems without the exclusive rename: a new link fails on a taken name as well.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

BaseReport::BaseReport() : defaultFolderToSave_(VXPathsManager::shared().systemDesktopFolder()) {}

platform::DispatchQueue BaseReport::reportQueue() const {
    return platform::DispatchQueue::serial("com.velmora.Report", platform::QualityOfService::Utility);
}

std::string BaseReport::reportFileName() const {
    // clock_, when set, replaces the system time and so fixes the name.
    const auto now = clock_ ? clock_() : std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    // Eight digits, a hyphen and six digits take 15 characters and the closing null. Reports of
    // one kind made within the same second get the same name.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return reportName() + "-" + stamp + "." + reportFileExtension();
}

void BaseReport::saveWithShouldOpen(bool shouldOpen, bool showSavePanel, Completion completion) {
    if (showSavePanel) {
        saveWithSavePanel(shouldOpen, std::move(completion));
        return;
    }
    const std::optional<std::string> last = lastSavedReportPath();
    // Follows the folder of the last saved report, whichever report that was, and uses the default
    // folder only while nothing has been remembered.
    const std::string folder =
        last ? StringExtension::deletingLastPathComponent(*last) : defaultFolderToSave_;
    if (!last) {
        // The Desktop need not exist on Linux; a failure shows when the file is written.
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    writeReport(StringExtension::appendingPathComponent(folder, reportFileName()), shouldOpen,
                std::move(completion));
}

void BaseReport::saveWithSavePanel(bool shouldOpen, Completion completion) {
    ReportSavePanel panel;
    {
        std::lock_guard<std::mutex> guard(sharedMutex());
        panel = savePanel();
    }
    // With no panel installed, or when the user chooses nothing, the method ends here or below
    // without calling the completion.
    if (!panel) return;
    const std::optional<std::string> chosen =
        panel(ReportSavePanelRequest{reportFileExtension(), reportFileName(), defaultFolderToSave_});
    if (!chosen || chosen->empty()) return;
    // The last argument asks for replacement, so the report lands under exactly the chosen name
    // instead of a numbered one.
    writeReport(*chosen, shouldOpen, std::move(completion), true);
}

void BaseReport::writeReport(std::string targetPath, bool shouldOpen, Completion completion, bool replace) {
    // The queued block needs an owning pointer to keep the report alive after the caller lets go.
    // A report that no shared_ptr owns, such as one on the stack, gives null here and is refused.
    std::shared_ptr<BaseReport> self = weak_from_this().lock();
    if (!self) {
        const std::string reason = "the report is not held by a shared pointer";
        std::cout << "Error writing report: " << reason << std::endl;
        if (completion) {
            // Even this early failure is answered through the main queue, so the completion runs
            // on the same queue in every case that reaches it.
            platform::DispatchQueue::main().async([completion = std::move(completion), reason] {
                completion(SaveResult::failed(VXError::make(EINVAL, reason)));
            });
        }
        return;
    }
    // Fetched on the calling thread, before the block is queued. The block holds both pointers
    // until the writing is done.
    std::shared_ptr<BaseReport> writer = reportForWriting();
    reportQueue().async([self, writer, targetPath = std::move(targetPath), shouldOpen, replace,
                         completion = std::move(completion)]() mutable {
        std::optional<VXError> error;
        const std::optional<std::string> written = writer->writeFile(targetPath, replace, error);
        if (written) {
            // Uses the path really written, which can carry a number, and stores it before the
            // completion is queued, so a completion that saves again already gets this folder.
            setLastSavedReportPath(*written);
            if (shouldOpen) {
                platform::DispatchQueue::main().async([path = *written] {
                    FileOpener opener;
                    {
                        std::lock_guard<std::mutex> guard(sharedMutex());
                        opener = fileOpener();
                    }
                    if (opener) {
                        opener(path);
                    } else {
                        VXWorkspace::openFileWithFinderAt(path, QCoreApplication::instance());
                    }
                });
            }
        } else {
            // Makes sure that an error exists, because the failed result below dereferences it.
            if (!error) error = VXError::make(EIO, "unknown error");
            std::cout << "Error writing report: " << error->localizedDescription() << std::endl;
        }
        if (!completion) return;
        SaveResult result = written ? SaveResult::succeeded(*written) : SaveResult::failed(*error);
        platform::DispatchQueue::main().async(
            [completion = std::move(completion), result = std::move(result)] { completion(result); });
    });
}

// Returns the path the report ended up under, or nullopt with the error set. It works on the
// calling thread. The order matters: content, permissions, flush, close, and only then the final
// name.
std::optional<std::string> BaseReport::writeFile(const std::string& targetPath, bool replace,
                                                 std::optional<VXError>& error) {
    // The bytes go to a hidden name in the target folder first, so that the report's name only
    // ever holds a complete file.
    const std::string folder = folderOf(targetPath);
    // A file of the user's own that is replaced keeps its permissions (a private report stays
    // private); until the report is complete only its writer may read it. Another user's file in
    // a folder anyone may write lends nothing: its bits were hers to choose.
    struct stat replaced {};
    // lstat looks at the name itself, so a symbolic link there is not a regular file and passes on
    // no permissions.
    const bool keepsMode = replace && ::lstat(targetPath.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
                           replaced.st_uid == ::geteuid();
    std::string tempPath;
    int fd = -1;
    // Tries a fresh random name only when the last one was taken, at most 100 times; another
    // error, such as a missing folder, would not change with the name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = StringExtension::appendingPathComponent(
            folder, temporaryNameFor(lastComponentOf(targetPath), FileManagerOps::randomStringWithLength(8)));
        // O_EXCL makes open fail on an existing name instead of reusing that file. The mode 0666
        // is reduced by the process's umask, while 0600 holds until the old permissions are copied
        // below.
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keepsMode ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = posixError(errno, "Cannot create a file in " + folder);
        return std::nullopt;
    }

    bool ok = true;
    DescriptorFileHandle handle(fd, targetPath);
    // A streamable report writes itself through the handle in parts; any other is first built as
    // one string in memory.
    if (auto* streamable = dynamic_cast<StreamableReport*>(this)) {
        ok = streamable->generateReportStreamTo(handle, error);
    } else {
        ok = handle.write(reportContent(), error);
    }
    // Group before mode: otherwise the group bits would for a moment apply to the group the new
    // file was created with.
    if (ok && keepsMode) {
        // The group only where the user may give it (one of the user's groups).
        [[maybe_unused]] const int grouped = ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid);
        // The mask drops the file type and the set-id and sticky bits, so 0100640 becomes 0640.
        // Unlike the mode given to open, this one is not reduced by the umask.
        if (::fchmod(fd, replaced.st_mode & 0777) != 0) {
            error = posixError(errno, "Cannot keep the permissions of " + targetPath);
            ok = false;
        }
    }
    // The data is flushed before the file gets its final name, so a late write error, such as a
    // full disk, still counts as a failure and leaves the target untouched.
    if (ok && ::fsync(fd) != 0) {
        error = posixError(errno, "Cannot write to " + targetPath);
        ok = false;
    }
    // close comes first in the condition so that it also runs after a failure; the check of ok
    // then keeps the earlier error from being overwritten.
    if (::close(fd) != 0 && ok) {
        error = posixError(errno, "Cannot write to " + targetPath);
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        if (error && error->code() == ECANCELED)
            std::fprintf(stderr, "ordwell: the report \u201C%s\u201D was stopped as the program ended; its unfinished file "
                                 "was removed\n", targetPath.c_str());
        return std::nullopt;
    }

    // The temporary file lies in the target's own folder, so the rename need not cross file
    // systems.
    if (replace) {
        // rename() swaps the directory entry: a link at the name goes, its target stays as it was.
        if (::rename(tempPath.c_str(), targetPath.c_str()) == 0) return targetPath;
        error = posixError(errno, "Cannot replace " + targetPath);
        ::unlink(tempPath.c_str());
        return std::nullopt;
    }
    // With X.csv and X-1.csv taken, the third round gives X-2.csv. The existence check only skips
    // names known to be taken; the move itself decides, since a name can be taken in between.
    for (unsigned counter = 0; counter < 100000; ++counter) {
        const std::string candidate = candidateName(targetPath, counter);
        if (FileManagerOps::fileExistsWithoutTraversingSymbolicLinkAtPath(candidate)) continue;
        const int result = moveWithoutReplacing(tempPath, candidate);
        if (result == 0) return candidate;
        if (result == EEXIST) continue;  // taken since the check
        error = posixError(result, "Cannot create " + candidate);
        break;
    }
    // Still unset only when every one of the 100000 names was taken.
    if (!error) error = posixError(EEXIST, "No free name for " + targetPath);
    ::unlink(tempPath.c_str());
    return std::nullopt;
}

std::optional<std::string> BaseReport::lastSavedReportPath() {
    std::lock_guard<std::mutex> guard(sharedMutex());
    return lastSavedPath();
}

// Passing nullopt sends the next save without a panel back to the default folder.
void BaseReport::setLastSavedReportPath(std::optional<std::string> path) {
    std::lock_guard<std::mutex> guard(sharedMutex());
    lastSavedPath() = std::move(path);
}

// An empty panel turns saving with a panel into a call that does nothing.
void BaseReport::setSavePanel(ReportSavePanel panel) {
    std::lock_guard<std::mutex> guard(sharedMutex());
    savePanel() = std::move(panel);
}

// An empty opener brings back the default of opening through VXWorkspace.
void BaseReport::setFileOpener(FileOpener opener) {
    std::lock_guard<std::mutex> guard(sharedMutex());
    fileOpener() = std::move(opener);
}
