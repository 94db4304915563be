/*
 * Turns the controller's validated entries into checkable menu actions and opens the menu near the
 * lower-left corner of a view. The menu is a child of that view and reports a choice back to the
 * controller.
 */
#include "collection/remove_list/window/action_type_menu.h"

#include <QMenu>
#include <QPointer>

#include "collection/action_type_context_menu_controller.h"

// For a view 40 high the local point is (15, 31), which is then mapped to the screen.
QPoint actionTypeMenuPosition(const QWidget& view) { return view.mapToGlobal(QPoint(15, view.height() - 9)); }

QMenu* showContextMenuForView(ActionTypeContextMenuController& controller, QWidget* view) {
    if (!view || !view->isVisible()) return nullptr;
    auto* menu = new QMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each handler keeps its own copy of the entry, so it does not depend on this list staying
    // alive.
    for (const ActionMenuItem& item : controller.validatedMenu()) {
        QAction* action = menu->addAction(QString::fromStdString(item.title));
        action->setObjectName(QString::fromUtf8(item.accessibilityIdentifier.data(),
                                                static_cast<qsizetype>(item.accessibilityIdentifier.size())));
        action->setCheckable(true);
        action->setChecked(item.checked);
        // The controller outlives its menus: the owner of both closes the menu with the panel.
        QObject::connect(action, &QAction::triggered, menu, [&controller, item] { controller.onMenuItemPressed(item); });
    }
    // popup returns at once, so the caller gets a menu that is still open; the pointer must not be
    // used after it closes.
    menu->popup(actionTypeMenuPosition(*view));
    return menu;
}
