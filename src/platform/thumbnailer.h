#pragma once

// The desktop's thumbnailer service (org.freedesktop.thumbnails.Thumbnailer1 on the session bus):
// what makes the freedesktop cache's entries for files no file manager has shown yet.
//
// - request() asks for one file's thumbnail (Queue) and blocks its caller until the service says
//   Ready or Error for it, the request's Finished comes without either, the timeout passes, or
//   the client shuts down. The service then has written the cache entry (or a failure mark);
//   the caller reads the cache itself. Never call it on the main thread.
// - The bus is spoken to on a thread of the client's own, so no answer waits for the main
//   thread's event loop, and the main thread never waits for the service.
// - One request per file at a time: a second asker of the same file (by URI and modification
//   time) waits for the first one's answer. A file the service could not thumbnail, did not
//   answer for in time, or answered with no image (refuse()), is not asked for again during the run.
// - Without a service (no session bus, nobody owns the name and none can be started) every
//   request answers noService at once.

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Thumbnailer {
public:
    enum class Answer { ready, failed, noService, timedOut };

    struct Options {
        QString service = QStringLiteral("org.freedesktop.thumbnails.Thumbnailer1");
        QString path = QStringLiteral("/org/freedesktop/thumbnails/Thumbnailer1");
        // How long a request waits for the service (big videos take a while).
        std::chrono::milliseconds timeout{20000};
    };

    // The program's client on the session bus, made on first use; it stops when the
    // application quits (requests then answer failed) and is never destroyed.
    static Thumbnailer& shared();

    explicit Thumbnailer(Options options);
    ~Thumbnailer();
    Thumbnailer(const Thumbnailer&) = delete;
    Thumbnailer& operator=(const Thumbnailer&) = delete;

    // Asks for the thumbnail of the file at `uri` (its MIME type and modification time, in
    // seconds, as the cache records it) in the first of `flavors` the service offers, else its
    // largest. Blocks (not on the main thread) until the answer.
    Answer request(const std::string& uri, const std::string& mimeType, std::int64_t mtime,
                   const std::vector<std::string>& flavors);

    // The service said ready but left nothing usable for the file: it is not asked again.
    void refuse(const std::string& uri, std::int64_t mtime);

    // Ends every waiting request with `failed` and stops the bus thread; later requests answer
    // failed at once.
    void shutdown();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
