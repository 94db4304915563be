#pragma once

// What a sector of the diagram shows: a node of the size tree, a location that has not been
// scanned, one of the three marker identities (occupied, free and not yet scanned space), or
// nothing. A value: copies share the object they name; equality is identity.

#include <memory>
#include <optional>
#include <variant>

#include "scan/locations/top_level_item.h"
#include "scan/tree/file_system_item.h"

enum class SectorMarker { Occupied, Free, Unscanned };

class DiagramItem {
public:
    DiagramItem() = default;
    DiagramItem(ItemRef<FileSystemItem> item);
    // Takes a further reference on a node that someone holds.
    explicit DiagramItem(FileSystemItem* item);
    DiagramItem(std::shared_ptr<TopLevelItem> location);
    DiagramItem(SectorMarker marker) : value_(marker) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    explicit operator bool() const { return !isEmpty(); }

    // The tree node, none for anything else.
    FileSystemItem* fileItem() const;
    ItemRef<FileSystemItem> fileItemRef() const;
    // The location, none for anything else.
    std::shared_ptr<TopLevelItem> location() const;
    std::optional<SectorMarker> marker() const;
    bool isMarker(SectorMarker marker) const { return this->marker() == marker; }

    friend bool operator==(const DiagramItem& a, const DiagramItem& b);

private:
    std::variant<std::monostate, ItemRef<FileSystemItem>, std::shared_ptr<TopLevelItem>, SectorMarker> value_;
};
