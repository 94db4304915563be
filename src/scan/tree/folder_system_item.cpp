/*
 * Stores a folder's children in one heap block and derives totals, order and biggest-files
 * candidates from it. The list owns one reference per child; a child's link to its folder owns
 * nothing until the child is let go. Adding, removing or replacing a child happens under a lock
 * shared by the whole tree and marks totals stale up to the root, so that calcStaleTotalSize() can
 * later recompute just the marked folders. The lock has to allow re-entry, because locked methods
 * call each other and recurse. GatheredFiles collects a batch of files outside the tree, and
 * adoptChildren() attaches it in one step.
 */
#include "scan/tree/folder_system_item.h"

#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include <unistd.h>

#include "scan/tree/name_compare.h"
#include "scan/tree/path_components.h"

// A package is recognised by children_ holding this object's address, not by its contents. It is
// static memory shared by all packages, so it must never reach free(), realloc() or appendChild();
// code that changes a list checks isPack() or hasList(), or drops the list first.
FolderSystemItem::ChildList FolderSystemItem::packageMarker_{0, 0};

namespace {

// Converted once, on first use, because the name check runs for every folder constructed.
const std::string& userIdText() {
    static const std::string text = std::to_string(::getuid());
    return text;
}

}  // namespace

// The Trash folders of other volumes on Linux are $topdir/.Trash-$uid and $topdir/.Trash/$uid
// (the shared .Trash holds one per user); the home Trash is known by its path (the walk).
bool FolderSystemItem::isTrashFolderName(std::string_view last, bool hidden, const FolderSystemItem* parent) {
    if (hidden && (last == ".Trashes" || last == ".Trash")) return true;
    // ".Trash-" is seven characters, so for user 1000 the name ".Trash-1000" leaves "1000" to
    // compare. Another user's folder does not match.
    if (hidden && last.starts_with(".Trash-") && last.substr(7) == userIdText()) return true;
    // For .Trash/1000 the name alone proves nothing, so the parent has to be a hidden .Trash
    // already flagged as trash. That works because a parent is constructed, and flagged, before
    // its children. The inner folder need not be hidden itself.
    return parent != nullptr && parent->isTrashFlag() && parent->isHiddenFlag() &&
           lastPathComponent(parent->relativePath()) == ".Trash" && last == userIdText();
}

// A child folder shares its parent's lock and a root makes a new one. Just the shared lock is
// retained here, while the destructor releases once in both cases, so the reference from make()
// serves as the root's own.
FolderSystemItem::FolderSystemItem(Key key, std::string_view name, FolderSystemItem* parent,
                                   std::int64_t itemsize, bool bPack, std::uint8_t timeCode,
                                   bool hidden, bool isCloud)
    : FileSystemItem(key, name, parent, itemsize, timeCode, hidden, isCloud),
      lock_(parent ? parent->lock_ : TreeLock::make()) {
    if (parent) lock_->retain();
    if (isTrashFolderName(lastPathComponent(name), hidden, parent)) setTrashFlag(true);
    if (bPack) children_ = &packageMarker_;
}

// The child's link is cleared before the list's reference is released: a child held elsewhere
// lives on and would otherwise point to a destroyed folder, and a child not held elsewhere is gone
// after the release.
FolderSystemItem::~FolderSystemItem() {
    if (hasList()) {
        for (std::uint32_t i = 0; i < children_->count; ++i) {
            FileSystemItem* child = children_->items()[i];
            child->parentGone(this);
            child->releaseItem();
        }
        std::free(children_);
    }
    lock_->release();
}

ItemRef<FolderSystemItem> FolderSystemItem::initWithPathSize(std::string_view name,
                                                             FolderSystemItem* parent,
                                                             std::int64_t itemsize,
                                                             std::uint8_t timeCode, bool hidden,
                                                             bool isCloud) {
    return initWithPathSize(name, parent, itemsize, false, timeCode, hidden, isCloud);
}

ItemRef<FolderSystemItem> FolderSystemItem::initWithPathSizeNoParent(std::string_view name,
                                                                     FolderSystemItem* parent,
                                                                     std::int64_t itemsize,
                                                                     std::uint8_t timeCode,
                                                                     bool hidden, bool isCloud) {
    return initWithPathSizeNoParent(name, parent, itemsize, false, timeCode, hidden, isCloud);
}

ItemRef<FolderSystemItem> FolderSystemItem::initWithPathSize(std::string_view name,
                                                             FolderSystemItem* parent,
                                                             std::int64_t itemsize, bool bPack,
                                                             std::uint8_t timeCode, bool hidden,
                                                             bool isCloud) {
    auto folder = initWithPathSizeNoParent(name, parent, itemsize, bPack, timeCode, hidden, isCloud);
    // The new folder gets two references, one in the parent's list and one in the returned handle.
    // If the parent is a package, addChild() lists nothing and the handle is the sole owner.
    if (parent) parent->addChild(folder);
    return folder;
}

ItemRef<FolderSystemItem> FolderSystemItem::initWithPathSizeNoParent(std::string_view name,
                                                                     FolderSystemItem* parent,
                                                                     std::int64_t itemsize,
                                                                     bool bPack,
                                                                     std::uint8_t timeCode,
                                                                     bool hidden, bool isCloud) {
    return makeItem<FolderSystemItem>(name, parent, itemsize, bPack, timeCode, hidden, isCloud);
}

// Unlike the overloads above, this one links the folder to its parent without adding it to the
// parent's list. For a package the given children are ignored.
ItemRef<FolderSystemItem> FolderSystemItem::initWithPathSize(std::string_view name,
                                                             FolderSystemItem* parent,
                                                             std::int64_t itemsize, bool bPack,
                                                             const Children& children,
                                                             std::uint8_t timeCode, bool hidden,
                                                             bool isCloud) {
    auto folder = initWithPathSizeNoParent(name, parent, itemsize, bPack, timeCode, hidden, isCloud);
    if (!bPack) {
        folder->takeChildren(children);
        for (const auto& child : children) child->setParent(folder.get());
    }
    return folder;
}

namespace {

// Totals visit every node once; fetching a few children ahead hides most of the memory
// latency of nodes that lie apart.
constexpr std::size_t kPrefetchDistance = 16;

// With 100 children, visiting child 0 fetches child 16 and visiting child 83 fetches child 99;
// after that nothing is left to fetch ahead. The prefetch is a hint and does not affect the
// result.
template <class Visit>
void forEachChildPrefetching(std::span<FileSystemItem* const> children, Visit&& visit) {
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchDistance < count) __builtin_prefetch(children[i + kPrefetchDistance]);
        visit(children[i]);
    }
}

}  // namespace

// ---- children ----

FolderSystemItem::ChildList* FolderSystemItem::grownList(ChildList* list, std::uint32_t more) {
    // The first allocation is exact, so a folder whose child count is known wastes no slots.
    if (list == nullptr) {
        list = static_cast<ChildList*>(std::malloc(sizeof(ChildList) + more * sizeof(FileSystemItem*)));
        if (list == nullptr) throw std::bad_alloc();
        list->count = 0;
        list->capacity = more;
    } else if (list->capacity - list->count < more) {
        const std::uint32_t capacity = list->capacity;
        // Small lists double and larger ones grow by half: a full list of 4 goes to 8, and 8 goes
        // to 12. A bigger request wins, so 4 full slots plus 20 more give 24.
        const std::uint32_t grown = std::max(list->count + more, capacity < 8 ? capacity * 2 : capacity + capacity / 2);
        auto* larger = static_cast<ChildList*>(std::realloc(list, sizeof(ChildList) + grown * sizeof(FileSystemItem*)));
        // The old block is still valid after a failed realloc, and the caller's pointer has not
        // been changed yet. On success the block may have moved, so callers must store the
        // returned pointer and read items() again.
        if (larger == nullptr) throw std::bad_alloc();
        list = larger;
        list->capacity = grown;
    }
    return list;
}

void FolderSystemItem::reserveChildren(std::uint32_t more) { children_ = grownList(children_, more); }

// Takes over a reference the caller has already counted; it does not retain the item itself. The
// folder must not be a package.
void FolderSystemItem::appendChild(FileSystemItem* item) {
    reserveChildren(1);
    children_->items()[children_->count++] = item;
}

// The link is told first, while the child surely exists: it then holds this folder, so the child
// can still answer its path. The release may destroy the child.
void FolderSystemItem::letGo(FileSystemItem* child) {
    child->parentLetGo(this);
    child->releaseItem();
}

void FolderSystemItem::dropList() {
    if (!hasList()) {
        children_ = nullptr;
        return;
    }
    // The list is detached before children are let go, so anything reached through a release finds
    // a folder without children rather than a half-emptied list.
    ChildList* list = std::exchange(children_, nullptr);
    for (std::uint32_t i = 0; i < list->count; ++i) letGo(list->items()[i]);
    std::free(list);
}

// A child whose link held this folder (it had been let go) is held by the folder again:
// the link stops owning, so that the two do not keep each other alive.
void FolderSystemItem::addChild(const ItemRef<FileSystemItem>& item) {
    if (!item) return;
    std::lock_guard<TreeLock> guard(*lock_);
    if (isPack()) return;  // a package never holds children
    item->retainItem();
    appendChild(item.get());
    markTotalsStaleLocked();
    // When a removed child comes back, its link still owns a reference to this folder. That
    // reference is given up here, so the caller must hold another one or the folder would end
    // inside its own method.
    if (item->parent_ == this && (item->ownership_ & kOwnsParentBit)) {
        item->ownership_ &= static_cast<std::uint8_t>(~kOwnsParentBit);
        releaseItem();
    }
}

// An empty folder takes the gathered block as it is, without copying; otherwise the pointers are
// appended to the existing list. Either way the references move along uncounted, and `gathered` is
// emptied so that its destructor does not release them.
void FolderSystemItem::adoptChildren(GatheredFiles&& gathered) {
    std::lock_guard<TreeLock> guard(*lock_);
    ChildList* list = gathered.list_;
    if (isPack() || list == nullptr || list->count == 0) return;  // `gathered` lets them go
    const std::int64_t total = std::exchange(gathered.total_, 0);
    const std::int64_t largest = std::exchange(gathered.largest_, 0);
    gathered.list_ = nullptr;
    if (children_ == nullptr) {
        children_ = list;
        // With no other children and no stale mark, the batch's sum is the folder's whole total.
        // It is stored at once, and just the ancestors need recomputing.
        if (!(bits_ & kTotalsStaleBit)) {
            mnselfsize_ = total;
            // What a recomputation through this folder would raise.
            std::int64_t level = 1;
            // Files directly in the root are at level 1, those one folder down at level 2, and so
            // on. The stale pass will not descend into this unmarked folder, so the largest file
            // has to be reported to the root here or its level's maximum would miss it.
            FolderSystemItem* top = this;
            for (; top->getParent() != nullptr; top = top->getParent()) ++level;
            top->raiseKeptMaxSize(level, largest);
            if (FolderSystemItem* parent = getParent()) parent->markTotalsStaleLocked();
            return;
        }
    } else {
        // The pointers now belong to children_, so just the emptied block is freed, not the files.
        reserveChildren(list->count);
        std::copy_n(list->items(), list->count, children_->items() + children_->count);
        children_->count += list->count;
        std::free(list);
    }
    markTotalsStaleLocked();
}

FolderSystemItem::GatheredFiles::GatheredFiles(GatheredFiles&& other) noexcept
    : folder_(other.folder_),
      list_(std::exchange(other.list_, nullptr)),
      largest_(std::exchange(other.largest_, 0)),
      total_(std::exchange(other.total_, 0)) {}

FolderSystemItem::GatheredFiles& FolderSystemItem::GatheredFiles::operator=(GatheredFiles&& other) noexcept {
    if (this != &other) {
        // Carries the old files out of the way and releases them at the end of this block, once
        // the new list is in place. Without the self-assignment check an object would drop its own
        // files.
        GatheredFiles dropped(std::move(*this));
        folder_ = other.folder_;
        list_ = std::exchange(other.list_, nullptr);
        largest_ = std::exchange(other.largest_, 0);
        total_ = std::exchange(other.total_, 0);
    }
    return *this;
}

// Runs its loop for a batch that was never adopted; after adoption the list is null.
FolderSystemItem::GatheredFiles::~GatheredFiles() {
    if (list_ == nullptr) return;
    for (FileSystemItem* file : files()) file->releaseItem();
    std::free(list_);
}

void FolderSystemItem::GatheredFiles::reserve(std::uint32_t more) { list_ = grownList(list_, more); }

// The size is computed once, here, and feeds the sum and maximum that adoptChildren() relies on;
// later changes to the file are not seen. detach() passes the handle's reference to the list,
// after the growth that may throw.
void FolderSystemItem::GatheredFiles::append(ItemRef<FileSystemItem> file) {
    if (!file) return;
    list_ = grownList(list_, 1);
    const std::int64_t size = file->calctotalsize();
    largest_ = std::max(largest_, size);
    total_ += size;
    list_->items()[list_->count++] = file.detach();
}

void FolderSystemItem::GatheredFiles::fit() {
    if (list_ == nullptr || list_->capacity == list_->count) return;
    // A reserved but unused block is freed completely, so the batch looks the same as one that was
    // never filled.
    if (list_->count == 0) {
        std::free(std::exchange(list_, nullptr));
        return;
    }
    // Shrinking keeps the list where it is; the rest goes back to the heap.
    auto* fitted = static_cast<ChildList*>(std::realloc(list_, sizeof(ChildList) + list_->count * sizeof(FileSystemItem*)));
    // A failed shrink is harmless: the old block stays valid with its spare slots.
    if (fitted == nullptr) return;
    list_ = fitted;
    list_->capacity = list_->count;
}

// The span points into the block, so an append(), reserve() or fit() that reallocates invalidates
// it.
std::span<FileSystemItem* const> FolderSystemItem::GatheredFiles::files() const {
    if (list_ == nullptr) return {};
    return {list_->items(), list_->count};
}

// Removes every occurrence in one pass and keeps the order of the rest: taking a out of a, b, a, c
// leaves b, c. The item is compared by address and not read, so an unknown pointer changes
// nothing.
void FolderSystemItem::removeChild(const FileSystemItem* item) {
    std::lock_guard<TreeLock> guard(*lock_);
    if (!hasList() || item == nullptr) return;
    FileSystemItem** items = children_->items();
    std::uint32_t kept = 0;
    std::vector<FileSystemItem*> removed;
    for (std::uint32_t i = 0; i < children_->count; ++i) {
        if (items[i] == item) {
            removed.push_back(items[i]);
        } else {
            items[kept++] = items[i];
        }
    }
    children_->count = kept;
    if (!removed.empty()) markTotalsStaleLocked();
    // Children are let go last, when the list and the stale marks are consistent again, because a
    // release can destroy a node.
    for (FileSystemItem* child : removed) letGo(child);
}

// The size is subtracted here and in all ancestors before the removal, which may destroy the item.
// Checking the list first also means that a null or foreign pointer is never dereferenced.
void FolderSystemItem::removeChildAndRecalc(const FileSystemItem* item) {
    std::lock_guard<TreeLock> guard(*lock_);
    if (!containsObject(item)) return;
    decreaseTotalSize(item->gettotalsize());
    removeChild(item);
}

void FolderSystemItem::replaceChild(const FileSystemItem* oldChild,
                                    const ItemRef<FileSystemItem>& newChild) {
    std::lock_guard<TreeLock> guard(*lock_);
    if (!hasList() || !newChild) return;
    FileSystemItem** items = children_->items();
    for (std::uint32_t i = 0; i < children_->count; ++i) {
        if (items[i] != oldChild) continue;
        FileSystemItem* previous = items[i];
        // The new child is retained before the old one is let go, so replacing a child by itself
        // cannot drop its last reference. The first match is replaced in place and keeps its
        // position.
        newChild->retainItem();
        items[i] = newChild.get();
        if (newChild->parent_ == this && (newChild->ownership_ & kOwnsParentBit)) {
            newChild->ownership_ &= static_cast<std::uint8_t>(~kOwnsParentBit);
            releaseItem();
        }
        markTotalsStaleLocked();
        letGo(previous);
        return;
    }
}

// Tells "no list" (nothing added yet, or a package) from a list that has been emptied, which gives
// an empty span. children() answers an empty span for both.
std::optional<std::span<FileSystemItem* const>> FolderSystemItem::childrenArray() const {
    if (!hasList()) return std::nullopt;
    return children();
}

std::span<FileSystemItem* const> FolderSystemItem::children() const {
    if (!hasList()) return {};
    return {children_->items(), children_->count};
}

bool FolderSystemItem::containsObject(const FileSystemItem* item) const {
    const auto list = children();
    return std::find(list.begin(), list.end(), item) != list.end();
}

FileSystemItem* FolderSystemItem::childAtIndex(std::uint64_t index) const {
    if (!hasList() || index >= children_->count) return nullptr;
    return children_->items()[index];
}

std::int64_t FolderSystemItem::numberOfChildren() const {
    return hasList() ? children_->count : 0;
}

bool FolderSystemItem::isPack() const { return children_ == &packageMarker_; }

// Existing children are let go. From the next recomputation on, the total comes from nAddSize_
// instead of a sum over children; until then the old total stays readable.
void FolderSystemItem::SetitsLeafPackage() {
    std::lock_guard<TreeLock> guard(*lock_);
    dropList();
    children_ = &packageMarker_;
    markTotalsStaleLocked();
}

// The old children are dropped first; one that also appears in `children` survives because the
// handles there still hold it. Null handles are skipped.
void FolderSystemItem::takeChildren(const Children& children) {
    std::lock_guard<TreeLock> guard(*lock_);
    dropList();
    for (const auto& child : children) {
        if (!child) continue;
        child->retainItem();
        appendChild(child.get());
    }
    markTotalsStaleLocked();
}

// The list's references pass to the returned handles without being counted again. Each child's
// link becomes an owning one, so the children can still reach this folder afterwards.
FolderSystemItem::Children FolderSystemItem::giveUpChildren() {
    std::lock_guard<TreeLock> guard(*lock_);
    Children given;
    if (!hasList()) return given;
    markTotalsStaleLocked();
    ChildList* list = std::exchange(children_, nullptr);
    given.reserve(list->count);
    for (std::uint32_t i = 0; i < list->count; ++i) {
        FileSystemItem* child = list->items()[i];
        child->parentLetGo(this);
        given.push_back(ItemRef<FileSystemItem>::adopt(child));
    }
    std::free(list);
    return given;
}

// Differs from giveUpChildren() in two ways: the children's links are cleared, so they no longer
// know this folder, and the totals are not marked stale. Handles are appended to what `into`
// already holds.
void FolderSystemItem::handOverChildren(std::vector<ItemRef<FileSystemItem>>& into) {
    std::lock_guard<TreeLock> guard(*lock_);
    if (!hasList()) return;
    ChildList* list = std::exchange(children_, nullptr);
    for (std::uint32_t i = 0; i < list->count; ++i) {
        FileSystemItem* child = list->items()[i];
        child->parentGone(this);
        into.push_back(ItemRef<FileSystemItem>::adopt(child));
    }
    std::free(list);
}

// ---- sizes ----

void FolderSystemItem::addFileSizeForAll(std::int64_t bytes) {
    if (!isPack()) {
        // An ordinary folder's total is the sum of its children, so bytes added to nAddSize_ would
        // never be counted.
        qWarning("ERROR! called function not for package");
        return;
    }
    std::lock_guard<TreeLock> guard(*lock_);
    // The bytes stay out of gettotalsize() until a recomputation copies nAddSize_. Adding 40 and
    // then 30 gives 70 after the next one.
    nAddSize_ += bytes;
    markTotalsStaleLocked();
}

// Corrects this folder and its ancestors at once, without marking them stale. A later
// recomputation overwrites the result with the children's sum, so the child list has to be changed
// to match.
void FolderSystemItem::decreaseTotalSize(std::int64_t bytes) {
    std::lock_guard<TreeLock> guard(*lock_);
    mnselfsize_ -= bytes;
    if (FolderSystemItem* parent = getParent()) parent->decreaseTotalSize(bytes);
}

void FolderSystemItem::increaseTotalSize(std::int64_t bytes) {
    std::lock_guard<TreeLock> guard(*lock_);
    mnselfsize_ += bytes;
    if (FolderSystemItem* parent = getParent()) parent->increaseTotalSize(bytes);
}

std::int64_t FolderSystemItem::gettotalsize() const {
    std::lock_guard<TreeLock> guard(*lock_);
    return mnselfsize_;
}

// Changes this folder alone: ancestors keep their totals, and the next full pass overwrites the
// addition.
void FolderSystemItem::addFileSize(std::int64_t bytes) {
    std::lock_guard<TreeLock> guard(*lock_);
    mnselfsize_ += bytes;
}

// The full pass visits the whole subtree whether marked or not, and leaves the stale marks as they
// are. The lock stays held throughout.
std::int64_t FolderSystemItem::calctotalsize() {
    std::lock_guard<TreeLock> guard(*lock_);
    if (isPack()) {
        mnselfsize_ = nAddSize_;
    } else {
        std::int64_t total = 0;
        forEachChildPrefetching(children(), [&](FileSystemItem* child) { total += child->calctotalsize(); });
        mnselfsize_ = total;
    }
    return mnselfsize_;
}

std::int64_t FolderSystemItem::calcTotalSizeWithMaxSizes(MaxSizesByLevels& maxSizes,
                                                         std::int64_t curLevel) {
    std::unique_lock<TreeLock> guard(*lock_);
    // A package counts as one entry at its own level, like a file, so the base version records it
    // after the total is stored.
    if (isPack()) {
        mnselfsize_ = nAddSize_;
        guard.unlock();
        return FileSystemItem::calcTotalSizeWithMaxSizes(maxSizes, curLevel);
    }
    std::int64_t total = 0;
    forEachChildPrefetching(children(), [&](FileSystemItem* child) {
        total += child->calcTotalSizeWithMaxSizes(maxSizes, curLevel + 1);
    });
    mnselfsize_ = total;
    // The folder's own total counts at its level too. A root at level 0 with files of 40 and 30
    // bytes raises level 1 to 40 and level 0 to 70.
    raiseMaxSize(maxSizes, curLevel, total);
    return total;
}

void FolderSystemItem::markTotalsStale() {
    std::lock_guard<TreeLock> guard(*lock_);
    markTotalsStaleLocked();
}

// Relies on the rule that a marked folder has marked ancestors: the climb stops at the first mark,
// so adding many children in a row costs one check each after the first.
void FolderSystemItem::markTotalsStaleLocked() {
    for (FolderSystemItem* folder = this; folder && !(folder->bits_ & kTotalsStaleBit); folder = folder->getParent()) {
        folder->bits_ |= kTotalsStaleBit;
    }
}

bool FolderSystemItem::totalsStale() const {
    std::lock_guard<TreeLock> guard(*lock_);
    return (bits_ & kTotalsStaleBit) != 0;
}

std::int64_t FolderSystemItem::calcStaleTotalSize(MaxSizesByLevels* maxSizes, std::int64_t curLevel) {
    // A cut folder scales its sum: it recomputes whole, as the full pass would.
    if (isCutItem()) return FileSystemItem::calcStaleTotalSize(maxSizes, curLevel);
    std::lock_guard<TreeLock> guard(*lock_);
    // An unmarked folder answers its held total without visiting its children, which is what makes
    // this pass cheaper than the full one.
    if (bits_ & kTotalsStaleBit) {
        // Marks are cleared from the top down, so a folder is briefly unmarked above marked ones.
        // The lock, held until the recursion returns, keeps markTotalsStaleLocked() from climbing
        // in that state.
        bits_ &= static_cast<std::uint8_t>(~kTotalsStaleBit);
        if (isPack()) {
            mnselfsize_ = nAddSize_;
        } else {
            std::int64_t total = 0;
            forEachChildPrefetching(children(), [&](FileSystemItem* child) {
                total += child->calcStaleTotalSize(maxSizes, curLevel + 1);
            });
            mnselfsize_ = total;
        }
    }
    // Raised even if nothing was recomputed. Levels below a skipped folder are not visited, so
    // maxSizes must already hold their maxima from earlier passes. It may be null when just totals
    // are wanted.
    if (maxSizes) raiseMaxSize(*maxSizes, curLevel, mnselfsize_);
    return mnselfsize_;
}

// Packages and empty folders have depth 0; otherwise it is one more than the deepest child, so
// children answering 0 and 2 give 3.
std::int64_t FolderSystemItem::calcChildDepth() const {
    if (isPack()) return 0;
    const auto list = children();
    if (list.empty()) return 0;
    std::int64_t deepest = 0;
    for (FileSystemItem* child : list) deepest = std::max(deepest, child->getChildDepth());
    return deepest + 1;
}

// The parent is 1 level away, the grandparent 2. If `folder` is not an ancestor, the steps taken
// are added to -1000: from two levels below the root the answer is -998. Callers should therefore
// test for a negative result, not for -1000. Passing this folder itself also gives a negative
// number.
std::int32_t FolderSystemItem::calcLevelsToParent(const FolderSystemItem* folder) const {
    const FolderSystemItem* parent = getParent();
    if (parent == nullptr) return -1000;
    if (parent == folder) return 1;
    return 1 + parent->calcLevelsToParent(folder);
}

FolderSystemItem* FolderSystemItem::getTopParent() {
    FolderSystemItem* top = this;
    while (top->getParent()) top = top->getParent();
    return top;
}

// The copy joins `parent` first, then each child appends its own duplicate to the copy, and so on
// down. The handles those calls return can be dropped because the copy's list holds the nodes.
ItemRef<FileSystemItem> FolderSystemItem::addDuplicateToParent(FolderSystemItem* parent) const {
    auto copy = initWithPathSize(relativePath(), parent, mnselfsize_, isPack(), getTimeCode(),
                                 isHiddenFlag(), isCloudStored());
    for (FileSystemItem* child : children()) child->addDuplicateToParent(copy.get());
    return copy;
}

void FolderSystemItem::setTotalSizeLock(TreeLock& lock) {
    // Retained before the old lock is released, so that setting the same lock again cannot free
    // it.
    lock.retain();
    lock_->release();
    lock_ = &lock;
}

// A folder that already uses this lock ends the descent, on the assumption that its subtree uses
// it too. Children that are not folders are passed over.
void FolderSystemItem::adoptTreeLock(TreeLock* lock) {
    if (lock_ == lock) return;
    setTotalSizeLock(*lock);
    for (FileSystemItem* child : children()) {
        if (auto* folder = dynamic_cast<FolderSystemItem*>(child)) folder->adoptTreeLock(lock);
    }
}

// ---- order ----

bool FolderSystemItem::childComesBefore(const FileSystemItem* a, const FileSystemItem* b) {
    // This test comes first so that two such items each answer false and count as equivalent;
    // answering true both ways would break the ordering that sorting needs.
    if (a->isInaccessible() || a->isUnscanned()) return false;
    if (b->isInaccessible() || b->isUnscanned()) return true;
    const std::int64_t sizeA = a->gettotalsize();
    const std::int64_t sizeB = b->gettotalsize();
    if (sizeA != sizeB) return sizeA > sizeB;
    return compareNamesNumeric(a->relativePath(), b->relativePath()) < 0;
}

namespace {

// What the size sort compares of a child, read once per sort instead of at every comparison
// (each read is a virtual call, a folder's total a lock, and the nodes lie apart in memory),
// with the name's numeric sort key: its first eight bytes as a number, the rest in the
// sort's key text, where the keys follow one another in the children's order.
struct SortKey {
    // Larger sizes first, then the key's first eight bytes; the pseudo-items that go last
    // above everything.
    std::uint64_t bySize;
    // Packed with the first byte highest, so comparing the numbers compares the bytes. Shorter
    // keys are padded with zeros, and equal heads are settled by the full key.
    std::uint64_t head;
    FileSystemItem* item;
    // An offset, not a pointer, because the key text may move while it is still growing. It also
    // serves as the child's position in the list, since the offsets rise in that order.
    std::uint32_t keyStart;
    std::uint32_t keyLength : 31;
    std::uint32_t last : 1;  // inaccessible or unscanned: after every other child
};

// childComesBefore, with children it leaves unordered (two pseudo-items, equal names) in
// their order in the list: a total order, so any sort gives what a stable sort gives.
struct SortKeyOrder {
    const char* keys;
    bool operator()(const SortKey& a, const SortKey& b) const {
        if (a.bySize != b.bySize) return a.bySize < b.bySize;
        if (a.head != b.head) return a.head < b.head;
        return tie(a, b);
    }
    bool tie(const SortKey& a, const SortKey& b) const {
        // Still needed although pseudo-items get the highest numbers: the smallest possible size
        // maps to all ones as well, and then this bit decides.
        if (a.last != b.last) return b.last;
        if (!a.last) {
            const int byKey = std::string_view(keys + a.keyStart, a.keyLength)
                                  .compare(std::string_view(keys + b.keyStart, b.keyLength));
            if (byKey != 0) return byKey < 0;
            const int byName = compareNamesNumeric(a.item->relativePath(), b.item->relativePath());
            if (byName != 0) return byName < 0;
        }
        return a.keyStart < b.keyStart;
    }
};

// `Node` is a node pointer or handle. The caller holds the tree's lock, or its holder waits
// for the caller.
template <class Node>
void sortBySize(Node* items, std::size_t count) {
    // Kept per thread, so parallel sorts do not share buffers and repeated sorts reuse the memory.
    // Sharing within one thread works because a folder's sort is finished before its subfolders
    // are sorted.
    thread_local std::vector<SortKey> sortKeys;
    thread_local std::string keyText;
    sortKeys.clear();
    keyText.clear();
    sortKeys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        FileSystemItem* item = &*items[i];
        const std::size_t start = keyText.size();
        appendNumericSortKey(item->relativePath(), keyText);
        const std::size_t length = keyText.size() - start;
        keyText.push_back('\0');  // no two keys start at the same place
        std::uint64_t head = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            // The key "ab" gives 0x6162000000000000.
            head = (head << 8) | (k < length ? static_cast<unsigned char>(keyText[start + k]) : 0u);
        }
        const bool last = item->isInaccessible() || item->isUnscanned();
        // The size with its sign bit flipped orders as an unsigned number; inverted, larger first.
        const std::uint64_t bySize = ~(static_cast<std::uint64_t>(item->heldTotalSize()) ^ (std::uint64_t{1} << 63));
        // For example, size 5 becomes 0x7FFFFFFFFFFFFFFA and size 3 becomes 0x7FFFFFFFFFFFFFFC, so
        // 5 sorts first. All ones is the highest value and puts pseudo-items at the end.
        constexpr std::uint64_t kAbove = ~std::uint64_t{0};
        sortKeys.push_back(SortKey{last ? kAbove : bySize, last ? kAbove : head, item,
                                   static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), last});
    }
    // The comparison points into keyText, which must not change from here until the sort is done.
    std::sort(sortKeys.begin(), sortKeys.end(), SortKeyOrder{keyText.data()});
    // The keys name the nodes; handles keep their references as they are put in place.
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_pointer_v<Node>) {
            items[i] = sortKeys[i].item;
        } else {
            // All handles are emptied before any is refilled. Assigning over a full handle would
            // release a node that still has to be placed elsewhere, perhaps its last reference.
            items[i].detach();
        }
    }
    if constexpr (!std::is_pointer_v<Node>) {
        for (std::size_t i = 0; i < count; ++i) items[i] = Node::adopt(sortKeys[i].item);
    }
    // A huge folder's keys do not stay with the thread.
    if (sortKeys.capacity() > 4096) {
        std::vector<SortKey>().swap(sortKeys);
        std::string().swap(keyText);
    }
}

}  // namespace

// Without `force`, a sorted mark skips the whole subtree, not just this list. The folder is marked
// after its subfolders are done. No lock is taken here, so the caller has to keep the tree from
// changing.
void FolderSystemItem::sortChildrenBySize(bool force) {
    if (!hasList()) return;
    if (isSorted() && !force) return;
    sortBySize(children_->items(), children_->count);
    for (FileSystemItem* child : children()) {
        if (child->isDir() && !child->isPack()) child->sortChildrenBySize(force);
    }
    setSorted(true);
}

void FolderSystemItem::sortTreeBySize(unsigned threads) {
    // The first levels here, breadth first, until there are subtrees enough to share out; folders
    // already sorted keep their subtrees as they are, as sortChildrenBySize(false) does.
    const std::size_t enough = 8 * static_cast<std::size_t>(std::max(threads, 1u));
    std::vector<FolderSystemItem*> subtrees{this};
    while (!subtrees.empty() && subtrees.size() < enough) {
        std::vector<FolderSystemItem*> below;
        for (FolderSystemItem* folder : subtrees) {
            if (!folder->hasList() || folder->isSorted()) continue;
            ::sortBySize(folder->children_->items(), folder->children_->count);
            folder->setSorted(true);
            for (FileSystemItem* child : folder->children()) {
                if (child->isDir() && !child->isPack()) below.push_back(static_cast<FolderSystemItem*>(child));
            }
        }
        // Each round replaces a level by the one below it. An empty result means that nothing is
        // left to sort.
        subtrees.swap(below);
    }
    sortFoldersBySize(subtrees, false, threads);
}

// The folders must be distinct and none may contain another, or two threads could sort the same
// list. The shared counter gives each index to one thread, so a thread that finishes early simply
// takes the next folder.
void FolderSystemItem::sortFoldersBySize(std::span<FolderSystemItem* const> folders, bool force, unsigned threads) {
    std::atomic<std::size_t> next{0};
    const auto sortSome = [&] {
        for (std::size_t i = next++; i < folders.size(); i = next++) folders[i]->sortChildrenBySize(force);
    };
    std::vector<std::thread> helpers;
    // The calling thread works too, so it is not counted among the helpers: 8 threads and 6
    // folders start min(7, 3) = 3. With 0 or 1 threads, or fewer than two folders, everything runs
    // here.
    const std::size_t helperCount = std::min<std::size_t>(threads > 0 ? threads - 1 : 0, folders.size() / 2);
    for (std::size_t i = 0; i < helperCount; ++i) helpers.emplace_back(sortSome);
    sortSome();
    // The helpers use locals of this function by reference, so they have to end before it returns.
    for (std::thread& helper : helpers) helper.join();
}

// Sorts the batch before it is adopted, while it is still outside the tree; references stay with
// the list.
void FolderSystemItem::GatheredFiles::sortBySize() {
    if (list_ != nullptr) ::sortBySize(list_->items(), list_->count);
}

// Records an order the caller vouches for; the list is not checked, and later unforced sorts will
// skip this folder.
void FolderSystemItem::markChildrenSorted() {
    if (hasList()) setSorted(true);
}

void FolderSystemItem::insertChildSorting(const ItemRef<FileSystemItem>& item) {
    if (!item) return;
    std::lock_guard<TreeLock> guard(*lock_);
    if (isPack()) return;
    const std::int64_t size = item->gettotalsize();
    const auto list = children();
    // Starts at the end, for an item smaller than all children. The search expects a list already
    // ordered by size and then name, and stops at the first child that should come after the item.
    std::size_t position = list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::int64_t childSize = list[i]->gettotalsize();
        if (childSize < size ||
            (childSize == size && compareNamesNumeric(item->relativePath(), list[i]->relativePath()) < 0)) {
            position = i;
            break;
        }
    }
    addChild(item);
    // Read again because addChild() may have moved the block, which also makes the `list` span
    // unusable. The item was appended last and is rotated into place: adding a (50) to 90, b (50),
    // 10 gives 90, a, b, 10.
    FileSystemItem** items = children_->items();
    std::rotate(items + position, items + children_->count - 1, items + children_->count);
}

// Sums the run of special items at the end of the list and sets `index` to where it starts. If the
// last two of five children are special with 7 and 3 bytes, it answers 10 and index 3. Without
// such a run, index is the child count; if there is no list at all, it is left untouched.
std::int64_t FolderSystemItem::specialItemsSize(std::uint64_t& index) const {
    if (children_ == nullptr) return 0;
    const auto list = children();
    index = list.size();
    std::int64_t total = 0;
    for (std::size_t i = list.size(); i-- > 0;) {
        FileSystemItem* child = list[i];
        // The first ordinary child from the end stops the scan, so special items further up are
        // not counted.
        if (!(child->isUnscanned() || child->isInaccessible() || child->isPurgeable())) break;
        index = i;
        total += child->gettotalsize();
    }
    return total;
}

// ---- biggest-files list ----

void FolderSystemItem::fillBiggestFilesArray(BiggestFilesArray& list) {
    // The list is not cleared first, so calls for several folders can fill the same one. Entries
    // are placed by their held totals, which should be computed beforehand.
    forEachChildPrefetching(children(), [&](FileSystemItem* child) {
        if (child->isHidden()) return;
        // Ordinary folders are searched but never offered themselves; a package is offered as a
        // single entry, like a file.
        if (child->isDir() && !child->isPack()) {
            child->fillBiggestFilesArray(list);
        } else {
            child->insert2BiggestFilesArray(list);
        }
    });
}
