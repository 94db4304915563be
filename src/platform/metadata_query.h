#pragma once

// A file-metadata query over folders: the stand-in for the system's metadata index, which
// Linux lacks. A query gathers, below each of its scopes, the items that its predicate
// accepts, then reports "gathering finished" on the main run loop.
//
// There is no index to ask: each gathering is a bulk walk (bulk_directory_reader.h) of every
// scope that stays on the scope's own file system and follows no symbolic link (a link is an
// item with its own size). A scope itself is not an item. Unreadable folders are passed over.
//
// Sizes are logical sizes in bytes. A plain folder has none; an application bundle (a folder
// whose name ends in ".app") has the total of the files below it, as the index gives for a
// bundle. Paths are the file system's bytes.
//
// Made, started and stopped on the main thread; the walk runs on a thread of the query's own.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MetadataItem {
    std::string path;                 // "kMDItemPath"
    std::string name;                 // "kMDItemFSName", the last component
    std::optional<std::int64_t> size;  // "kMDItemFSSize"
    bool isFolder = false;
};

// What a query accepts. Every condition that is set must hold.
struct MetadataPredicate {
    std::optional<std::string> nameEndsWith;  // compared byte for byte
    std::optional<std::int64_t> sizeAbove;    // size > value; items without a size fail
    std::optional<std::int64_t> sizeBelow;    // size < value; items without a size fail

    bool accepts(const MetadataItem& item) const;
};

class MetadataQuery {
public:
    MetadataQuery();
    // Stops a gathering under way; its report never comes.
    ~MetadataQuery();
    MetadataQuery(const MetadataQuery&) = delete;
    MetadataQuery& operator=(const MetadataQuery&) = delete;

    void setPredicate(MetadataPredicate predicate) { predicate_ = std::move(predicate); }
    const MetadataPredicate& predicate() const { return predicate_; }
    void setSearchScopes(std::vector<std::string> scopes) { scopes_ = std::move(scopes); }
    const std::vector<std::string>& searchScopes() const { return scopes_; }
    // Runs on the main run loop when a gathering has finished; results() is then complete.
    void setDidFinishGathering(std::function<void()> handler) { didFinishGathering_ = std::move(handler); }

    // Starts a gathering with the current predicate and scopes, replacing the last results.
    // False, and nothing starts, while one is under way or without any scope.
    bool startQuery();
    // Ends the gathering under way without a report; results stay as they were.
    void stopQuery();
    bool isGathering() const;

    // The items of the last finished gathering.
    const std::vector<MetadataItem>& results() const { return results_; }

    struct Gathering;

private:
    MetadataPredicate predicate_;
    std::vector<std::string> scopes_;
    std::function<void()> didFinishGathering_;
    std::vector<MetadataItem> results_;
    std::shared_ptr<Gathering> gathering_;
};

// Gathers at once on the calling thread (what a query's walk does).
std::vector<MetadataItem> gatherMetadataItems(const std::vector<std::string>& scopes,
                                              const MetadataPredicate& predicate,
                                              const std::function<bool()>& stopped = {});

}  // namespace platform
