#include "scan/tree/cut_items.h"

#include <mutex>

namespace {

std::int64_t scaled(std::int64_t size, double koef) {
    return static_cast<std::int64_t>(static_cast<double>(size) * koef);
}

}  // namespace

// ---- FileSystemCutItem ----

FileSystemCutItem::FileSystemCutItem(Key key, std::string_view name, FolderSystemItem* parent,
                                     std::int64_t itemsize, std::uint8_t timeCode, bool hidden,
                                     bool isCloud)
    : FileSystemItem(key, name, parent, itemsize, timeCode, hidden, isCloud) {}

ItemRef<FileSystemCutItem> FileSystemCutItem::initWithPathSize(std::string_view name,
                                                               FolderSystemItem* parent,
                                                               std::int64_t itemsize,
                                                               std::uint8_t timeCode,
                                                               bool hidden, bool isCloud) {
    return makeItem<FileSystemCutItem>(name, parent, itemsize, timeCode, hidden, isCloud);
}

std::int64_t FileSystemCutItem::gettotalsize() const { return scaled(mnselfsize_, mddrawkoef_); }

bool FileSystemCutItem::insert2BiggestFilesArray(BiggestFilesArray& list) {
    // The exact comparison is deliberate in effect: 1.0 is the initial value and has an exact
    // double form, while 0.999 already keeps the item out of the list.
    if (mddrawkoef_ != 1.0) return false;
    return FileSystemItem::insert2BiggestFilesArray(list);
}

// Uses the full own size, so the coefficient is dropped here. Returns false and changes nothing
// when the item has no parent or the parent does not hold it yet.
bool FileSystemCutItem::replaceToSuperItem() {
    FolderSystemItem* parent = getParent();
    if (parent == nullptr || !parent->containsObject(this)) return false;
    auto item = FileSystemItem::initWithPathSizeNoParent(relativePath(), parent, mnselfsize_,
                                                         getTimeCode(), isHiddenFlag(),
                                                         isCloudStored());
    parent->replaceChild(this, item);  // may release this item: touch nothing after
    return true;
}

// ---- FolderSystemCutItem ----

FolderSystemCutItem::FolderSystemCutItem(Key key, std::string_view name,
                                         FolderSystemItem* parent, std::int64_t itemsize,
                                         bool bPack, std::uint8_t timeCode, bool hidden,
                                         bool isCloud)
    : FolderSystemItem(key, name, parent, itemsize, bPack, timeCode, hidden, isCloud) {}

ItemRef<FolderSystemCutItem> FolderSystemCutItem::initWithPathSizeWithChildren(
    std::string_view name, FolderSystemItem* parent, std::int64_t itemsize, bool bPack,
    const Children& children, std::uint8_t timeCode, bool hidden, bool isCloud) {
    auto item = makeItem<FolderSystemCutItem>(name, parent, itemsize, bPack, timeCode, hidden,
                                              isCloud);
    // A package gets no child nodes, whatever the caller passes in `children`.
    if (!bPack) item->takeChildren(children);
    return item;
}

ItemRef<FolderSystemCutItem> FolderSystemCutItem::initWithPathSizeWithChildrenToCopy(
    std::string_view name, FolderSystemItem* parent, std::int64_t itemsize, bool bPack,
    const Children& children, std::uint8_t timeCode, bool hidden, bool isCloud) {
    auto item = makeItem<FolderSystemCutItem>(name, parent, itemsize, bPack, timeCode, hidden,
                                              isCloud);
    if (!bPack) {
        // Each child adds its copy to the new item itself, so the source folder keeps its own
        // children.
        for (const auto& child : children) child->addDuplicateToParent(item.get());
    }
    return item;
}

std::int64_t FolderSystemCutItem::gettotalsize() const {
    return scaled(FolderSystemItem::gettotalsize(), mddrawkoef_);
}

std::int64_t FolderSystemCutItem::heldTotalSize() const {
    return scaled(FolderSystemItem::heldTotalSize(), mddrawkoef_);
}

// The base class works on unscaled totals, so the factor is applied once per call: with 1000 and
// 0.5 this returns 500, and `gettotalsize` afterwards returns 500 too, not 250.
std::int64_t FolderSystemCutItem::calctotalsize() {
    return scaled(FolderSystemItem::calctotalsize(), mddrawkoef_);
}

bool FolderSystemCutItem::insert2BiggestFilesArray(BiggestFilesArray& list) {
    if (mddrawkoef_ != 1.0) return false;
    return FolderSystemItem::insert2BiggestFilesArray(list);
}

void FolderSystemCutItem::fillBiggestFilesArray(BiggestFilesArray& list) {
    // Returning before the base call skips the whole subtree, so files below a shrinking or
    // growing folder stay out as well.
    if (mddrawkoef_ != 1.0) return;
    FolderSystemItem::fillBiggestFilesArray(list);
}

bool FolderSystemCutItem::replaceToSuperItem() {
    FolderSystemItem* parent = getParent();
    if (parent == nullptr) return false;
    // Readers of the tree never see the children between the two folders.
    std::lock_guard<TreeLock> guard(parent->totalSizeLock());
    // Must come before the children are given up, otherwise a refused call would leave this item
    // empty.
    if (!parent->containsObject(this)) return false;
    const bool package = isPack();
    Children children;
    // The local list carries the children from this item to the new folder; for a package it stays
    // empty.
    if (!package) children = giveUpChildren();
    auto folder = FolderSystemItem::initWithPathSize(relativePath(), parent, mnselfsize_, package,
                                                     children, getTimeCode(), isHiddenFlag(),
                                                     false);
    parent->replaceChild(this, folder);  // may release this item: touch nothing after
    return true;
}

// ---- cut items of ordinary nodes ----

ItemRef<FileSystemItem> FileSystemItem::createOrGetCutItem() {
    // An empty reference means that this node has no cut item, so callers must test the result.
    if (isHidden()) return {};
    return FileSystemCutItem::initWithPathSize(relativePath(), parent_, mnselfsize_, getTimeCode(),
                                               isHiddenFlag(), isCloudStored());
}

// Leaves the source untouched; `parent` and `name` are those of the copy, and the caller still has
// to add the result to `parent`.
ItemRef<FileSystemItem> FileSystemItem::createDuplicatedCutItemForParent(
    FolderSystemItem* parent, std::string_view name) const {
    if (isHidden()) return {};
    return FileSystemCutItem::initWithPathSize(name, parent, mnselfsize_, getTimeCode(),
                                               isHiddenFlag(), isCloudStored());
}

// This empties a folder that is not a package, so a second call on the same folder would give a
// cut item without children. The caller should keep the first result.
ItemRef<FileSystemItem> FolderSystemItem::createOrGetCutItem() {
    std::lock_guard<TreeLock> guard(totalSizeLock());
    const bool package = isPack();
    Children children;
    if (!package) children = giveUpChildren();
    auto cut = FolderSystemCutItem::initWithPathSizeWithChildren(relativePath(), getParent(),
                                                                 mnselfsize_, package, children,
                                                                 flagsByte(), isHiddenFlag(), false);
    // The cut item stands in this folder's place (same name, same parent), and this folder
    // leaves the tree: the children's links move to the cut item, so that they neither
    // point at a folder that is going nor keep it alive.
    for (const auto& child : children) child->setParent(cut.get());
    return cut;
}

ItemRef<FileSystemItem> FolderSystemItem::createDuplicatedCutItemForParent(
    FolderSystemItem* parent, std::string_view name) const {
    Children children;
    // These are still the source's own children; the duplicates are made by the factory called
    // below.
    for (FileSystemItem* child : this->children()) children.emplace_back(child);
    return FolderSystemCutItem::initWithPathSizeWithChildrenToCopy(
        name, parent, mnselfsize_, isPack(), children, getTimeCode(), isHiddenFlag(), false);
}
