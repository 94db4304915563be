/*
 * Builds the menu for a row and carries out the chosen action. The row is downcast to an item, and
 * a null result stands for both a group and a missing row. Validation and execution share
 * removeListItemURL, so they agree on which rows have something to act on.
 */
#include "collection/remove_list/remove_list_context_actions.h"

#include "foundation/workspace_helpers.h"
#include "localization/file_context_menu_contrtoller_localizable.h"

namespace {

// dynamic_cast turns a null pointer into null, so callers may pass no row at all and still need
// only one check.
const OperationItem* operationItem(const OperationsListItem* row) { return dynamic_cast<const OperationItem*>(row); }

}  // namespace

std::vector<RemoveListMenuEntry> removeListContextMenuEntries(const OperationsListItem* row) {
    const OperationItem* item = operationItem(row);
    // An item under review has not succeeded either, so it gets the same entries as a failed one.
    if (!item || item->state().isSuccess()) return {};
    using Texts = FileContextMenuContrtollerLocalizable;
    using Type = RemoveListContextMenuType;
    return {
        {Type::showInFinder, Texts::showInFinderMenuItemTitle()},
        {Type::getInfo, Texts::getInformationMenuItemTitle()},
        {Type::quickLook, Texts::quickLookMenuItemTitle()},
        {std::nullopt, {}},
        {Type::copyFilePath, Texts::copyFilePathMenuItemTitle()},
    };
}

std::optional<std::string> removeListItemURL(const OperationsListItem* row) {
    const OperationItem* item = operationItem(row);
    if (!item) return std::nullopt;
    return item->resultURL();
}

bool validateRemoveListMenuAction(RemoveListContextMenuType action, const OperationsListItem* row) {
    if (action == RemoveListContextMenuType::none) return false;
    return removeListItemURL(row).has_value();
}

void performRemoveListContextAction(RemoveListContextMenuType action, const OperationsListItem* row,
                                    const RemoveListActionTarget& target) {
    const std::optional<std::string> url = removeListItemURL(row);
    if (!url) return;
    switch (action) {
    case RemoveListContextMenuType::copyFilePath: VXWorkspace::copyToClipboardPath(*url, target.window); break;
    case RemoveListContextMenuType::showInFinder: VXWorkspace::revealInFinderUrl(*url, target.window); break;
    case RemoveListContextMenuType::getInfo: VXWorkspace::showInformationUrl(*url, target.window); break;
    case RemoveListContextMenuType::quickLook:
        // Calling an empty std::function throws std::bad_function_call, so a target without a
        // preview handler is passed over.
        if (target.quickLook) target.quickLook(*url);
        break;
    case RemoveListContextMenuType::none: break;
    }
}
