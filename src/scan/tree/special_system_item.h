#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scan/tree/file_system_item.h"

enum class SpecialSystemItemType : int {
    Unscanned = 0,     // space of a volume that the scan did not reach
    Inaccessible = 1,  // space in folders that could not be read
    Purgeable = 2,     // purgeable space
};

// A pseudo-item for space that has no file of its own in the tree. It hangs under a volume
// root, has an empty name and is never listed among the biggest files. An unscanned item may
// also stand for one folder the walk left out (the hang guard refused it or gave up on it): it
// hangs where the folder would, described by the folder's name.
class SpecialSystemItem : public FileSystemItem {
public:
    // Joins `parent`'s children.
    static ItemRef<SpecialSystemItem> initWithType(SpecialSystemItemType type,
                                                   FolderSystemItem* parent,
                                                   std::string description, std::int64_t size);
    // An unscanned item of size 0 for the folder `name` of `parent` that the walk left out;
    // joins `parent`'s children.
    static ItemRef<SpecialSystemItem> initForLeftOutFolder(FolderSystemItem* parent, std::string name);
    SpecialSystemItem(Key key, std::string_view name, FolderSystemItem* parent,
                      SpecialSystemItemType type, std::string description, std::int64_t size,
                      bool leftOutFolder = false);

    // The text a pseudo-item of `type` is shown with, from the text tables.
    static std::string descriptionForType(SpecialSystemItemType type);

    bool isUnscanned() const override { return type_ == SpecialSystemItemType::Unscanned; }
    bool isInaccessible() const override { return type_ == SpecialSystemItemType::Inaccessible; }
    bool isPurgeable() const override { return type_ == SpecialSystemItemType::Purgeable; }
    std::optional<std::string> getDesc() const override { return itemDescription_; }
    const std::string& itemDescription() const { return itemDescription_; }
    SpecialSystemItemType type() const { return type_; }
    // Whether it stands for a folder the walk left out (its description is the folder's name).
    bool isLeftOutFolder() const { return leftOutFolder_; }
    std::int64_t size() const { return size_; }
    // Unscanned and purgeable items report the new size at once; an inaccessible item keeps
    // the total it was made with.
    virtual void setSize(std::int64_t size) { size_ = size; }

    std::int64_t gettotalsize() const override;
    bool insert2BiggestFilesArray(BiggestFilesArray& list) override { return false; }

protected:
    ORDWELL_SCAN_NODE_SIZE(SpecialSystemItem)

private:
    std::string itemDescription_;
    SpecialSystemItemType type_;
    bool leftOutFolder_;
    std::int64_t size_;
};
