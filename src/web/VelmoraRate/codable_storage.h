#pragma once

// One log and its JSON file: loaded once when the storage is made, rewritten whole by save().
//
// The file is written atomically with mode 0600, pretty-printed; missing folders are made
// (0700). A save that cannot encode the log or make its folder writes nothing, so the good file
// stays; a failed write is ignored. Neither reaches the caller: the log in memory stays right
// and the next save tries again. A storage takes no lock: its owner calls it from one queue.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace codable_storage_detail {
// The file's text, or nullopt when it cannot be read.
std::optional<std::string> readWhole(const std::string& path);
// The folder holding `path` and its parents, made 0700 where missing; false when that fails.
bool makeParentFolders(const std::string& path);
// Encodes and writes; false when nothing was written.
bool write(const std::string& path, const nlohmann::json& content);
}  // namespace codable_storage_detail

template <class Content>
class CodableStorage {
public:
    // `fresh` is the content to use when the file gives none (missing, unreadable, undecodable).
    CodableStorage(std::string url, Content fresh) : url_(std::move(url)), content_(load(url_, std::move(fresh))) {}

    const std::string& url() const { return url_; }
    Content& content() { return content_; }
    const Content& content() const { return content_; }

    void save() const { codable_storage_detail::write(url_, content_.toJson()); }

private:
    static Content load(const std::string& url, Content fresh) {
        auto bytes = codable_storage_detail::readWhole(url);
        if (!bytes) return fresh;
        nlohmann::json parsed = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded()) return fresh;
        auto decoded = Content::fromJson(parsed);
        return decoded ? std::move(*decoded) : std::move(fresh);
    }

    std::string url_;
    Content content_;
};
