/*
 * Decides how each outline row looks, as plain values without painting: texts, colours, icon
 * places, accessory, opacity and height. The two cellLook overloads read a row's state and fill a
 * look, which the cells and the accessibility parts then use.
 */
#include "lists/outline/outline_cell_look.h"

#include "foundation/size_texts.h"
#include "localization/volume_content_container_localizable.h"
#include "scan/locations/folder_icons_manager.h"
#include "scan/tree/special_system_item.h"

namespace {

QString sizeText(std::int64_t size) { return QString::fromStdString(FileSize::itemSizeText(size)); }

}  // namespace

std::string infoImageFor(SelectionLockReason::Kind kind) {
    using Kind = SelectionLockReason::Kind;
    switch (kind) {
        case Kind::isHidden:
        case Kind::isTopHidden:
        case Kind::isSystem: return "box_disabled";
        case Kind::topSelected: return "parent_selected_icon";
        case Kind::specialSystemItem:
        case Kind::isCloudStored: return "btn_info";
    }
    // Reached only by a value outside the enum, as the switch covers its kinds.
    return "btn_info";
}

QString nameToolTip(std::string_view name) {
    // The qt tag makes Qt treat the tip as rich text, and escaping keeps angle brackets or
    // ampersands in a file name from being read as markup.
    return QStringLiteral("<qt>") + displayedName(name).toHtmlEscaped() + QStringLiteral("</qt>");
}

OutlineFileCellLook cellLook(const OutlineListFileItem& row, bool selected, bool,
                             ScanningStateObserverState scanningState) {
    OutlineFileCellLook look;
    const bool grouped = row.isSmallOrHidden();
    // These measures belong to the 26-high row that outlineRowHeight gives the same items, so
    // change them together.
    if (grouped) {
        look.iconSize = 16;
        look.checkboxLeading = 19;
        look.iconLeading = 42;
        look.iconAlpha = 0.66;
        look.textStyle = FigmaTextStyle::footnote2;
    }
    look.name = displayedName(row.name());
    // A folder the walk could not read, or left out, has no size to show: it says so (the first
    // as the pseudo-item of unreadable space does) rather than a bare "0 B".
    const FileSystemItem* node = row.systemItem().get();
    // Casting a null node gives null, so a row without one falls through to its plain size.
    const auto* special = dynamic_cast<const SpecialSystemItem*>(node);
    const bool leftOut = special && special->isLeftOutFolder();
    const bool unreadable = leftOut || (node && node->isDir() && node->accessDenied());
    // Tested first because unreadable is true for left-out folders too and would hide their own
    // mark.
    if (leftOut) {
        look.size = QString::fromStdString(VolumeContentContainerLocalizable::leftOutFolderMark());
    } else if (unreadable) {
        look.size = QString::fromStdString(SpecialSystemItem::descriptionForType(SpecialSystemItemType::Inaccessible));
    } else {
        look.size = sizeText(row.size());
    }
    look.nameFirst = unreadable;
    if (selected) {
        look.nameColor = FigmaColor::varCentalsidebarTxtSelect;
    } else {
        look.nameColor = grouped ? FigmaColor::varBreadcrumbsTxt : FigmaColor::varCentalsidebarTitle;
    }
    // An ordinary row keeps the colour of its size even when selected; only grouped and unreadable
    // rows switch to the selected text colour.
    if (grouped || unreadable) {
        look.sizeColor = selected ? FigmaColor::varCentalsidebarTxtSelect : FigmaColor::varBreadcrumbsTxt;
    } else {
        // Dereferenced at once, so sizeColor must return a raw value that FigmaColor knows.
        look.sizeColor = *FigmaColor::fromRaw(sizeColor(row.size()));
    }

    const SelectionAvailabilityType availability = row.selectionLockReason();
    switch (availability.kind) {
        case SelectionAvailabilityType::Kind::notAvailable: look.accessory = OutlineCellAccessory::none; break;
        case SelectionAvailabilityType::Kind::available: look.accessory = OutlineCellAccessory::checkbox; break;
        case SelectionAvailabilityType::Kind::locked:
            look.accessory = OutlineCellAccessory::infoButton;
            // A locked row must come with a reason, which is read here without a test.
            look.infoImage = infoImageFor(availability.reason->kind);
            break;
    }
    look.checked = row.isCollected();
    // While the selected location is being scanned the box stays visible and keeps its check, but
    // is disabled.
    look.checkboxEnabled = scanningState != ScanningStateObserverState::scanningSelectedLocation;
    return look;
}

OutlineGroupCellLook cellLook(const OutlineListGroupItem& row, bool selected) {
    OutlineGroupCellLook look;
    look.color = selected ? FigmaColor::varCentalsidebarTxtSelect : FigmaColor::varBreadcrumbsTxt;
    look.name = displayedName(row.name());
    look.size = sizeText(row.size());
    look.expandImage = row.isExpanded() ? "expanded_group" : "collapsed_group";
    return look;
}

OutlineRowSelectionLook rowSelectionLook(OutlineRowMode mode, bool emphasized) {
    // Tested before emphasis, so focus makes no difference to a row in focused mode.
    if (mode == OutlineRowMode::focused) {
        return {FigmaColor::varCentalsidebarRowExselect, FigmaColor::varCentalsidebarGotofolder};
    }
    if (emphasized) return {FigmaColor::varCentalsidebarRowSelect, FigmaColor::varCentalsidebarStrokeHover};
    return {FigmaColor::varCentalsidebarRowExselect, FigmaColor::varCentalsidebarRowExselect};
}

double rowAlpha(OutlineRowMode mode) { return mode == OutlineRowMode::disabled ? 0.44 : 1.0; }

int outlineRowHeight(const OutlineListItem& row) {
    // Groups and small or hidden files are 26 high; other rows, including an item of neither type,
    // get 32.
    if (dynamic_cast<const OutlineListGroupItem*>(&row) != nullptr) return 26;
    const auto* file = dynamic_cast<const OutlineListFileItem*>(&row);
    return file != nullptr && file->isSmallOrHidden() ? 26 : 32;
}
