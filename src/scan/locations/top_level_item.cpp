/*
 * Keeps the values of a scannable location behind one mutex, compares and copies them between
 * locations, and passes tree operations on to the root of the last scan. Every getter takes the
 * mutex for its own read, and the mutex is not recursive, so none of them may be called while it
 * is held. Work on the tree happens on a copied root reference after the lock is released. A
 * location without a root answers tree operations with an empty result or does nothing.
 */
#include "scan/locations/top_level_item.h"

#include <cstdint>

#include "foundation/display_name_cacher.h"
#include "scan/tree/cut_items.h"

namespace {

// reference x factor / 10000, truncated toward zero, without overflowing on the way (saturated
// at the ends of the range).
std::int64_t scaled(std::int64_t reference, std::int64_t factor) {
    // Splitting the reference keeps the products small: 12,345 x 9999 is 1 x 9999 plus 2345 x 9999
    // / 10000 = 2344, together 12,343, the same as the truncated full product. Both parts have the
    // sign of the reference, so the sum still truncates toward zero.
    const std::int64_t whole = reference / 10000;
    const std::int64_t rest = reference % 10000;
    std::int64_t product = 0;
    std::int64_t sum = 0;
    // The product of `rest` needs no check: it stays below 10,000 x 10,001. Only the whole part
    // can overflow, as with a reference near INT64_MAX and factor 10001.
    if (__builtin_mul_overflow(whole, factor, &product) ||
        __builtin_add_overflow(product, rest * factor / 10000, &sum)) {
        // The factors used here are positive, so the sign of the reference tells which end of the
        // range was passed.
        return reference < 0 ? INT64_MIN : INT64_MAX;
    }
    return sum;
}

// `size` lies within one part in ten thousand of `reference`: between reference x 0.9999 and
// reference x 1.0001, each truncated toward zero, bounds included. Integer arithmetic keeps
// the bounds exact (1,000,000 gives 999,900 and 1,000,100).
bool withinTolerance(std::int64_t size, std::int64_t reference) {
    // Truncation makes the range lopsided for small references: 5,000 gives 4,999 to 5,000, and 0
    // accepts only 0.
    const std::int64_t low = scaled(reference, 9999);
    const std::int64_t high = scaled(reference, 10001);
    // For a negative reference the scaled values change places: -1,000,000 gives low = -999,900
    // and high = -1,000,100, so the comparison is turned round.
    return reference >= 0 ? (size >= low && size <= high) : (size >= high && size <= low);
}

// A date the other location lacks counts as equal.
bool sameDate(const std::optional<ItemDate>& mine, const std::optional<ItemDate>& other) {
    // This is one-sided: a date that only `other` has makes the two unequal.
    return !other || (mine && *mine == *other);
}

}  // namespace

FileSystemItemAttributes FileSystemItemAttributes::initWithPath(const std::string& path) {
    // One query fetches all three dates, so they come from the same reading of the path. When it
    // fails or is late, all three are empty.
    FileDates dates = LocationQueries::shared().dates(path);
    FileSystemItemAttributes attributes;
    attributes.fileModificationDate = dates.modification;
    attributes.fileCreationDate = dates.creation;
    attributes.lastAccessDate = dates.access;
    return attributes;
}

TopLevelItem::TopLevelItem(const std::string& path, const std::string& name, std::int64_t size,
                           std::int64_t nfreesize, std::int64_t nodes)
    : pname_(name), ppath_(path), nsize_(size), nfreesize_(nfreesize), nnodes_(nodes) {
    // Making a location can therefore wait for the query's time limit on a dead mount. The sizes
    // and the node count are taken from the caller and not checked against the path.
    FileDates dates = LocationQueries::shared().dates(path);
    pcreatedDate_ = dates.creation;
    pmodDate_ = dates.modification;
    paccDate_ = dates.access;
}

TopLevelItem::~TopLevelItem() = default;

std::shared_ptr<TopLevelItem> TopLevelItem::initWithPath(const std::string& path,
                                                         const std::string& name, std::int64_t size,
                                                         std::int64_t nfreesize, std::int64_t nodes) {
    // The constructor is protected, so std::make_shared cannot reach it. The object must be owned
    // by a shared_ptr for getObject to work.
    return std::shared_ptr<TopLevelItem>(new TopLevelItem(path, name, size, nfreesize, nodes));
}

// Returns a copy made under the lock; a reference would let the caller read the text while
// setPropsFrom replaces it.
std::string TopLevelItem::getName() const {
    std::lock_guard guard(mutex_);
    return pname_;
}

std::string TopLevelItem::getPath() const {
    std::lock_guard guard(mutex_);
    return ppath_;
}

std::int64_t TopLevelItem::getsize() const {
    std::lock_guard guard(mutex_);
    return nsize_;
}

std::int64_t TopLevelItem::getfsize() const {
    std::lock_guard guard(mutex_);
    return nfreesize_;
}

std::int64_t TopLevelItem::getnodescount() const {
    std::lock_guard guard(mutex_);
    return nnodes_;
}

std::optional<ItemDate> TopLevelItem::getCreationDate() const {
    std::lock_guard guard(mutex_);
    return pcreatedDate_;
}

std::optional<ItemDate> TopLevelItem::getModificationDate() const {
    std::lock_guard guard(mutex_);
    return pmodDate_;
}

std::optional<ItemDate> TopLevelItem::getLastAcccessDate() const {
    std::lock_guard guard(mutex_);
    return paccDate_;
}

void TopLevelItem::setPcreatedDate(std::optional<ItemDate> date) {
    std::lock_guard guard(mutex_);
    pcreatedDate_ = date;
}

void TopLevelItem::setPmodDate(std::optional<ItemDate> date) {
    std::lock_guard guard(mutex_);
    pmodDate_ = date;
}

void TopLevelItem::setPaccDate(std::optional<ItemDate> date) {
    std::lock_guard guard(mutex_);
    paccDate_ = date;
}

ScanningState TopLevelItem::scanningState() const {
    std::lock_guard guard(mutex_);
    return scanningState_;
}

// Changes the state alone. The scanned root stays as it is, so isScanned does not follow from this
// value.
void TopLevelItem::setScanningState(ScanningState state) {
    std::lock_guard guard(mutex_);
    scanningState_ = state;
}

// Hands out a reference of its own, which the forwarding methods below use after the lock is
// released.
ItemRef<FolderSystemItem> TopLevelItem::scannedRoot() const {
    std::lock_guard guard(mutex_);
    return scannedRoot_;
}

void TopLevelItem::setScannedRoot(ItemRef<FolderSystemItem> root) {
    ItemRef<FolderSystemItem> old;
    {
        std::lock_guard guard(mutex_);
        old = std::exchange(scannedRoot_, std::move(root));
    }
    // The old tree (possibly large) goes outside the lock.
}

// Not symmetric: the tolerance is measured from the sizes of `other`, and only dates missing in
// `other` are forgiven. The scanning state and the root take no part. Each getter locks
// separately, so a change made during the comparison can be seen halfway.
bool TopLevelItem::isEqual(const TopLevelItem& other) const {
    if (&other == this) return true;
    if (!withinTolerance(getsize(), other.getsize())) return false;
    if (!withinTolerance(getfsize(), other.getfsize())) return false;
    if (getnodescount() != other.getnodescount()) return false;
    if (getName() != other.getName() || getPath() != other.getPath()) return false;
    return sameDate(getCreationDate(), other.getCreationDate()) &&
           sameDate(getLastAcccessDate(), other.getLastAcccessDate()) &&
           sameDate(getModificationDate(), other.getModificationDate());
}

void TopLevelItem::setPropsFrom(const TopLevelItem& other) {
    if (&other == this) return;
    // Everything is read from `other` before this object's lock is taken, so the two mutexes are
    // never held together. Two locations copying from each other at the same time would otherwise
    // be able to deadlock.
    const std::int64_t size = other.getsize();
    const std::int64_t freeSize = other.getfsize();
    const std::int64_t nodes = other.getnodescount();
    std::string name = other.getName();
    std::string path = other.getPath();
    auto created = other.getCreationDate();
    auto modified = other.getModificationDate();
    auto accessed = other.getLastAcccessDate();
    ItemRef<FolderSystemItem> root;
    {
        std::lock_guard guard(mutex_);
        nsize_ = size;
        nfreesize_ = freeSize;
        nnodes_ = nodes;
        pname_ = std::move(name);
        // Copied rather than moved like the name, because the path is needed again for the tree
        // below.
        ppath_ = path;
        pcreatedDate_ = created;
        pmodDate_ = modified;
        paccDate_ = accessed;
        root = scannedRoot_;
    }
    // The kept tree must follow the new path, or lookups by full path would still expect the old
    // one. This runs outside the lock, on the root that was current when the values changed. The
    // scanning state is not copied.
    if (root) root->updatePath(path);
}

std::string TopLevelItem::getDisplayName() const {
    return DisplayNameCacher::vx_displayNameAtPath(getPath());
}

double TopLevelItem::getFullRatio() const {
    const std::int64_t whole = getWholeItemSize();
    // A location of unknown or zero size counts as full, which also avoids dividing by zero.
    // Otherwise 1000 bytes with 250 free give 750 / 1000 = 0.75.
    if (whole <= 0) return 1.0;
    return static_cast<double>(getOccSize()) / static_cast<double>(whole);
}

ItemRef<FileSystemItem> TopLevelItem::getItemByFilePath(const std::string& path) const {
    ItemRef<FolderSystemItem> root = scannedRoot();
    return root ? root->getItemByFilePath(path) : ItemRef<FileSystemItem>();
}

std::vector<ItemRef<FileSystemItem>> TopLevelItem::updateRemovingItemsByPaths(
    const std::vector<std::string>& paths) const {
    ItemRef<FolderSystemItem> root = scannedRoot();
    std::vector<ItemRef<FileSystemItem>> items;
    // The list is handed on only if the root reports success; whatever it collected before
    // returning false is dropped.
    if (root && root->updateRemovingItemsByPaths(paths, items)) return items;
    return {};
}

bool TopLevelItem::addFileItems(const std::vector<CopiedFileItem>& items, const std::string& toFolder,
                                std::vector<ItemRef<FileSystemItem>>& resItems) const {
    ItemRef<FolderSystemItem> root = scannedRoot();
    // Without a scanned root `resItems` is left as the caller passed it.
    return root ? root->addFileItems(items, toFolder, resItems) : false;
}

void TopLevelItem::updateAddedItemsToCollection(const std::vector<std::string>& paths) const {
    if (ItemRef<FolderSystemItem> root = scannedRoot()) root->updateAddedItemsToCollection(paths);
}

void TopLevelItem::updateRemovedItemsInCollection(const std::vector<std::string>& paths) const {
    if (ItemRef<FolderSystemItem> root = scannedRoot()) root->updateRemovedItemsInCollection(paths);
}

std::int64_t TopLevelItem::calculateTotalSize() const {
    const std::int64_t whole = getWholeItemSize();
    // The location's own size wins when it has one. A location made with size 0 takes the size of
    // its scanned tree, and one that is also unscanned gives 0.
    if (whole != 0) return whole;
    ItemRef<FolderSystemItem> root = scannedRoot();
    return root ? root->getWholeItemSize() : 0;
}

// Hides the base function of the same name, so that the object made is a FolderItem and answers
// true to isFolder.
std::shared_ptr<FolderItem> FolderItem::initWithPath(const std::string& path, const std::string& name,
                                                     std::int64_t size, std::int64_t nfreesize,
                                                     std::int64_t nodes) {
    return std::shared_ptr<FolderItem>(new FolderItem(path, name, size, nfreesize, nodes));
}
