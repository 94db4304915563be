#pragma once

// How the context menus of the lists and the diagram put their entries into a QMenu when they
// rebuild it: one row of a fixed table per entry, shown in the state the menu's validation gives.

#include <QAction>
#include <QMenu>

#include <string>
#include <string_view>

// A row of a menu's table: the entry, its title from the text tables, its accessibility
// identifier and whether a rule stands before it.
template <class Entry>
struct ContextMenuEntryText {
    Entry entry;
    std::string (*title)();
    std::string_view identifier;
    bool separatorBefore;
};

// Adds the entry's action: the title shown as written ('&' as itself, never a mnemonic), the
// identifier as the action's object name, hidden and enabled as given.
QAction* addContextMenuEntry(QMenu& menu, const std::string& title, std::string_view identifier, bool separatorBefore,
                             bool hidden, bool enabled);
