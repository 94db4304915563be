/*
 * Implements the memory, reference counts, parent links, names and sizes of the size tree's nodes.
 * A node comes from a factory through makeItem, which places the name and the object in one block,
 * and it ends in releaseItem when the count drops to zero. Rare data (replaced or very long names,
 * weak anchors, recorded mounts) sits in process-wide tables keyed by node address, and bits in
 * the node tell whether to look there. Those entries must go before the block is freed, because a
 * later node may get the same address. The tables' mutexes are not recursive, so a node is never
 * released while one is held here.
 */
#include "scan/tree/file_system_item.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "scan/tree/folder_system_item.h"
#include "scan/tree/node_allocator.h"
#include "scan/tree/path_components.h"

namespace {

// Names that do not live in their node's block: replaced names and very long root paths.
struct AsideNames {
    std::mutex mutex;
    std::unordered_map<const FileSystemItem*, std::string> names;
};
// The table is allocated once and never destroyed, so nodes released while the program's statics
// are torn down can still reach it. The other two tables are made the same way.
AsideNames& asideNames() {
    static auto* table = new AsideNames();
    return *table;
}

struct WeakTable {
    std::mutex mutex;
    std::unordered_map<const FileSystemItem*, std::shared_ptr<scan_detail::WeakAnchor>> anchors;
};
WeakTable& weakTable() {
    static auto* table = new WeakTable();
    return *table;
}

struct RecordedMount {
    std::uint64_t device = 0;
    std::uint64_t mountId = 0;
    std::uint64_t inode = 0;  // of the node itself, when the walk recorded it here
    // Stays false after a mere reservation, which lets recordedIdentity tell a walk that has not
    // recorded yet from a real record.
    bool recorded = false;
};
struct RecordedMounts {
    std::mutex mutex;
    std::unordered_map<const FileSystemItem*, RecordedMount> mounts;
};
RecordedMounts& recordedMounts() {
    static auto* table = new RecordedMounts();
    return *table;
}

}  // namespace

// ---- memory ----

std::size_t FileSystemItem::inlineNameBytes(std::size_t nameLength) {
    // Rounds up to a multiple of 8 so that the object behind the name keeps the block's 8-byte
    // alignment: 13 bytes take 16, 16 take 16, an empty name takes 0. A name over 255 bytes also
    // takes 0, since it goes to the side table. Allocation, deletion and relativePath must all use
    // this one formula, or they disagree on where the block starts.
    return nameLength <= kLongestInlineName ? (nameLength + 7) & ~std::size_t{7} : 0;
}

// Lays out the block as padded name first, object second. With a 13-byte name the object starts at
// block + 16, and relativePath finds the name again at this - 16. The total is handed back through
// the slot because the placement delete has no finished object to ask for its size.
void* FileSystemItem::operator new(std::size_t size, scan_detail::NameSlot slot) {
    const std::size_t nameBytes = inlineNameBytes(slot.name.size());
    const std::size_t total = nameBytes + size;
    *slot.blockBytes = total;
    auto* block = static_cast<char*>(scan_memory::allocateNodeBlock(total));
    if (nameBytes > 0) std::memcpy(block, slot.name.data(), slot.name.size());
    return block + nameBytes;
}

// Called by the language only when a node's constructor throws after the block was allocated;
// ordinary deletion takes the destroying form below.
void FileSystemItem::operator delete(void* object, scan_detail::NameSlot slot) noexcept {
    const std::size_t nameBytes = inlineNameBytes(slot.name.size());
    scan_memory::freeNodeBlock(static_cast<char*>(object) - nameBytes, *slot.blockBytes);
}

// A destroying delete receives the object still alive. Name length and the virtual objectSize()
// have to be read before the destructor call, as neither may be used after it. The size given back
// must equal what operator new asked for, so each subclass has to report its own sizeof.
void FileSystemItem::operator delete(FileSystemItem* item, std::destroying_delete_t) noexcept {
    const std::size_t nameBytes = inlineNameBytes(item->nameLength_);
    const std::size_t total = nameBytes + item->objectSize();
    char* block = reinterpret_cast<char*>(item) - nameBytes;
    item->~FileSystemItem();
    scan_memory::freeNodeBlock(block, total);
}

// ---- construction ----

FileSystemItem::FileSystemItem(Key, std::string_view name, FolderSystemItem* parent,
                               std::int64_t itemsize, std::uint8_t timeCode, bool hidden,
                               bool isCloud)
    : mnselfsize_(itemsize),
      parent_(parent),
      mntimeCode_(static_cast<std::uint8_t>(timeCode & kTimeCodeMask)),
      bits_(isCloud ? kCloudBit : 0),
      nameLength_(0) {
    setHiddenFlag(hidden);
    // 255 is the largest value nameLength_ can hold. For a longer name it stays 0, which matches
    // the zero name bytes operator new reserved, so deletion still finds the block's start.
    if (name.size() <= kLongestInlineName) {
        nameLength_ = static_cast<std::uint8_t>(name.size());
    } else {
        replaceName(name);
    }
}

FileSystemItem::~FileSystemItem() {
    if (ownership_ & kNameAsideBit) {
        AsideNames& table = asideNames();
        std::lock_guard<std::mutex> guard(table.mutex);
        table.names.erase(this);
    }
    if (ownership_ & kMountAsideBit) {
        RecordedMounts& table = recordedMounts();
        std::lock_guard<std::mutex> guard(table.mutex);
        table.mounts.erase(this);
    }
    // Comes after both guards have closed: this may destroy the parent, whose own destructor can
    // lock the same tables.
    if (ownership_ & kOwnsParentBit) parent_->releaseItem();
}

void FileSystemItem::reserveRecordedMount() {
    RecordedMounts& table = recordedMounts();
    std::lock_guard<std::mutex> guard(table.mutex);
    // An existing record is left untouched, since try_emplace does nothing when the key is
    // present.
    table.mounts.try_emplace(this);
    ownership_ |= kMountAsideBit;
}

void FileSystemItem::setRecordedMount(std::uint64_t device, std::uint64_t mountId, std::uint64_t inode) {
    RecordedMounts& table = recordedMounts();
    std::lock_guard<std::mutex> guard(table.mutex);
    // Has to be read before the assignment below, which creates the entry and would make every
    // node look reserved.
    const bool reserved = table.mounts.count(this) != 0;
    table.mounts[this] = {device, mountId, inode, true};
    // A reserved node's own bytes stay as they are: other threads read them meanwhile.
    if (!reserved) ownership_ |= kMountAsideBit;
}

// Climbs from the node to the nearest one with a mount entry and lets that entry decide. If it is
// only reserved, the answer is none, even when a higher ancestor has a full record, because that
// one may describe another mount.
std::optional<platform::ItemIdentity> FileSystemItem::recordedIdentity() const {
    std::uint64_t inode = inode_;
    for (const FileSystemItem* node = this; node != nullptr; node = node->getParent()) {
        if ((node->ownership_ & kMountAsideBit) == 0) continue;
        RecordedMounts& table = recordedMounts();
        std::lock_guard<std::mutex> guard(table.mutex);
        const auto found = table.mounts.find(node);
        if (found == table.mounts.end() || !found->second.recorded) return std::nullopt;
        // The inode in the table belongs to the node that owns the entry, so it may stand in only
        // when the search ended at the starting node. A descendant without an inode of its own
        // gets no identity.
        if (node == this && inode == 0) inode = found->second.inode;
        if (inode == 0) return std::nullopt;
        return platform::ItemIdentity{found->second.device, inode, found->second.mountId};
    }
    return std::nullopt;
}

ItemRef<FileSystemItem> FileSystemItem::initWithPathSize(std::string_view name,
                                                         FolderSystemItem* parent,
                                                         std::int64_t itemsize,
                                                         std::uint8_t timeCode, bool hidden,
                                                         bool isCloud) {
    auto item = makeItem<FileSystemItem>(name, parent, itemsize, timeCode, hidden, isCloud);
    if (parent) parent->addChild(item);
    return item;
}

ItemRef<FileSystemItem> FileSystemItem::initWithPathSizeNoParent(std::string_view name,
                                                                 FolderSystemItem* parent,
                                                                 std::int64_t itemsize,
                                                                 std::uint8_t timeCode,
                                                                 bool hidden, bool isCloud) {
    // The new node names its parent but holds no reference on it, and the parent does not list it
    // yet. The parent must therefore outlive the node or be linked to it later.
    return makeItem<FileSystemItem>(name, parent, itemsize, timeCode, hidden, isCloud);
}

void FileSystemItem::joinParent(FolderSystemItem* parent, const ItemRef<FileSystemItem>& item) {
    if (parent) parent->addChild(item);
}

// ---- reference counts and weak handles ----

void FileSystemItem::releaseItem() const noexcept {
    // The value before the subtraction decides, so exactly one thread sees the count go from 1 to
    // 0. The weak bit shares the word: 0x80000001 masks to a count of 1 and still says that an
    // anchor exists. Acquire-release ordering makes other holders' earlier writes visible to the
    // thread that deletes.
    const std::uint32_t before = refs_.fetch_sub(1, std::memory_order_acq_rel);
    if ((before & kCountMask) != 1) return;
    if (before & kWeakBit) {
        WeakTable& table = weakTable();
        std::lock_guard<std::mutex> guard(table.mutex);
        auto it = table.anchors.find(this);
        if (it != table.anchors.end()) {
            it->second->item = nullptr;
            table.anchors.erase(it);
        }
    }
    // Runs outside the table's lock, because the destructor may release the parent and come back
    // into releaseItem for it.
    delete const_cast<FileSystemItem*>(this);
}

// Adds a reference only while the count is above zero, so a node already on its way to deletion is
// never revived. A failed exchange reloads `current`, and the loop tests the count again.
bool FileSystemItem::tryRetain() const noexcept {
    std::uint32_t current = refs_.load(std::memory_order_relaxed);
    while ((current & kCountMask) != 0) {
        if (refs_.compare_exchange_weak(current, current + 1, std::memory_order_acq_rel)) {
            return true;
        }
    }
    return false;
}

namespace scan_detail {

// The caller must hold the node during the call. All weak handles on one node share a single
// anchor, and the weak bit is set under the lock so that the final release knows to clear it.
std::shared_ptr<WeakAnchor> weakAnchorFor(FileSystemItem* item) {
    WeakTable& table = weakTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    auto& anchor = table.anchors[item];
    if (!anchor) {
        anchor = std::make_shared<WeakAnchor>(WeakAnchor{item});
        item->markWeak();
    }
    return anchor;
}

ItemRef<FileSystemItem> lockWeakAnchor(const std::shared_ptr<WeakAnchor>& anchor) {
    WeakTable& table = weakTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    // A dying node may already have a count of zero while the anchor still points at it. Reading
    // it is valid here because releaseItem needs this same mutex to clear the anchor before it
    // deletes. The reference tryRetain took is then adopted, not counted twice.
    if (anchor->item == nullptr || !anchor->item->tryRetain()) return {};
    return ItemRef<FileSystemItem>::adopt(anchor->item);
}

}  // namespace scan_detail

// ---- parent link ----

void FileSystemItem::setParent(FolderSystemItem* parent) {
    if (parent == parent_) return;
    FolderSystemItem* previous = parent_;
    const bool owned = (ownership_ & kOwnsParentBit) != 0;
    parent_ = parent;
    ownership_ &= static_cast<std::uint8_t>(~kOwnsParentBit);
    if (parent) {
        // A folder moved under a new parent is handed that parent's lock. With a null parent it
        // keeps the lock it had.
        if (auto* folder = dynamic_cast<FolderSystemItem*>(this)) folder->adoptTreeLock(parent->lock_);
    }
    // Released last, since this can destroy the old parent. By then the link no longer names it,
    // so a parentGone call from it would change nothing.
    if (owned) previous->releaseItem();
}

void FileSystemItem::parentLetGo(const FolderSystemItem* folder) {
    // A link that already owns its parent must not take a second reference, because only one is
    // given back.
    if (parent_ != folder || (ownership_ & kOwnsParentBit)) return;
    parent_->retainItem();
    ownership_ |= kOwnsParentBit;
}

void FileSystemItem::parentGone(const FolderSystemItem* folder) {
    if (parent_ != folder) return;
    parent_ = nullptr;
    ownership_ &= static_cast<std::uint8_t>(~kOwnsParentBit);
}

// ---- names and paths ----

std::string_view FileSystemItem::relativePath() const {
    if (ownership_ & kNameAsideBit) {
        AsideNames& table = asideNames();
        std::lock_guard<std::mutex> guard(table.mutex);
        // The view outlives the guard: rehashing an unordered_map does not move its elements, so
        // the text stays put until this node's entry is replaced or erased.
        return table.names[this];
    }
    return {reinterpret_cast<const char*>(this) - inlineNameBytes(nameLength_), nameLength_};
}

void FileSystemItem::replaceName(std::string_view name) {
    AsideNames& table = asideNames();
    std::lock_guard<std::mutex> guard(table.mutex);
    // nameLength_ keeps the length of the original inline name on purpose of layout: deletion
    // needs it to find the block's start. The aside bit alone switches relativePath to the new
    // name.
    table.names[this] = std::string(name);
    ownership_ |= kNameAsideBit;
}

std::string FileSystemItem::fullPath() const {
    std::vector<const FileSystemItem*> chain;
    for (const FileSystemItem* item = this; item; item = item->parent_) chain.push_back(item);
    std::string path(chain.back()->relativePath());
    // The chain runs from the node up to the root, so it is walked backwards. For root, a, b it
    // holds b, a, root; the path starts as the root's name, then a and b are joined in turn.
    for (std::size_t i = chain.size() - 1; i-- > 0;) path = joinPath(path, chain[i]->relativePath());
    return path;
}

std::string FileSystemItem::name() const {
    // Only a node without a parent may carry a whole path as its name, so only there is the last
    // component cut out.
    if (parent_) return std::string(relativePath());
    return std::string(lastPathComponent(relativePath()));
}

// ---- flags ----

void FileSystemItem::setSorted(bool flag, bool recurcive) {
    // The recursion goes up through the ancestors, not down to the children.
    for (FileSystemItem* item = this; item; item = item->parent_) {
        item->setBit(kSortedBit, flag);
        if (!recurcive) break;
    }
}

bool FileSystemItem::isParentCollected() const { return parent_ && parent_->isTopCollected(); }

bool FileSystemItem::isTopCollected() const {
    for (const FileSystemItem* item = this; item; item = item->parent_) {
        if (item->isCollected()) return true;
    }
    return false;
}

bool FileSystemItem::isTopHiddenFlag() const {
    for (const FileSystemItem* item = this; item; item = item->parent_) {
        if (item->isHiddenFlag()) return true;
    }
    return false;
}

bool FileSystemItem::isTopTrashFlag() const {
    for (const FileSystemItem* item = this; item; item = item->parent_) {
        if (item->isTrashFlag()) return true;
    }
    return false;
}

// ---- sizes ----

std::int64_t FileSystemItem::calctotalsize() { return mnselfsize_ < 0 ? 0 : mnselfsize_; }

void FileSystemItem::addFileSizeForAll(std::int64_t bytes) {
    // addFileSize is virtual and does nothing for a plain file, so starting at one changes only
    // those ancestors that override it.
    for (FileSystemItem* item = this; item; item = item->parent_) item->addFileSize(bytes);
}

std::int64_t FileSystemItem::calcTotalSizeWithMaxSizes(MaxSizesByLevels& maxSizes,
                                                       std::int64_t curLevel) {
    // Depths outside 0 to 13 raise no maximum, but their size is still returned and counted.
    raiseMaxSize(maxSizes, curLevel, mnselfsize_);
    return mnselfsize_;
}

std::int64_t FileSystemItem::calcStaleTotalSize(MaxSizesByLevels* maxSizes, std::int64_t curLevel) {
    return maxSizes ? calcTotalSizeWithMaxSizes(*maxSizes, curLevel) : calctotalsize();
}

ItemRef<FileSystemItem> FileSystemItem::addDuplicateToParent(FolderSystemItem* parent) const {
    // Collected, trash, sorted and access-denied marks, as well as the inode, are not carried
    // over; the copy starts with them unset.
    return initWithPathSize(relativePath(), parent, mnselfsize_, getTimeCode(), isHiddenFlag(),
                            isCloudStored());
}

// ---- biggest-files list ----

bool FileSystemItem::insert2BiggestFilesArray(BiggestFilesArray& list) {
    if (list.empty()) {
        list.emplace_back(this);
        return true;
    }
    std::size_t position = list.size();
    while (position > 0 && list[position - 1]->gettotalsize() < mnselfsize_) --position;
    // Equal sizes keep the earlier entry first: adding 5 to 9, 5, 5, 2 gives position 3. In a full
    // list of 100, a node that would land at position 100 is refused.
    if (position >= kBiggestFilesLimit) return false;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), ItemRef<FileSystemItem>(this));
    if (list.size() > kBiggestFilesLimit) list.pop_back();
    return true;
}

bool FileSystemItem::insert2BiggestFilesArrayWithCheck_Added(BiggestFilesArray& list) {
    if (!list.empty() && list.front().get() == this) return false;
    auto found = std::find(list.begin(), list.end(), this);
    if (found == list.end()) return insert2BiggestFilesArray(list);
    auto index = static_cast<std::size_t>(found - list.begin());
    // A node already listed is only moved towards the front, past strictly smaller entries. The
    // result is true even if it did not move, whereas a node already at the front answered false
    // above.
    while (index > 0 && list[index - 1]->gettotalsize() < mnselfsize_) {
        std::swap(list[index - 1], list[index]);
        --index;
    }
    return true;
}

// ---- FileSystemHiddenItem ----

FileSystemHiddenItem::FileSystemHiddenItem(Key key, std::string_view name,
                                           FolderSystemItem* parent, std::int64_t itemsize,
                                           std::uint64_t hiddenCount, std::int64_t addSize,
                                           bool isCloud)
    : FileSystemItem(key, name, parent, itemsize, 0, false, isCloud),
      mnhiddencount_(hiddenCount),
      nAddSize_(addSize) {}

ItemRef<FileSystemHiddenItem> FileSystemHiddenItem::initWithPathSize(std::string_view name,
                                                                     FolderSystemItem* parent,
                                                                     std::int64_t itemsize,
                                                                     bool isCloud) {
    return initWithPathSize(name, parent, itemsize, 0, 0, isCloud);
}

ItemRef<FileSystemHiddenItem> FileSystemHiddenItem::initWithPathSizeNoParent(
    std::string_view name, FolderSystemItem* parent, std::int64_t itemsize, bool isCloud) {
    return makeItem<FileSystemHiddenItem>(name, parent, itemsize, std::uint64_t{0},
                                          std::int64_t{0}, isCloud);
}

ItemRef<FileSystemHiddenItem> FileSystemHiddenItem::initWithPathSize(
    std::string_view name, FolderSystemItem* parent, std::int64_t itemsize,
    std::uint64_t hiddenCount, std::int64_t addSize, bool isCloud) {
    auto item = makeItem<FileSystemHiddenItem>(name, parent, itemsize, hiddenCount, addSize, isCloud);
    joinParent(parent, item);
    return item;
}

void FileSystemHiddenItem::addHiddenItem(std::int64_t bytes) {
    ++mnhiddencount_;
    // Only the running sum grows here; gettotalsize() keeps its old value until a recompute.
    // Adding 300 and then 200 to a fresh node gives a count of 2 and a sum of 500, which
    // calctotalsize then makes the size.
    nAddSize_ += bytes;
}

std::int64_t FileSystemHiddenItem::calctotalsize() {
    mnselfsize_ = nAddSize_;
    return mnselfsize_;
}

std::int64_t FileSystemHiddenItem::calcTotalSizeWithMaxSizes(MaxSizesByLevels& maxSizes,
                                                             std::int64_t curLevel) {
    // The sum must be taken over before the base call, which raises the maximum from mnselfsize_.
    mnselfsize_ = nAddSize_;
    return FileSystemItem::calcTotalSizeWithMaxSizes(maxSizes, curLevel);
}

ItemRef<FileSystemItem> FileSystemHiddenItem::addDuplicateToParent(FolderSystemItem* parent) const {
    // Count and sum go along with the size; without the sum, the copy's next recompute would set
    // its size to 0.
    return initWithPathSize(relativePath(), parent, mnselfsize_, mnhiddencount_, nAddSize_,
                            isCloudStored());
}

// ---- FileVaultDirItem ----

FileVaultDirItem::FileVaultDirItem(Key key, std::string_view name, FolderSystemItem* parent,
                                   std::int64_t itemsize, std::string link, bool isCloud)
    : FileSystemItem(key, name, parent, itemsize, 0, false, isCloud),
      linkVolumePath_(std::move(link)) {}

ItemRef<FileVaultDirItem> FileVaultDirItem::initWithPathSize(std::string_view name,
                                                             FolderSystemItem* parent,
                                                             std::int64_t itemsize,
                                                             std::string link, bool isCloud) {
    auto item = makeItem<FileVaultDirItem>(name, parent, itemsize, std::move(link), isCloud);
    joinParent(parent, item);
    return item;
}

ItemRef<FileSystemItem> FileVaultDirItem::addDuplicateToParent(FolderSystemItem* parent) const {
    // The link text is copied, so original and copy do not depend on each other's lifetime.
    return initWithPathSize(relativePath(), parent, mnselfsize_, linkVolumePath_, isCloudStored());
}

// ---- FileSystemItemSirota ----

FileSystemItemSirota::FileSystemItemSirota(Key key, std::string_view name, std::string abspath,
                                           std::int64_t itemsize, bool dir)
    : FileSystemItem(key, name, nullptr, itemsize, 0,
                     lastPathComponent(name).starts_with('.'), false),
      fullpath_(std::move(abspath)),
      bDIR_(dir) {}

ItemRef<FileSystemItemSirota> FileSystemItemSirota::initWithPathSize(std::string_view name,
                                                                     std::string abspath,
                                                                     std::int64_t itemsize,
                                                                     bool dir) {
    // No parent is linked, so name() cuts the last component out of `name`. getFullPath() answers
    // `abspath`, while fullPath() and path() are built from `name`. The hidden flag is set when
    // that last component starts with a dot.
    return makeItem<FileSystemItemSirota>(name, std::move(abspath), itemsize, dir);
}
