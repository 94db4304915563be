/*
 * Turns Qt key events into the flags and key code that shortcuts are compared on, and answers
 * questions about a menu's list of items. An event passes through keyStrokeFrom(), which uses
 * modifierFlagsFrom(), and then shortcutMatches(). The list functions keep no cache, so a change
 * to an item's hidden state counts from the next call.
 */
#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"

#include <QKeyEvent>

namespace {

// X11's lock modifier in a key event's native state.
constexpr quint32 kX11LockMask = 0x2;

}  // namespace

VXEventModifierFlags modifierFlagsFrom(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers) {
    using namespace event_modifier_flag;
    VXEventModifierFlags flags = 0;
    if (nativeModifiers & kX11LockMask) flags |= capsLock;
    if (modifiers & Qt::ShiftModifier) flags |= shift;
    if (modifiers & Qt::MetaModifier) flags |= control;
    if (modifiers & Qt::AltModifier) flags |= option;
    if (modifiers & Qt::ControlModifier) flags |= command;
    if (modifiers & Qt::KeypadModifier) flags |= numericPad;
    return flags;
}

std::optional<VXKeyStroke> keyStrokeFrom(const QEvent* event) {
    // The type is checked before the cast below, which is valid for key events alone.
    if (!event || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return VXKeyStroke{modifierFlagsFrom(key->modifiers(), key->nativeModifiers()),
                       static_cast<std::uint16_t>(key->nativeScanCode())};
}

bool shortcutMatches(const VXContextMenuShortcutConfig& shortcut, const VXKeyStroke& stroke) {
    // The mask drops the keypad flag: Ctrl on a keypad key gives 0x300000, which becomes 0x100000,
    // plain Command. Caps Lock stays in, so with it on the value is 0x110000 and a Command
    // shortcut does not match.
    return (stroke.modifierFlags & event_modifier_flag::shortcutMask) == shortcut.modifierFlags &&
           stroke.keyCode == shortcut.keyCode;
}

std::vector<VXContextMenuDisplayItemRef> VXContextMenuModel::visibleItems() const {
    std::vector<VXContextMenuDisplayItemRef> visible;
    for (const VXContextMenuDisplayItemRef& item : items) {
        if (item && !item->isHidden()) visible.push_back(item);
    }
    return visible;
}

VXContextMenuDisplayItemRef VXContextMenuModel::visibleItem(int row) const {
    // Rejected before the cast to an unsigned type, which would turn -1 into a huge index.
    if (row < 0) return nullptr;
    const std::vector<VXContextMenuDisplayItemRef> visible = visibleItems();
    return std::size_t(row) < visible.size() ? visible[std::size_t(row)] : nullptr;
}

// Const because the list is untouched; the ticks change in the shared items. `chosen` is ticked
// even if it is not in the list.
void VXContextMenuModel::mark(VXContextMenuDisplayItem* chosen) const {
    for (const VXContextMenuDisplayItemRef& item : items) {
        if (item) item->cellConfigurationItem().setIsSelected(false);
    }
    if (chosen) chosen->cellConfigurationItem().setIsSelected(true);
}

bool VXContextMenuModel::hasShortcut() const {
    for (const VXContextMenuDisplayItemRef& item : items) {
        if (item && item->shortcutConfig()) return true;
    }
    return false;
}

VXContextMenuAction chosenAction(const VXContextMenuDisplayItem& item, bool alternative) {
    if (alternative) {
        // An empty alternative action tests false and falls through to the ordinary one.
        if (VXContextMenuAction action = item.alternativeActionBlock()) return action;
    }
    return item.actionBlock();
}
