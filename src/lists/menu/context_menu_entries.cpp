/*
 * Appends one entry to a menu, its separator first, and returns the action, which the menu owns.
 */
#include "lists/menu/context_menu_entries.h"

QAction* addContextMenuEntry(QMenu& menu, const std::string& title, std::string_view identifier, bool separatorBefore,
                             bool hidden, bool enabled) {
    if (separatorBefore) menu.addSeparator();
    // Qt takes a single '&' as a mnemonic mark, so "R&D" goes in as "R&&D".
    QAction* action = menu.addAction(QString::fromStdString(title).replace('&', QStringLiteral("&&")));
    action->setObjectName(QString::fromUtf8(identifier.data(), qsizetype(identifier.size())));
    action->setVisible(!hidden);
    action->setEnabled(enabled);
    return action;
}
