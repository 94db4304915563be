#include "platform/thumbnailer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace platform {

namespace {

constexpr const char* kInterface = "org.freedesktop.thumbnails.Thumbnailer1";
// Answers held for handles whose Queue reply has not been taken yet, and files not asked again.
constexpr std::size_t kEarlyLimit = 256;
constexpr std::size_t kRefusedLimit = 10000;

struct Pending {
    std::optional<Thumbnailer::Answer> answer;
};

// Nobody owns the name and none can be started, or the bus itself is gone.
bool isAbsent(const QDBusError& error) {
    return error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer ||
           error.type() == QDBusError::Disconnected ||
           error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

}  // namespace

class ThumbnailerWorker : public QObject {
    Q_OBJECT

public:
    ThumbnailerWorker(Thumbnailer::State& state, Thumbnailer::Options options) : state_(state), options_(std::move(options)) {}

    void queue(const std::shared_ptr<Pending>& pending, const QString& uri, const QString& mimeType,
               const std::vector<std::string>& flavors);

public slots:
    void start();
    // Takes the requests handed in (State::inbox).
    void drain();

    void onReady(uint handle, const QStringList& uris);
    void onError(uint handle, const QStringList& uris, int code, const QString& message);
    void onFinished(uint handle);

private:
    void answer(uint handle, Thumbnailer::Answer answer);
    QString flavorFor(const std::vector<std::string>& wanted) const;

    Thumbnailer::State& state_;
    Thumbnailer::Options options_;
    std::optional<QDBusConnection> bus_;
    QStringList offered_;
    std::map<uint, std::shared_ptr<Pending>> byHandle_;
    std::map<uint, Thumbnailer::Answer> early_;
};

struct Thumbnailer::State {
    struct Job {
        std::shared_ptr<Pending> pending;
        QString uri;
        QString mimeType;
        std::vector<std::string> flavors;
    };

    std::mutex mutex;
    // Requests for the bus thread, handed over under the mutex (not inside queued functors, whose
    // passing between threads inside Qt the thread checker cannot see).
    std::vector<Job> inbox;
    std::condition_variable answered;
    bool stopped = false;
    Options options;
    // In flight, by URI and modification time.
    std::map<std::string, std::shared_ptr<Pending>> inFlight;
    std::set<std::string> refused;
    QThread thread;
    ThumbnailerWorker* worker = nullptr;
    // Set on the bus thread once the worker is deleted there.
    bool workerGone = false;

    void complete(const std::shared_ptr<Pending>& pending, Answer answer) {
        {
            std::lock_guard lock(mutex);
            if (!pending->answer) pending->answer = answer;
        }
        answered.notify_all();
    }
};

void ThumbnailerWorker::start() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus_ = bus;
    const QString interface = QLatin1String(kInterface);
    bus.connect(options_.service, options_.path, interface, QStringLiteral("Ready"), this,
                SLOT(onReady(uint, QStringList)));
    bus.connect(options_.service, options_.path, interface, QStringLiteral("Error"), this,
                SLOT(onError(uint, QStringList, int, QString)));
    bus.connect(options_.service, options_.path, interface, QStringLiteral("Finished"), this, SLOT(onFinished(uint)));
}

QString ThumbnailerWorker::flavorFor(const std::vector<std::string>& wanted) const {
    for (const std::string& flavor : wanted) {
        if (offered_.contains(QString::fromStdString(flavor))) return QString::fromStdString(flavor);
    }
    // Every service makes "normal" and "large"; of those, the larger.
    return offered_.isEmpty() ? QStringLiteral("large") : offered_.last();
}

void ThumbnailerWorker::queue(const std::shared_ptr<Pending>& pending, const QString& uri, const QString& mimeType,
                              const std::vector<std::string>& flavors) {
    if (!bus_) {
        state_.complete(pending, Thumbnailer::Answer::noService);
        return;
    }
    auto send = [this, pending, uri, mimeType, flavors] {
        QDBusMessage call = QDBusMessage::createMethodCall(options_.service, options_.path, QLatin1String(kInterface),
                                                           QStringLiteral("Queue"));
        call << QStringList{uri} << QStringList{mimeType} << flavorFor(flavors) << QStringLiteral("foreground")
             << uint(0);
        auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, pending](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            QDBusPendingReply<uint> reply = *done;
            if (reply.isError()) {
                state_.complete(pending,
                                isAbsent(reply.error()) ? Thumbnailer::Answer::noService : Thumbnailer::Answer::failed);
                return;
            }
            const uint handle = reply.value();
            if (auto early = early_.find(handle); early != early_.end()) {
                state_.complete(pending, early->second);
                early_.erase(early);
                return;
            }
            byHandle_[handle] = pending;
        });
    };
    if (!offered_.isEmpty()) {
        send();
        return;
    }
    // The flavours once, before the first request.
    QDBusMessage ask = QDBusMessage::createMethodCall(options_.service, options_.path, QLatin1String(kInterface),
                                                      QStringLiteral("GetFlavors"));
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, pending, send](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        QDBusPendingReply<QStringList> reply = *done;
        if (reply.isError()) {
            if (isAbsent(reply.error())) {
                state_.complete(pending, Thumbnailer::Answer::noService);
                return;
            }
        } else if (offered_.isEmpty()) {
            offered_ = reply.value();
        }
        send();
    });
}

void ThumbnailerWorker::drain() {
    std::vector<Thumbnailer::State::Job> jobs;
    {
        std::lock_guard lock(state_.mutex);
        jobs.swap(state_.inbox);
    }
    for (auto& job : jobs) queue(job.pending, job.uri, job.mimeType, job.flavors);
}

void ThumbnailerWorker::answer(uint handle, Thumbnailer::Answer answer) {
    if (auto found = byHandle_.find(handle); found != byHandle_.end()) {
        state_.complete(found->second, answer);
        byHandle_.erase(found);
        return;
    }
    // The signal may overtake the Queue reply's delivery; the first word for a handle counts.
    if (early_.size() >= kEarlyLimit) early_.clear();
    early_.emplace(handle, answer);
}

void ThumbnailerWorker::onReady(uint handle, const QStringList&) { answer(handle, Thumbnailer::Answer::ready); }

void ThumbnailerWorker::onError(uint handle, const QStringList&, int, const QString&) {
    answer(handle, Thumbnailer::Answer::failed);
}

void ThumbnailerWorker::onFinished(uint handle) { answer(handle, Thumbnailer::Answer::failed); }

namespace {

Thumbnailer* gShared = nullptr;

// Before the application takes the bus down with itself.
void shutDownShared() {
    if (gShared) gShared->shutdown();
}

}  // namespace

Thumbnailer& Thumbnailer::shared() {
    static Thumbnailer* client = [] {
        gShared = new Thumbnailer(Options{});
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &shutDownShared, Qt::DirectConnection);
            qAddPostRoutine(&shutDownShared);
        }
        return gShared;
    }();
    return *client;
}

Thumbnailer::Thumbnailer(Options options) : state_(std::make_shared<State>()) {
    state_->options = options;
    state_->thread.setObjectName(QStringLiteral("thumbnailer"));
    state_->worker = new ThumbnailerWorker(*state_, std::move(options));
    state_->worker->moveToThread(&state_->thread);
    // The worker ends on its own thread under the lock that callers post to it under, and says so
    // to shutdown(): the join through QThread::wait alone happens inside Qt, where the thread
    // checker cannot see it.
    State* state = state_.get();
    QObject::connect(
        &state_->thread, &QThread::finished, &state_->thread,
        [state] {
            // Nothing of the handler or the state is touched once the lock is let go.
            std::lock_guard lock(state->mutex);
            delete state->worker;
            state->workerGone = true;
            state->answered.notify_all();
        },
        Qt::DirectConnection);
    state_->thread.start();
    // No thread could be made: nothing will end the worker, and shutdown() must not wait for it.
    if (!state_->thread.isRunning()) state_->workerGone = true;
    QMetaObject::invokeMethod(state_->worker, "start", Qt::QueuedConnection);
}

Thumbnailer::~Thumbnailer() { shutdown(); }

void Thumbnailer::shutdown() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopped) return;
        state_->stopped = true;
        for (auto& [key, pending] : state_->inFlight) {
            if (!pending->answer) pending->answer = Answer::failed;
        }
    }
    state_->answered.notify_all();
    state_->thread.quit();
    state_->thread.wait();
    std::unique_lock lock(state_->mutex);
    state_->answered.wait(lock, [&] { return state_->workerGone; });
}

namespace {

std::string requestKey(const std::string& uri, std::int64_t mtime) { return std::to_string(mtime) + " " + uri; }

}  // namespace

void Thumbnailer::refuse(const std::string& uri, std::int64_t mtime) {
    std::lock_guard lock(state_->mutex);
    if (state_->refused.size() >= kRefusedLimit) state_->refused.clear();
    state_->refused.insert(requestKey(uri, mtime));
}

Thumbnailer::Answer Thumbnailer::request(const std::string& uri, const std::string& mimeType, std::int64_t mtime,
                                         const std::vector<std::string>& flavors) {
    const std::string key = requestKey(uri, mtime);
    std::shared_ptr<Pending> pending;
    bool first = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopped || state_->refused.count(key)) return Answer::failed;
        auto [slot, made] = state_->inFlight.try_emplace(key);
        if (made) slot->second = std::make_shared<Pending>();
        pending = slot->second;
        first = made;
        if (first) {
            // Under the lock, so shutdown() cannot end the worker in between.
            state_->inbox.push_back({pending, QString::fromStdString(uri), QString::fromStdString(mimeType), flavors});
            QMetaObject::invokeMethod(state_->worker, "drain", Qt::QueuedConnection);
        }
    }
    std::unique_lock lock(state_->mutex);
    const bool answered = state_->answered.wait_for(lock, state_->options.timeout, [&] { return pending->answer.has_value(); });
    const Answer answer = answered ? *pending->answer : Answer::timedOut;
    if (first) {
        state_->inFlight.erase(key);
        // A file the service failed, or kept waiting, is not asked for again.
        if (answer == Answer::failed || answer == Answer::timedOut) {
            if (state_->refused.size() >= kRefusedLimit) state_->refused.clear();
            state_->refused.insert(key);
        }
        // Others still waiting on this one hear the same.
        if (!pending->answer) pending->answer = answer;
        lock.unlock();
        state_->answered.notify_all();
    }
    return answer;
}

}  // namespace platform

#include "thumbnailer.moc"
