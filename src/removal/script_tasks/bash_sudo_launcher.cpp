#include "removal/script_tasks/bash_sudo_launcher.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <thread>

namespace {

// A helper that writes this much without a line break is not speaking the protocol.
constexpr std::size_t kMaxReplyLine = 4096;

std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The id of a reply "done <id> <status>", or none.
std::optional<std::uint64_t> doneId(std::string_view line) {
    constexpr std::string_view kDone = "done ";
    if (line.substr(0, kDone.size()) != kDone) return std::nullopt;
    line.remove_prefix(kDone.size());
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || !number(line.substr(space + 1))) return std::nullopt;
    return number(line.substr(0, space));
}

}  // namespace

struct BashSudoLauncher::Helper {
    Helper(pid_t pid, int input) : pid(pid), input(input) {}
    ~Helper() { closeInput(); }

    void closeInput() {
        if (input >= 0) ::close(input);
        input = -1;
    }

    const pid_t pid;
    int input;  // queue_ only
};

std::shared_ptr<BashSudoLauncher> BashSudoLauncher::make(std::shared_ptr<platform::PrivilegedLauncher> launcher) {
    return std::shared_ptr<BashSudoLauncher>(new BashSudoLauncher(std::move(launcher)));
}

BashSudoLauncher::BashSudoLauncher(std::shared_ptr<platform::PrivilegedLauncher> launcher)
    : queue_(platform::DispatchQueue::serial(kQueueLabel)), launcher_(std::move(launcher)) {}

// The helper's reader thread holds the helper, not the launcher: it ends on its own at the
// helper's end, which closing the input brings after the running command.
BashSudoLauncher::~BashSudoLauncher() = default;

void BashSudoLauncher::setPrivilegedLauncher(std::shared_ptr<platform::PrivilegedLauncher> launcher) {
    queue_.async([self = shared_from_this(), launcher = std::move(launcher)] { self->launcher_ = launcher; });
}

void BashSudoLauncher::observeApplicationQuit() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QObject::connect(
        app, &QCoreApplication::aboutToQuit, app,
        [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->terminate();
        },
        Qt::DirectConnection);
}

void BashSudoLauncher::enqueueSudoTask(BashTaskStartInvocation invocation) {
    queue_.async([self = shared_from_this(), invocation = std::move(invocation)]() mutable {
        Task task;
        task.id = self->nextId_++;
        task.scriptText = std::move(invocation.scriptText);
        task.completion = [resultHandler = std::move(invocation.resultHandler),
                           executionCompletion = std::move(invocation.executionCompletion)](
                              const BashTaskExecutionResult& result) {
            if (resultHandler) resultHandler(result);
            if (executionCompletion) executionCompletion();
        };
        self->executionQueue_.enqueue(std::move(task));
        self->processNextSudoTask();
    });
}

void BashSudoLauncher::terminate() {
    if (!started_.load()) return;
    queue_.async([self = shared_from_this()] {
        if (self->helper_) self->helper_->closeInput();
    });
}

void BashSudoLauncher::processNextSudoTask() {
    if (currentTask_ || completionOut_) return;
    currentTask_ = executionQueue_.dequeue();
    if (!currentTask_) return;
    if (!started_.load()) startSudoDaemon();
    const std::string frame = "ORDWELL-ROOT 1 " + std::to_string(currentTask_->id) + " " +
                              std::to_string(currentTask_->scriptText.size()) + "\n" + currentTask_->scriptText;
    if (!helper_) {
        finishSudoTask(false);
        return;
    }
    // A helper that took no input has ended or is ending (a refused prompt): its exit, with the
    // status that says why, fails this task.
    platform::PrivilegedLauncher::writeAll(helper_->input, frame);
}

void BashSudoLauncher::startSudoDaemon() {
    started_ = true;
    const std::optional<platform::PrivilegedLauncher::Process> process =
        launcher_->start(BashSudoLauncherDaemonScript().buildScript());
    if (!process) {
        // Handled as the end of a helper that refused: after the tasks already on their way,
        // so that they fail with this one rather than try again each.
        queue_.async([self = shared_from_this()] { self->daemonDidExit(); });
        return;
    }
    auto helper = std::make_shared<Helper>(process->pid, process->input);
    helper_ = helper;
    std::thread([weak = weak_from_this(), queue = queue_, launcher = launcher_, helper, output = process->output] {
        auto post = [&](std::string line) {
            queue.async([weak, helper, line = std::move(line)] {
                if (auto self = weak.lock()) self->handleHelperLine(helper, line);
            });
        };
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t newline;
            while ((newline = pending.find('\n')) != std::string::npos) {
                post(pending.substr(0, newline));
                pending.erase(0, newline + 1);
            }
            if (pending.size() > kMaxReplyLine) {
                post(std::move(pending));
                pending.clear();
            }
        }
        ::close(output);
        const int status = launcher->waitForExit(helper->pid);
        queue.async([weak, helper, status] {
            if (auto self = weak.lock()) self->handleHelperExit(helper, status);
        });
    }).detach();
}

void BashSudoLauncher::finishSudoTask(bool performed, std::optional<int> helperExitStatus) {
    std::optional<Task> task = std::move(currentTask_);
    currentTask_.reset();
    if (!task) {
        processNextSudoTask();
        return;
    }
    // The next command goes out only after this completion, so completions keep command order.
    completionOut_ = true;
    platform::DispatchQueue::main().async([self = shared_from_this(), task = std::move(*task), performed,
                                           helperExitStatus] {
        BashTaskExecutionResult result(performed, false, std::nullopt);
        result.helperExitStatus = helperExitStatus;
        if (task.completion) task.completion(result);
        self->queue_.async([self] {
            self->completionOut_ = false;
            self->processNextSudoTask();
        });
    });
}

void BashSudoLauncher::daemonDidExit(std::optional<int> helperExitStatus) {
    // A helper that is given up on gets no more input, so it ends after its command.
    if (helper_) helper_->closeInput();
    helper_.reset();
    started_ = false;
    while (std::optional<Task> waiting = executionQueue_.dequeue()) {
        platform::DispatchQueue::main().async([completion = std::move(waiting->completion), helperExitStatus] {
            BashTaskExecutionResult result(false, false, std::nullopt);
            result.helperExitStatus = helperExitStatus;
            if (completion) completion(result);
        });
    }
    finishSudoTask(false, helperExitStatus);
}

void BashSudoLauncher::handleHelperLine(const std::shared_ptr<Helper>& helper, const std::string& line) {
    if (helper != helper_) return;
    const std::optional<std::uint64_t> id = doneId(line);
    if (id && currentTask_ && *id == currentTask_->id) {
        finishSudoTask(true);
        return;
    }
    // "error", garbage or an answer to no command out: this helper cannot be trusted with more.
    daemonDidExit();
}

void BashSudoLauncher::handleHelperExit(const std::shared_ptr<Helper>& helper, int status) {
    if (helper == helper_) daemonDidExit(status);
}
