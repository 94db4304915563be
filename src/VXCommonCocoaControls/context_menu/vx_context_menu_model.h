#pragma once

// The package's own context menu as data: items with cells of their owner's design, a tick, an
// alternative title and action while Shift is held, a keyboard shortcut that also works while the
// menu is closed, and an optional sub-menu beside the item's row. The window
// (vx_context_menu_wc.h) shows the items; the presenter (vx_context_menu_presenter.h) owns them.
//
// - A model holds its items by shared reference: copying a model copies the list, not the
//   items, so a change made to an item through one copy shows through every copy.
// - The visible items are the items whose isHidden() is false, in list order, worked out afresh
//   at every use; every row index of the window and the presenter indexes them. An empty slot
//   in the list counts as no item.
// - Marking the chosen item clears the tick of every item, hidden ones too, then ticks it.
// - A shortcut matches on the hardware key code and the modifiers Caps Lock, Shift, Control,
//   Option and Command exactly (mask 0x1F0000); the numeric-pad, function and help flags and the
//   shown characters play no part.
// - Main thread only.

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text/attributed_string.h"

class QEvent;
class QWidget;
class VXContextMenuPresenter;

// The side on which an item's sub-menu opens (one byte, as stored).
enum class VXContextSubMenuDirection : std::uint8_t { none = 0, left = 1, right = 2 };

// The toolkit's event modifier flags, by raw bit.
using VXEventModifierFlags = std::uint64_t;
namespace event_modifier_flag {
inline constexpr VXEventModifierFlags capsLock = 1u << 16;
inline constexpr VXEventModifierFlags shift = 1u << 17;
inline constexpr VXEventModifierFlags control = 1u << 18;
inline constexpr VXEventModifierFlags option = 1u << 19;
inline constexpr VXEventModifierFlags command = 1u << 20;
inline constexpr VXEventModifierFlags numericPad = 1u << 21;
inline constexpr VXEventModifierFlags help = 1u << 22;
inline constexpr VXEventModifierFlags function = 1u << 23;
// The flags a shortcut compares.
inline constexpr VXEventModifierFlags shortcutMask = 0x1F0000;
}  // namespace event_modifier_flag

// Qt's keyboard modifiers as the toolkit's flags: Option is Alt, Command is Ctrl, Control is Meta,
// the keypad flag the numeric pad; Caps Lock is the lock bit (0x2) of the X11 state in
// `nativeModifiers`, since Qt reports no modifier for it.
VXEventModifierFlags modifierFlagsFrom(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers);

// A key event's flags and hardware key code (its native scan code).
struct VXKeyStroke {
    VXEventModifierFlags modifierFlags = 0;
    std::uint16_t keyCode = 0;
};
// For a key press or release; none for any other event.
std::optional<VXKeyStroke> keyStrokeFrom(const QEvent* event);

struct VXContextMenuShortcutConfig {
    VXEventModifierFlags modifierFlags = 0;  // among Caps Lock, Shift, Control, Option, Command
    std::uint16_t keyCode = 0;
    std::string keyChar;  // what a cell shows; never matched
    bool operator==(const VXContextMenuShortcutConfig&) const = default;
};

bool shortcutMatches(const VXContextMenuShortcutConfig& shortcut, const VXKeyStroke& stroke);

// What a cell shows; the item holds it and changes it in place.
class VXCellConfigurationItem {
public:
    virtual ~VXCellConfigurationItem() = default;
    virtual AttributedString title() const = 0;
    virtual void setTitle(AttributedString title) = 0;
    virtual VXContextSubMenuDirection subMenuDirection() const = 0;
    // Shown in the alternative state.
    virtual std::optional<AttributedString> alternativeTitle() const = 0;
    virtual void setAlternativeTitle(std::optional<AttributedString> title) = 0;
    // The shortcut the cell shows.
    virtual std::optional<VXContextMenuShortcutConfig> shortcutConfig() const = 0;
    virtual void setShortcutConfig(std::optional<VXContextMenuShortcutConfig> shortcut) = 0;
    // The tick.
    virtual bool isSelected() const = 0;
    virtual void setIsSelected(bool selected) = 0;
    // Points a cell needs to show this configuration; the window is at least as wide as its widest
    // visible item needs.
    virtual double requiredWidth() const = 0;
};

// Makes a new cell view (the caller owns it); it stands where the toolkit loads an interface file.
using VXContextMenuCellFactory = std::function<QWidget*()>;
using VXContextMenuAction = std::function<void()>;

class VXContextMenuDisplayItem {
public:
    virtual ~VXContextMenuDisplayItem() = default;
    // The identifier under which the item's cell is registered and made.
    virtual std::string cellIdentifier() const = 0;
    // Empty when the cell needs none.
    virtual VXContextMenuCellFactory cellNib() const = 0;
    // The window registers each name once.
    virtual std::string cellNibName() const = 0;
    virtual VXCellConfigurationItem& cellConfigurationItem() = 0;
    virtual const VXCellConfigurationItem& cellConfigurationItem() const = 0;
    virtual std::string rowViewIdentifier() const = 0;
    // A new row view for the item, owned by the caller.
    virtual std::unique_ptr<QWidget> makeRowView() const = 0;
    virtual double rowHeight() const = 0;
    // Whether a click on the row may choose the item.
    virtual bool canBeSelected() const = 0;
    virtual void setCanBeSelected(bool can) = 0;
    // Run when the item is chosen; empty is none.
    virtual VXContextMenuAction actionBlock() const = 0;
    virtual void setActionBlock(VXContextMenuAction action) = 0;
    // Run instead in the alternative state; empty is none.
    virtual VXContextMenuAction alternativeActionBlock() const = 0;
    virtual void setAlternativeActionBlock(VXContextMenuAction action) = 0;
    // Never read by the package; the row view may draw it.
    virtual bool hasSeparator() const = 0;
    virtual void setHasSeparator(bool has) = 0;
    virtual bool isHidden() const = 0;
    virtual void setIsHidden(bool hidden) = 0;
    // Whether hovering the row may open the sub-menu; the look of a disabled item is its cell's.
    virtual bool isEnable() const = 0;
    virtual void setIsEnable(bool enable) = 0;
    virtual std::optional<VXContextMenuShortcutConfig> shortcutConfig() const = 0;
    virtual void setShortcutConfig(std::optional<VXContextMenuShortcutConfig> shortcut) = 0;
    virtual std::shared_ptr<VXContextMenuPresenter> subMenu() const = 0;
    virtual void setSubMenu(std::shared_ptr<VXContextMenuPresenter> subMenu) = 0;
};

using VXContextMenuDisplayItemRef = std::shared_ptr<VXContextMenuDisplayItem>;

// A cell view that is given its item each time the table asks for the row's view.
class VXConfigurableTableCell {
public:
    virtual ~VXConfigurableTableCell() = default;
    virtual void configure(VXContextMenuDisplayItem& item, bool isAlternative) = 0;
};

// The owner's chance to bring every item up to date before each opening.
class VXContextMenuItemValidation {
public:
    virtual ~VXContextMenuItemValidation() = default;
    virtual void validate(VXContextMenuDisplayItem& item) = 0;
};

struct VXContextMenuModel {
    std::vector<VXContextMenuDisplayItemRef> items;

    std::vector<VXContextMenuDisplayItemRef> visibleItems() const;
    // The visible item of a row; none for a row outside them.
    VXContextMenuDisplayItemRef visibleItem(int row) const;
    // Clears every tick, then ticks `chosen` (none: only clears).
    void mark(VXContextMenuDisplayItem* chosen) const;
    // Whether any item, hidden ones too, has a shortcut.
    bool hasShortcut() const;
};

// What choosing the item runs: in the alternative state its alternative action when it has one,
// else its action; empty when it has neither.
VXContextMenuAction chosenAction(const VXContextMenuDisplayItem& item, bool alternative);
