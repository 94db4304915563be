#include "analytics/queue/vx_analytics_queue_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>

#include <cerrno>
#include <filesystem>
#include <unordered_set>

#include "foundation/paths_generator.h"
#include "platform/bundle.h"
#include "platform/plist_value.h"

namespace {

std::string joined(std::string folder, const std::string& name) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder == "/" ? folder + name : folder + "/" + name;
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding is lazy: only the conversion to a QString runs it.
    const QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

bool writeAtomically(const std::string& path, std::string_view bytes) {
    return !platform::writeFileAtomically(path, bytes, 0600);
}

}  // namespace

VXAnalyticsQueueStorage::VXAnalyticsQueueStorage(std::string directory, std::optional<VXAnalyticsQueueCipher> cipher,
                                                 FileWriter writer)
    : directory_(std::move(directory)),
      eventsURL_(joined(directory_, kEventsFileName)),
      sentURL_(joined(directory_, kSentFileName)),
      cipher_(std::move(cipher)),
      writer_(writer ? std::move(writer) : FileWriter(writeAtomically)) {}

std::optional<std::string> VXAnalyticsQueueStorage::defaultDirectory(const PathsGenerator& paths) {
    const std::string& support = paths.buildUserApplicationSupportDirectory();
    if (support.empty()) return std::nullopt;
    const std::string app = platform::Bundle::main().bundleIdentifier().value_or("app");
    return joined(joined(support, app.empty() ? "app" : app), kFolderName);
}

std::optional<std::string> VXAnalyticsQueueStorage::defaultDirectory() {
    return defaultDirectory(PathsGenerator::GetInstance());
}

bool VXAnalyticsQueueStorage::ensureDirectory() const {
    if (isFolder(directory_)) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(directory_).parent_path(), ec);
    if (::mkdir(directory_.c_str(), 0700) == 0) {
        // The umask must not open it up.
        ::chmod(directory_.c_str(), 0700);
        return true;
    }
    return errno == EEXIST && isFolder(directory_);
}

std::optional<std::string> VXAnalyticsQueueStorage::readFile(const std::string& path) const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        content.emplace();
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                content.reset();
                break;
            }
            if (n == 0) break;
            content->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!content || !cipher_) return content;
    return cipher_->open(*content);
}

bool VXAnalyticsQueueStorage::writeFile(const std::string& path, const std::string& plain) const {
    if (!cipher_) return writer_(path, plain);
    const auto box = cipher_->seal(plain);
    return box && writer_(path, *box);
}

bool VXAnalyticsQueueStorage::append(const std::string& line, const std::string& file) const {
    if (!ensureDirectory()) return false;
    auto content = readFile(file);
    // A damaged file gives way to the new line.
    if (!content || !isUtf8(*content)) content.emplace();
    // A cut-off last line must not swallow the new one.
    if (!content->empty() && content->back() != '\n') content->push_back('\n');
    content->append(line).push_back('\n');
    return writeFile(file, *content);
}

std::vector<std::string> VXAnalyticsQueueStorage::readLines(const std::string& file) const {
    const auto content = readFile(file);
    if (!content || !isUtf8(*content)) return {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content->size()) {
        std::size_t end = content->find('\n', start);
        if (end == std::string::npos) end = content->size();
        if (end > start) lines.emplace_back(*content, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::vector<VXAnalyticsQueuedEvent> VXAnalyticsQueueStorage::loadPending() const {
    const auto doneLines = readLines(sentURL_);
    const std::unordered_set<std::string> done(doneLines.begin(), doneLines.end());
    std::vector<VXAnalyticsQueuedEvent> events;
    for (const auto& line : readLines(eventsURL_)) {
        auto event = VXAnalyticsQueuedEvent::fromLine(line);
        if (event && !done.count(event->id)) events.push_back(std::move(*event));
    }
    return events;
}

bool VXAnalyticsQueueStorage::hasFiles() const {
    struct stat st {};
    return ::lstat(eventsURL_.c_str(), &st) == 0 || ::lstat(sentURL_.c_str(), &st) == 0;
}

void VXAnalyticsQueueStorage::rewrite(const std::vector<VXAnalyticsQueuedEvent>& events) const {
    std::string text;
    for (const auto& event : events) {
        if (auto line = event.line()) text.append(*line).push_back('\n');
    }
    if (text.empty()) return clear();
    if (!ensureDirectory() || !writeFile(eventsURL_, text)) return;
    // Every id it listed is gone from the new pending file.
    ::unlink(sentURL_.c_str());
}

void VXAnalyticsQueueStorage::clear() const {
    ::unlink(eventsURL_.c_str());
    ::unlink(sentURL_.c_str());
    ::rmdir(directory_.c_str());
}
