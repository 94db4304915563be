#pragma once

// Who hears of an outline list of the column browser: its listener (the browser: the selection,
// a folder to open, the column's resize) and its delegate (the window: access to ask for, and the
// focus given to the sidebar).

#include <memory>

#include "lists/rows/outline_list_model.h"
#include "widgets/views/resize_separators.h"

class OutlineListConrtoller;

class OutlineListControllerListener : public ColumnResizeSeparatorListener {
public:
    // The selected rows, newest first; empty when the list lost its rows.
    virtual void outlineListControllerDidSelectItems(OutlineListConrtoller& list, const OutlineListItems& rows) = 0;
    virtual void outlineListControllerWantsToOpenFolder(OutlineListConrtoller& list,
                                                       const std::shared_ptr<OutlineListFileItem>& row) = 0;
};

class OutlineListConrtollerDelegate {
public:
    virtual ~OutlineListConrtollerDelegate() = default;
    // The keyboard focus goes to the locations sidebar.
    virtual void moveFocusToMenu() = 0;
};
