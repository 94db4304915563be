/*
 * Shows files in the desktop's file manager, opens links and folders with xdg-open, copies paths
 * to the clipboard and runs one-time actions. Requests about files first look at their paths
 * through platform::PathLookup, so a path that hangs ends in the "does not answer" handler. The
 * answer then goes to the current WorkspaceLauncher, which asks the file manager over D-Bus. When
 * that gives no reply, most requests fall back to xdg-open on a folder. Failures to start
 * xdg-open, and its bad exit statuses, reach the link failure handler on the main queue.
 */
#include "foundation/workspace_helpers.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "foundation/string_helpers.h"
#include "platform/dispatch.h"
#include "platform/path_lookup.h"
#include "platform/user_defaults.h"

extern char** environ;

namespace {

constexpr const char* kFileManagerService = "org.freedesktop.FileManager1";
// Long enough for a file manager that the bus starts on demand, short for a main thread.
constexpr int kFileManagerReplyLimitMs = 3000;

std::mutex& launcherMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<WorkspaceLauncher>& launcherOverride() {
    // Allocated once and never deleted, so no destructor runs at exit while a background thread or
    // a late callback may still use it. The two handler holders below do the same.
    static auto* launcher = new std::shared_ptr<WorkspaceLauncher>;
    return *launcher;
}

// Starts the program detached and reaps it in the background, so that no zombie stays behind;
// `ended` (when given) gets its exit status there. 0, or the error number of the failed start.
int spawnProcess(const std::vector<std::string>& argv, std::function<void(int status)> ended) {
    if (argv.empty()) return EINVAL;
    std::vector<char*> args;
    // The pointers refer to the caller's strings, which is enough because they are needed only
    // until posix_spawnp returns. The reaping thread captures the pid and the callback, nothing
    // from argv.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number instead of setting errno. No thread
    // is started on failure, so `ended` is then never called.
    if (const int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)) return error;
    std::thread([pid, ended = std::move(ended)] {
        int status = 0;
        // A signal can interrupt the wait before the child has ended, so it is repeated on EINTR.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Called on the reaping thread, not the caller's. A program that exits with 3 gives 3; one
        // killed by a signal gives -1, which callers can tell from any real exit status.
        if (ended) ended(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }).detach();
    return 0;
}

// The desktop's launcher: it watches the programs it starts.
class ProcessLauncher final : public WorkspaceLauncher {
public:
    bool spawnDetachedWatchingExit(const std::vector<std::string>& argv, std::function<void(int status)> ended) override {
        const int error = spawnProcess(argv, std::move(ended));
        // Callers read the reason for a false result from errno, so the returned error number is
        // put there.
        errno = error;
        return error == 0;
    }
};

// Gives the override when one is set, otherwise a single shared ProcessLauncher made on first
// need. The caller gets its own shared pointer, so a launcher replaced during an operation lives
// until that operation lets go of it.
std::shared_ptr<WorkspaceLauncher> launcher() {
    std::lock_guard guard(launcherMutex());
    if (launcherOverride()) return launcherOverride();
    static auto real = std::make_shared<ProcessLauncher>();
    return real;
}

std::function<void(const LinkOpenFailure&)>& linkFailureHandler() {
    static auto* handler = new std::function<void(const LinkOpenFailure&)>;
    return *handler;
}

// May be called from any thread, since reaping threads report here too. The handler is looked up
// when the queued block runs, so the one installed by then is called, and without one a line goes
// to stderr.
void reportLinkFailure(LinkOpenFailure failure) {
    platform::DispatchQueue::main().async([failure = std::move(failure)] {
        if (const auto& handler = linkFailureHandler()) {
            handler(failure);
            return;
        }
        std::fprintf(stderr, "The link %s could not be opened (xdg-open: reason %d, %d)\n",
                     failure.url.toString(QUrl::FullyEncoded).toUtf8().constData(), static_cast<int>(failure.reason),
                     failure.detail);
    });
}

// Opens folders with xdg-open, which shows them in the desktop's file manager. What keeps one from
// showing goes to the link failure handler as its "file:" link, once for all of them.
void openFoldersTellingFailure(WorkspaceLauncher& l, const std::vector<std::string>& folders) {
    // Shared by the callbacks of all the folders, which may run on several reaping threads at once
    // and after this function has returned. The atomic exchange lets exactly one through: if three
    // folders all end with status 3, the handler hears of the first to get there.
    auto told = std::make_shared<std::atomic<bool>>(false);
    auto tell = [told](LinkOpenFailure failure) {
        if (!told->exchange(true)) reportLinkFailure(std::move(failure));
    };
    for (const std::string& folder : folders) {
        const QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(folder)));
        auto ended = [tell, url](int status) {
            // 0 is success and -1 means killed by a signal; neither is told.
            if (status > 0)
                tell({url, status == 3 ? LinkOpenFailure::Reason::noProgramForLink : LinkOpenFailure::Reason::openerFailed,
                      status});
        };
        // Cleared so that a launcher which returns false without setting errno is reported as
        // openerNotStarted with detail 0, not with a stale error.
        errno = 0;
        if (l.spawnDetachedWatchingExit({"xdg-open", folder}, ended)) continue;
        const int error = errno;
        tell({url, error == ENOENT ? LinkOpenFailure::Reason::openerMissing : LinkOpenFailure::Reason::openerNotStarted,
              error});
    }
}

bool fileManagerAvailable(QDBusConnection& bus) {
    if (!bus.isConnected() || !bus.interface()) return false;
    // A running file manager is enough. Otherwise the bus is asked for the names it can start on
    // demand, since a call to one of those starts it. With neither, the caller falls back without
    // making the call.
    if (bus.interface()->isServiceRegistered(kFileManagerService)) return true;
    const QDBusMessage names = bus.call(QDBusMessage::createMethodCall(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames"));
    return names.type() == QDBusMessage::ReplyMessage && !names.arguments().isEmpty() &&
           names.arguments().first().toStringList().contains(kFileManagerService);
}

bool callFileManager(const char* method, const std::vector<std::string>& uris) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!fileManagerAvailable(bus)) return false;
    QStringList list;
    for (const std::string& uri : uris) list << QString::fromStdString(uri);  // URIs are ASCII
    QDBusMessage message = QDBusMessage::createMethodCall(kFileManagerService, "/org/freedesktop/FileManager1",
                                                          "org.freedesktop.FileManager1", method);
    // The list and the string together match the signature of the FileManager1 methods; with
    // either missing the call would not fit.
    message << list << QString();
    // Only an answer says the items are shown; an error, or silence past the limit (a file
    // manager that owns the name but does not serve it), lets the caller fall back.
    const QDBusMessage reply = bus.call(message, QDBus::Block, kFileManagerReplyLimitMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

std::string absolute(const std::string& path) {
    // An absolute path comes back as it is, with no symbolic link or ".." resolved. A relative one
    // is joined to the working directory, or returned unchanged when that cannot be read.
    if (!path.empty() && path.front() == '/') return path;
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return path;
    return StringExtension::appendingPathComponent(buffer, path);
}

bool isReadable(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

bool isFolder(const std::string& path) {
    struct stat st{};
    // stat follows symbolic links, so a link to a folder counts as a folder, while a dangling link
    // or a missing path does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only that the path answers: what is there does not change what the file manager is asked.
bool answers(const std::string& path) {
    struct stat st{};
    ::lstat(path.c_str(), &st);
    // True even for a missing path, so the path list comes back complete; revealInFinderUrl relies
    // on that when it takes the first element.
    return true;
}

std::function<void(const std::string&)>& folderDoesNotAnswerHandler() {
    static auto* handler = new std::function<void(const std::string&)>;
    return *handler;
}

void tellFolderDoesNotAnswer(const std::string& path) {
    if (const auto& handler = folderDoesNotAnswerHandler()) {
        handler(path);
        return;
    }
    std::fprintf(stderr, "%s did not answer within %g s; nothing was opened\n", path.c_str(),
                 platform::PathLookup::kAnswerLimit);
}

// The operation's answer runs only while the window it was asked in is still there.
void whenPathsAnswer(std::vector<std::string> paths, bool (*keep)(const std::string&), const QObject* window,
                     std::function<void(std::vector<std::string>)> then) {
    // The QPointer turns null when the window is destroyed, and the answer is then dropped. A
    // window that was null from the start looks the same, so callers check for that first. The
    // notice about a path that does not answer is given regardless of the window.
    VXWorkspace::keepPathsThatAnswer(
        std::move(paths), keep,
        [window = QPointer<const QObject>(window), then = std::move(then)](std::vector<std::string> kept) {
            if (window) then(std::move(kept));
        },
        tellFolderDoesNotAnswer);
}

void revealLookedAt(const std::string& path) {
    auto l = launcher();
    // If the file manager does not take the item, its parent folder is opened instead: for
    // /data/x.txt that is /data, with nothing selected.
    if (l->showItems({VXWorkspace::fileURIForPath(path)})) return;
    openFoldersTellingFailure(*l, {StringExtension::deletingLastPathComponent(absolute(path))});
}

}  // namespace

bool WorkspaceLauncher::showItems(const std::vector<std::string>& fileURIs) {
    return callFileManager("ShowItems", fileURIs);
}

bool WorkspaceLauncher::showFolders(const std::vector<std::string>& fileURIs) {
    return callFileManager("ShowFolders", fileURIs);
}

bool WorkspaceLauncher::showItemProperties(const std::vector<std::string>& fileURIs) {
    return callFileManager("ShowItemProperties", fileURIs);
}

bool WorkspaceLauncher::spawnDetached(const std::vector<std::string>& argv) {
    const int error = spawnProcess(argv, {});
    errno = error;
    return error == 0;
}

bool WorkspaceLauncher::spawnDetachedWatchingExit(const std::vector<std::string>& argv, std::function<void(int)>) {
    // The callback is dropped here: this default starts the program without reporting how it
    // ended. ProcessLauncher overrides it to pass the exit status on.
    return spawnDetached(argv);
}

std::string VXWorkspace::fileURIForPath(const std::string& path) {
    const QByteArray bytes = QByteArray::fromStdString(absolute(path));
    return "file://" + bytes.toPercentEncoding("/").toStdString();
}

void VXWorkspace::revealInFinderUrl(const std::optional<std::string>& path, const QObject* window) {
    if (!path || !window) return;
    whenPathsAnswer({*path}, answers, window, [](std::vector<std::string> kept) { revealLookedAt(kept.front()); });
}

void VXWorkspace::revealInFinderUrls(const std::optional<std::vector<std::string>>& paths, const QObject* window) {
    if (!window || !paths || paths->empty()) return;
    // The request is made even when none is readable.
    whenPathsAnswer(*paths, isReadable, window, [](std::vector<std::string> readable) {
        std::vector<std::string> uris;
        for (const std::string& p : readable) uris.push_back(fileURIForPath(p));
        auto l = launcher();
        if (l->showItems(uris)) return;
        // Several items may share a folder, which should open once. The set spots repeats and the
        // vector keeps the order of first appearance: /d/a, /d/b and /e/c give /d, then /e.
        std::set<std::string> seen;
        std::vector<std::string> folders;
        for (const std::string& p : readable) {
            std::string folder = StringExtension::deletingLastPathComponent(absolute(p));
            if (seen.insert(folder).second) folders.push_back(std::move(folder));
        }
        openFoldersTellingFailure(*l, folders);
    });
}

void VXWorkspace::showInformationUrl(const std::string& path, const QObject* window) {
    keepPathsThatAnswer(
        {path}, answers,
        [path, window = QPointer<const QObject>(window), hadWindow = window != nullptr](std::vector<std::string>) {
            if (hadWindow && !window) return;
            if (launcher()->showItemProperties({fileURIForPath(path)})) return;
            // Showing the item selected needs the window.
            if (window) revealLookedAt(path);
        },
        tellFolderDoesNotAnswer);
}

void VXWorkspace::copyToClipboardPath(const std::string& path, const QObject* window) {
    copyToClipboardPaths({path}, window);
}

void VXWorkspace::copyToClipboardPaths(const std::vector<std::string>& paths, const QObject* window) {
    // The clipboard belongs to QGuiApplication, so under a plain QCoreApplication, or with no
    // application, nothing is copied.
    if (!window || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    std::string joined;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (i) joined += '\n';
        joined += paths[i];
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromUtf8(joined.data(), static_cast<qsizetype>(joined.size())));
}

void VXWorkspace::openFileWithFinderAt(const std::string& path, const QObject* window) {
    if (!window) return;
    const std::string full = absolute(path);
    whenPathsAnswer({full}, isFolder, window, [full](std::vector<std::string> folder) {
        auto l = launcher();
        // An empty result means the path answered but is not a folder. It is handed to xdg-open as
        // it is, and its exit status is not watched.
        if (folder.empty()) {
            l->spawnDetached({"xdg-open", full});
            return;
        }
        if (!l->showFolders({fileURIForPath(full)})) openFoldersTellingFailure(*l, {full});
    });
}

bool VXWorkspace::openURL(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // Only web and mail links go out; any other scheme, such as file:, gives false without a
    // report to the failure handler.
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
    // xdg-open says "no method available" with 3; a signal is the session's or the user's doing.
    auto ended = [url](int status) {
        if (status <= 0) return;
        reportLinkFailure({url, status == 3 ? LinkOpenFailure::Reason::noProgramForLink : LinkOpenFailure::Reason::openerFailed,
                           status});
    };
    errno = 0;
    // True says only that xdg-open has started. A bad exit status comes later through the handler,
    // while a failed start both reports and returns false.
    if (launcher()->spawnDetachedWatchingExit({"xdg-open", url.toString(QUrl::FullyEncoded).toStdString()}, ended)) return true;
    const int error = errno;
    reportLinkFailure({url, error == ENOENT ? LinkOpenFailure::Reason::openerMissing : LinkOpenFailure::Reason::openerNotStarted,
                       error});
    return false;
}

void VXWorkspace::setLinkFailureHandler(std::function<void(const LinkOpenFailure&)> handler) {
    linkFailureHandler() = std::move(handler);
}

void VXWorkspace::setFolderDoesNotAnswerHandler(std::function<void(const std::string&)> handler) {
    folderDoesNotAnswerHandler() = std::move(handler);
}

// Calls `answered` with the paths that `keep` accepts, in their original order and possibly none,
// or `unanswered` with the first path only. An empty input calls neither.
void VXWorkspace::keepPathsThatAnswer(std::vector<std::string> paths, std::function<bool(const std::string&)> keep,
                                      std::function<void(std::vector<std::string>)> answered,
                                      std::function<void(const std::string&)> unanswered) {
    if (paths.empty()) return;
    // One look at a time for the same paths: a second ask while they hang gives up at once.
    std::string key;
    // A newline closes each path, so /a and /b give "/a\n/b\n". The same paths in another order
    // make a different key.
    for (const std::string& path : paths) key += path + '\n';
    // Copied before `paths` is moved into the look-up below, because the callback for no answer
    // still needs a name to show.
    const std::string named = paths.front();
    platform::PathLookup::run<std::vector<std::string>>(
        key,
        [paths = std::move(paths), keep = std::move(keep)] {
            std::vector<std::string> kept;
            for (const std::string& path : paths)
                if (keep(path)) kept.push_back(path);
            return kept;
        },
        std::move(answered),
        [named, unanswered = std::move(unanswered)] {
            if (unanswered) unanswered(named);
        });
}

// The leading :: reaches the function in the unnamed namespace; without it this member would call
// itself.
std::shared_ptr<WorkspaceLauncher> VXWorkspace::launcher() { return ::launcher(); }

void VXWorkspace::setLauncherForTesting(std::shared_ptr<WorkspaceLauncher> l) {
    std::lock_guard guard(launcherMutex());
    // Null removes the override, and the next request uses the real launcher again.
    launcherOverride() = std::move(l);
}

bool PerformOnce::performOnceAtPoint(const std::string& key, const std::function<void()>& completion) {
    auto defaults = platform::UserDefaults::standard();
    if (defaults->boolForKey(key)) return false;
    // The flag is stored and synchronized before the action runs, so an action that throws, or
    // asks again with the same key, is not run a second time. An empty action still uses up the
    // key and returns true.
    defaults->setBool(true, key);
    defaults->synchronize();
    if (completion) completion();
    return true;
}
