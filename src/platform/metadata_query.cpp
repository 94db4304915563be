#include "platform/metadata_query.h"

#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/bulk_directory_reader.h"
#include "platform/run_loop.h"

namespace platform {

namespace {

constexpr std::size_t kListingBytes = 64 * 1024;
// Deeper folders are passed over, so a hostile tree cannot exhaust the stack.
constexpr int kDeepestFolder = 256;

struct Entry {
    std::string name;
    ObjectType type = ObjectType::None;
    std::optional<std::int64_t> size;
    bool mountPoint = false;
};

// The entries of one folder, read in bulk.
std::vector<Entry> readFolder(const std::string& path, bool followLink) {
    std::vector<Entry> entries;
    const int fd = openFolderForBulkRead(path, followLink);
    if (fd < 0) return entries;
    BulkDirectoryReader reader(BulkDirectoryReader::Detail::Attributes, kListingBytes);
    while (reader.read(fd) > 0) {
        for (const DirectoryEntry& found : reader.entries()) {
            Entry entry;
            entry.name = std::string(found.name);
            entry.type = found.type;
            if (found.type == ObjectType::Folder) {
                entry.mountPoint = found.mountPoint;
            } else if (found.hasAttributes) {
                entry.size = found.size;
            }
            entries.push_back(std::move(entry));
        }
    }
    ::close(fd);
    return entries;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string join(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path + name;
}

class Gatherer {
public:
    Gatherer(const MetadataPredicate& predicate, const std::function<bool()>& stopped)
        : predicate_(predicate), stopped_(stopped) {}

    // Adds what lies below the folder; answers the logical total of its files.
    std::int64_t gather(const std::string& path, int depth, bool followLink) {
        std::int64_t total = 0;
        if (depth > kDeepestFolder || (stopped_ && stopped_())) return total;
        for (Entry& entry : readFolder(path, followLink)) {
            MetadataItem item{join(path, entry.name), std::move(entry.name), entry.size, entry.type == ObjectType::Folder};
            if (item.isFolder) {
                if (entry.mountPoint) continue;  // another file system
                const std::int64_t below = gather(item.path, depth + 1, false);
                total += below;
                if (endsWith(item.name, ".app")) item.size = below;
            } else if (item.size) {
                total += *item.size;
            }
            if (predicate_.accepts(item)) items.push_back(std::move(item));
        }
        return total;
    }

    std::vector<MetadataItem> items;

private:
    const MetadataPredicate& predicate_;
    const std::function<bool()>& stopped_;
};

}  // namespace

bool MetadataPredicate::accepts(const MetadataItem& item) const {
    if (nameEndsWith && !endsWith(item.name, *nameEndsWith)) return false;
    if (sizeAbove && !(item.size && *item.size > *sizeAbove)) return false;
    if (sizeBelow && !(item.size && *item.size < *sizeBelow)) return false;
    return true;
}

std::vector<MetadataItem> gatherMetadataItems(const std::vector<std::string>& scopes,
                                              const MetadataPredicate& predicate,
                                              const std::function<bool()>& stopped) {
    Gatherer gatherer(predicate, stopped);
    // A scope given through a link is read where the link leads; nothing below it is.
    for (const std::string& scope : scopes) gatherer.gather(scope, 0, true);
    return std::move(gatherer.items);
}

struct MetadataQuery::Gathering {
    std::atomic<bool> stopped{false};
};

MetadataQuery::MetadataQuery() = default;

MetadataQuery::~MetadataQuery() { stopQuery(); }

bool MetadataQuery::startQuery() {
    if (gathering_ || scopes_.empty()) return false;
    auto gathering = std::make_shared<Gathering>();
    gathering_ = gathering;
    // Not joined: the gathering reads folders, where a mount that does not answer may hold a call
    // for ever, and the query's owner must not wait for that; the thread holds its own state.
    std::thread([this, gathering, scopes = scopes_, predicate = predicate_] {
        auto items = gatherMetadataItems(scopes, predicate, [&] { return gathering->stopped.load(); });
        RunLoop::main().post([this, gathering, items = std::move(items)]() mutable {
            // A stopped gathering may belong to a query that is gone: touch nothing then.
            if (gathering->stopped.load()) return;
            gathering_.reset();
            results_ = std::move(items);
            if (didFinishGathering_) didFinishGathering_();
        });
    }).detach();
    return true;
}

void MetadataQuery::stopQuery() {
    if (!gathering_) return;
    gathering_->stopped = true;
    gathering_.reset();
}

bool MetadataQuery::isGathering() const { return gathering_ != nullptr; }

}  // namespace platform
