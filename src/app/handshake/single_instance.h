#pragma once

// One running program per user and session bus: the first launch holds the instance name on the
// bus; a later launch hands the running one the paths it was asked to open and ends.
//
// - The name (instanceName()) carries the user's id, so another user on a shared bus, and
//   every other session (another bus), starts a program of its own.
// - A launch hands over only to a holder that the bus daemon says runs as the same user, and
//   the holder obeys only callers of its own user; a launch that cannot hand over (no bus, a
//   foreign holder, a holder that refuses or does not answer within kHandOverTimeoutMs) runs
//   on its own; a holder that went away meanwhile is looked up again.
// - Requests that arrive before the holder's handler is set (the program still starting) wait
//   for it, in order.
// - The program gives the name up when it ends (releaseHeldName()); a relaunch does so before
//   its new copy starts, and waits until instanceName() has no owner, so the copy is not handed
//   over to the program that is going.
// - Paths travel as bytes: file names need not be UTF-8. A request of more than kMaxPaths paths,
//   or with a path that is not absolute, holds a NUL byte or is longer than PATH_MAX bytes, is
//   refused as a whole with an InvalidArgs error that says which item and why; a launch hands
//   over only what would be taken (pathFault()).
// - Main thread only.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.velmora.ordwell.Instance")

public:
    static constexpr const char* kObjectPath = "/com/velmora/ordwell/Instance";
    static constexpr const char* kInterface = "com.velmora.ordwell.Instance";
    static constexpr int kHandOverTimeoutMs = 10000;
    static constexpr std::size_t kMaxPaths = 64;

    // What a later launch asks of the running program: the paths it was given, in order; none
    // only brings the program to the front.
    struct Request {
        std::vector<std::string> paths;
        bool operator==(const Request&) const = default;
    };
    using Handler = std::function<void(const Request&)>;

    // Why the running program would not take `path`; none when it would.
    static std::optional<std::string> pathFault(std::string_view path);

    // The bus name that the running program of this user holds.
    static QString instanceName();
    // Gives up the name that this process holds, if it holds one; the running program ends
    // with it, and so does a relaunch before it starts the new copy.
    static void releaseHeldName();

    explicit SingleInstance(QDBusConnection bus);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the name, or hands `request` to the program that holds it. True: it was handed
    // over, and this launch ends.
    bool handOverOrClaim(const Request& request);
    bool holdsName() const { return holdsName_; }
    void release();

    // The requests of later launches, waiting ones at once; empty: they wait again.
    void setHandler(Handler handler);

public slots:
    // The bus method: "ay" items, the paths of one launch.
    void Open(const QList<QByteArray>& paths, const QDBusMessage& message);

private:
    bool callerIsOurUser(const QString& sender) const;

    QDBusConnection bus_;
    bool holdsName_ = false;
    bool objectRegistered_ = false;
    Handler handler_;
    std::vector<Request> waiting_;
};
