/*
 * Builds the pseudo-items that stand for space without a file and chooses which size each one
 * reports. Both factories pass an empty name, put the visible text into the description and link
 * the finished item through joinParent.
 */
#include "scan/tree/special_system_item.h"

#include "localization/common_phrases_localizable.h"
#include "localization/radial_controller_localizable.h"

// The size goes to two places: the base class gets one copy, and size_ is the one setSize changes
// later.
SpecialSystemItem::SpecialSystemItem(Key key, std::string_view name, FolderSystemItem* parent,
                                     SpecialSystemItemType type, std::string description,
                                     std::int64_t size, bool leftOutFolder)
    : FileSystemItem(key, name, parent, size, 0, false, false),
      itemDescription_(std::move(description)),
      type_(type),
      leftOutFolder_(leftOutFolder),
      size_(size) {}

ItemRef<SpecialSystemItem> SpecialSystemItem::initWithType(SpecialSystemItemType type,
                                                           FolderSystemItem* parent,
                                                           std::string description,
                                                           std::int64_t size) {
    auto item = makeItem<SpecialSystemItem>("", parent, type, std::move(description), size);
    joinParent(parent, item);
    return item;
}

ItemRef<SpecialSystemItem> SpecialSystemItem::initForLeftOutFolder(FolderSystemItem* parent, std::string name) {
    auto item = makeItem<SpecialSystemItem>("", parent, SpecialSystemItemType::Unscanned, std::move(name), 0, true);
    joinParent(parent, item);
    return item;
}

std::string SpecialSystemItem::descriptionForType(SpecialSystemItemType type) {
    switch (type) {
    case SpecialSystemItemType::Unscanned:
        return RadialControllerLocalizable::diagramUnscannedDiskSpaceLabel();
    case SpecialSystemItemType::Inaccessible:
        return CommonPhrasesLocalizable::inaccessibleDiskSpaceString();
    case SpecialSystemItemType::Purgeable:
        return CommonPhrasesLocalizable::purgeableDiskSpaceString();
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return {};
}

std::int64_t SpecialSystemItem::gettotalsize() const {
    // After setSize(200) on an inaccessible item made with 500, size() gives 200 while this still
    // gives 500. For the other two types both give 200.
    if (type_ == SpecialSystemItemType::Inaccessible) return FileSystemItem::gettotalsize();
    return size_;
}
