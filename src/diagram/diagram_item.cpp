/*
 * Builds and reads the variant behind a diagram item; each accessor probes for one alternative and
 * gives an empty result when another is held.
 */
#include "diagram/diagram_item.h"

DiagramItem::DiagramItem(ItemRef<FileSystemItem> item) {
    // A null reference leaves the monostate in place, so the item counts as empty and equals a
    // default-constructed one.
    if (item) value_ = std::move(item);
}

DiagramItem::DiagramItem(FileSystemItem* item) : DiagramItem(ItemRef<FileSystemItem>(item)) {}

DiagramItem::DiagramItem(std::shared_ptr<TopLevelItem> location) {
    if (location) value_ = std::move(location);
}

FileSystemItem* DiagramItem::fileItem() const {
    const auto* item = std::get_if<ItemRef<FileSystemItem>>(&value_);
    return item ? item->get() : nullptr;
}

ItemRef<FileSystemItem> DiagramItem::fileItemRef() const {
    const auto* item = std::get_if<ItemRef<FileSystemItem>>(&value_);
    return item ? *item : ItemRef<FileSystemItem>();
}

std::shared_ptr<TopLevelItem> DiagramItem::location() const {
    const auto* location = std::get_if<std::shared_ptr<TopLevelItem>>(&value_);
    return location ? *location : nullptr;
}

std::optional<SectorMarker> DiagramItem::marker() const {
    const auto* marker = std::get_if<SectorMarker>(&value_);
    return marker ? std::optional(*marker) : std::nullopt;
}

// Items holding different alternatives are unequal; two empty ones are equal.
bool operator==(const DiagramItem& a, const DiagramItem& b) { return a.value_ == b.value_; }
