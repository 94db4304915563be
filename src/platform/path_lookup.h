#pragma once

// A look at a path the user gave or picked, made off the main thread: a mount that stops
// answering holds a worker thread, never the window.
//
//     platform::PathLookup::run<bool>(path, [path] { return isFolderNow(path); },
//                           [](bool folder) { ... }, [path] { tellItDoesNotAnswer(path); });
//
// - `look` runs on a worker thread and must own what it uses (capture by value).
// - On the main thread, exactly one of `answered` (with the value) and `unanswered` runs:
//   `unanswered` once `limit` seconds passed without a value. A value that comes later is
//   dropped there, so nothing starts twice or on what it found out of date.
// - The caller waits up to kInlineWait for the value, as the hang guard's short limit: a look
//   that answers by then runs `answered` before run() returns, as a direct call would; else
//   run() returns and the answer (or the give-up) comes through the main loop.
// - While a look at the same key is still unanswered, a new one gives up at once (`unanswered`
//   runs on the next turn of the main loop) rather than taking another thread.
// - Whatever either completion needs to outlive is the caller's to check (a QPointer or weak
//   owner captured in it).

#include <functional>
#include <memory>
#include <string>

namespace platform {

class PathLookup {
public:
    static constexpr double kAnswerLimit = 1.0;
    static constexpr double kInlineWait = 0.2;

    template <class T>
    static void run(const std::string& key, std::function<T()> look, std::function<void(T)> answered,
                    std::function<void()> unanswered, double limit = kAnswerLimit) {
        auto value = std::make_shared<std::shared_ptr<T>>();
        start(
            key, [look = std::move(look), value] { *value = std::make_shared<T>(look()); },
            [answered = std::move(answered), value] {
                if (answered && *value) answered(std::move(**value));
            },
            std::move(unanswered), limit);
    }

private:
    static void start(const std::string& key, std::function<void()> look, std::function<void()> answered,
                      std::function<void()> unanswered, double limit);
};

}  // namespace platform
