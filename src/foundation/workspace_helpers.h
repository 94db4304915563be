#pragma once

// Showing items in the file manager, copying paths to the clipboard, opening folders and links,
// and a once-per-key action.
//
// Reveal asks the desktop's file manager over D-Bus (org.freedesktop.FileManager1, ShowItems) to
// show the items selected; without that service, or when it does not answer, it opens the
// folders that hold them with xdg-open, never the items themselves; when xdg-open cannot show a
// folder either, the link failure handler hears of it once, as the folder's "file:" link.
// Programs are started by argument vector (posix_spawnp), never through a shell, so a path cannot
// change what runs.
//
// The workspace operations run on the main thread and take the object (window or widget) in
// which the user asked for the action; without one nothing happens. They look at their paths
// off the main thread first, since a mount may stop answering: a look that does not answer in
// time is named to the folder-does-not-answer handler, and then nothing opens, however late the
// answer comes (nor when the window has gone meanwhile).

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the workspace operations ask of the desktop; tests put a recording one in its place.
class WorkspaceLauncher {
public:
    virtual ~WorkspaceLauncher() = default;
    // org.freedesktop.FileManager1.ShowItems / ShowFolders with file URIs, waiting (at most a
    // few seconds) for the answer; false when no file manager offers the interface on the
    // session bus or the call fails.
    virtual bool showItems(const std::vector<std::string>& fileURIs);
    virtual bool showFolders(const std::vector<std::string>& fileURIs);
    // org.freedesktop.FileManager1.ShowItemProperties: the file manager's properties window.
    virtual bool showItemProperties(const std::vector<std::string>& fileURIs);
    // Starts the program (looked up in PATH) with these arguments, detached; false when it
    // could not be started (errno then says why).
    virtual bool spawnDetached(const std::vector<std::string>& argv);
    // As spawnDetached; once the program has ended, `ended` gets its exit status, on a thread of
    // its own (-1 when a signal ended it). The desktop's launcher watches its programs; one that
    // only records starts (a test's) answers spawnDetached and never calls `ended`.
    virtual bool spawnDetachedWatchingExit(const std::vector<std::string>& argv, std::function<void(int status)> ended);
};

// Why a link could not be opened, for the user.
struct LinkOpenFailure {
    enum class Reason {
        openerMissing,     // no xdg-open in PATH
        openerNotStarted,  // xdg-open is there but could not be started; `detail` is the errno
        noProgramForLink,  // xdg-open found no browser or mail program for the link (its status 3)
        openerFailed,      // xdg-open ended with another failure; `detail` is its exit status
    };
    QUrl url;
    Reason reason = Reason::openerFailed;
    int detail = 0;
};

class VXWorkspace {
public:
    // Shows the item selected in the file manager.
    static void revealInFinderUrl(const std::optional<std::string>& path, const QObject* window);
    // Shows the readable ones among the paths selected together, in one request (made even when
    // none is readable). Nothing for an absent or empty list. Without the D-Bus file manager,
    // opens each distinct folder that holds a readable item.
    static void revealInFinderUrls(const std::optional<std::vector<std::string>>& paths, const QObject* window);
    // The file manager's properties window for the item; without one, the item shown selected
    // (which needs the window).
    static void showInformationUrl(const std::string& path, const QObject* window);
    // The paths joined by line feeds (none at the end) replace whatever the clipboard held.
    static void copyToClipboardPath(const std::string& path, const QObject* window);
    static void copyToClipboardPaths(const std::vector<std::string>& paths, const QObject* window);
    // A folder opens in the file manager; a file opens in the application the desktop uses for it.
    static void openFileWithFinderAt(const std::string& path, const QObject* window);
    // Opens a web or mail link (http, https, mailto) in the user's browser or mail program;
    // false for any other scheme or when nothing could be started. A link of those schemes that
    // xdg-open cannot open (missing, not started, or ending with a failure) goes to the link
    // failure handler, on the main queue; any other scheme is refused in silence.
    static bool openURL(const QUrl& url);
    // The one receiver of those failures (the application shows an alert that names the link);
    // without one they are only written to standard error. An empty handler removes it.
    static void setLinkFailureHandler(std::function<void(const LinkOpenFailure&)> handler);
    // Who tells the user that a path's folder did not answer (the application's hung-folder
    // alert), on the main thread; without one it is written to standard error. An empty handler
    // removes it.
    static void setFolderDoesNotAnswerHandler(std::function<void(const std::string& path)> handler);

    // Looks at the paths off the main thread (platform::PathLookup): on the main thread,
    // `answered` gets those that `keep` kept, in their order, before this returns when the mount
    // answers at once. When no answer comes in time, `unanswered` gets the first path instead,
    // and the answer is dropped whenever it comes. Nothing for an empty list. `keep` runs on the
    // worker and must own what it uses.
    static void keepPathsThatAnswer(std::vector<std::string> paths, std::function<bool(const std::string&)> keep,
                                    std::function<void(std::vector<std::string>)> answered,
                                    std::function<void(const std::string& path)> unanswered);

    // "file://" with the path's bytes percent-encoded (a relative path is made absolute first).
    static std::string fileURIForPath(const std::string& path);

    // What starts programs and asks the desktop: the test's when one is set.
    static std::shared_ptr<WorkspaceLauncher> launcher();
    // Replaces the launcher (nullptr: the real one again).
    static void setLauncherForTesting(std::shared_ptr<WorkspaceLauncher> launcher);
};

class PerformOnce {
public:
    // When the standard user defaults hold true for key: nothing, false. Otherwise stores true for
    // the key (and saves it) first, then runs the action, and answers true.
    static bool performOnceAtPoint(const std::string& key, const std::function<void()>& completion);
};
