#include "removal/script_tasks/bash_task.h"

#include "foundation/file_manager_ops.h"
#include "platform/dispatch.h"
#include "removal/script_tasks/bash_tasks_manager.h"

#include <QByteArray>
#include <QStringDecoder>

#include <fcntl.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

// A new file of mode 0600 that must not exist yet, holding `bytes`; the errno on failure.
int writeExclusiveFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ExclusiveTempFile file(path, fd);
    if (!file.write(bytes)) return errno ? errno : EIO;
    if (!file.close()) return errno ? errno : EIO;
    return 0;
}

bool isUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result becomes a QString.
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// Lines split at every line-break character (LF, VT, FF, CR, NEL, LS, PS) of UTF-8 text; a CR LF
// pair gives an empty line between.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t width = 0;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x0A && c <= 0x0D)
            width = 1;
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85)
            width = 2;
        else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                 (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
            width = 3;
        if (width == 0) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += width;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The code of a header line "VXERROR;1;CODE" (empty fields dropped), or none.
std::optional<std::int64_t> headerCode(std::string_view line) {
    constexpr std::string_view kMarker = "VXERROR;";
    if (line.substr(0, kMarker.size()) != kMarker) return std::nullopt;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(';', start), line.size());
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() != 3 || fields[1] != "1") return std::nullopt;
    std::string_view number = fields[2];
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (number.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    constexpr std::uint64_t kMax = static_cast<std::uint64_t>(INT64_MAX);
    if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
    if (!negative) return static_cast<std::int64_t>(magnitude);
    return magnitude == kMax + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
}

}  // namespace

std::optional<std::vector<VXError>> BashTaskExecutionResult::parseErrors(const std::string& outputFilePath) {
    std::ifstream in(outputFilePath, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || !isUtf8(text)) return std::nullopt;

    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<VXError> errors;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::int64_t> code = headerCode(lines[i]);
        if (!code) continue;
        std::string message;
        for (std::size_t j = i + 1; j < lines.size() && lines[j] != "VXERROREND"; ++j) {
            if (!message.empty()) message += '\n';
            message += lines[j];
        }
        // Lines of a block are still looked at as headers: the outer loop goes on at i + 1.
        errors.emplace_back(kErrorDomain, *code, VXError::UserInfo{{VXError::kLocalizedDescriptionKey, message}});
    }
    if (errors.empty()) return std::nullopt;
    return errors;
}

BashTask::BashTask(std::shared_ptr<BashScript> script, std::shared_ptr<BashTaskStartBehaviour> behaviour,
                   BashTaskCompletion completion, std::optional<double> timeout,
                   std::weak_ptr<AppleScriptsManager2Delegate> appleScriptDelegate)
    : appleScriptDelegate_(std::move(appleScriptDelegate)),
      script_(std::move(script)),
      completion_(std::move(completion)),
      timeout_(timeout),
      behaviour_(std::move(behaviour)) {}

void BashTask::start(BashTaskListener* listener) {
    if (isStarted_.exchange(true)) return;
    listener_ = listener;
    std::shared_ptr<BashTask> self = shared_from_this();
    if (listener_) listener_->bashTaskDidStart(self);
    buildScriptOnQueue(script_, [self](std::string text) { self->writeAndLaunchScript(std::move(text)); });
}

void BashTask::writeAndLaunchScript(std::string text) {
    const std::optional<std::string> folder = FileManagerOps::makePrivateTempFolder();
    int failure = folder ? 0 : errno;
    std::string failedPath = "a private folder";
    std::string scriptPath;
    if (folder) {
        shellScriptFolderURL_ = folder;
        scriptPath = *folder + "/" + kScriptFileName;
        const std::string outputPath = *folder + "/" + kOutputFileName;
        failedPath = scriptPath;
        failure = writeExclusiveFile(scriptPath, text);
        if (failure == 0) {
            failedPath = outputPath;
            failure = writeExclusiveFile(outputPath, {});
        }
    }
    if (failure != 0) {
        reportResult(BashTaskExecutionResult(false, false,
                                             std::vector<VXError>{removalPosixError(failure, "Cannot create " + failedPath)}));
        finish();
        return;
    }
    scriptText_ = std::move(text);
    platform::DispatchQueue::main().async([self = shared_from_this(), scriptPath] { self->launchScript(scriptPath); });
}

void BashTask::launchScript(const std::string& path) {
    ScriptExecutionParameters parameters(path, script_->requireAdminPrivileges(),
                                         *shellScriptFolderURL_ + "/" + kOutputFileName);
    BashTaskStartInvocation invocation(std::move(parameters));
    invocation.timeout = timeout_;
    invocation.delegate = appleScriptDelegate_.lock();
    // The two callbacks hold the task until the behaviour has run them.
    std::shared_ptr<BashTask> self = shared_from_this();
    invocation.resultHandler = [self](const BashTaskExecutionResult& result) { self->reportResult(result); };
    invocation.executionCompletion = [self] { self->finish(); };
    invocation.scriptText = scriptText_;
    behaviour_->start(std::move(invocation));
}

void BashTask::reportResult(const BashTaskExecutionResult& result) {
    // Inline on the main thread, so that the result comes before the finish that follows it.
    auto report = [self = shared_from_this(), result] {
        if (!self->completion_) return;
        BashTaskCompletion completion = std::move(self->completion_);
        self->completion_ = nullptr;
        completion(result);
    };
    if (platform::RunLoop::isMainThread())
        report();
    else
        platform::DispatchQueue::main().async(std::move(report));
}

void BashTask::finish() {
    if (shellScriptFolderURL_) {
        // remove_all removes links themselves, never what they point at; a folder that is
        // already gone is no failure.
        std::error_code ignored;
        std::filesystem::remove_all(*shellScriptFolderURL_, ignored);
    }
    platform::DispatchQueue::main().async([self = shared_from_this()] {
        if (self->listener_) self->listener_->bashTaskDidFinish(self);
    });
}

VXError removalPosixError(int code, const std::string& what) {
    return VXError("NSPOSIXErrorDomain", code, {{VXError::kLocalizedDescriptionKey, what + ": " + std::strerror(code)}});
}

std::shared_ptr<BashTaskStartBehaviour> BashTaskFactory::startBehaviourFor(const BashScript& script,
                                                                           bool forceAppleScriptStart) {
    if (forceAppleScriptStart || !script.requireAdminPrivileges()) return std::make_shared<BashTaskAppleScriptStart>();
    return std::make_shared<BashTaskSudoShellStart>();
}

void BashTaskFactory::buildBashTask() const {
    if (!bashScript) return;
    auto task = std::make_shared<BashTask>(bashScript, startBehaviourFor(*bashScript, forceAppleScriptStart), completion,
                                           timeout, delegate);
    BashTasksManager::shared().start(task);
}
