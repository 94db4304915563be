#pragma once

// What the content view of a location hands out as shared listeners (the path bar's go-to-folder
// handler, the split separator's listener, the collapse flag's listener, the search results'
// show-in-enclosing-folder handler): each is held weakly by
// its caller, so the controller owns one shared object that forwards to it. Only the
// controller's own files include this header.

#include "diagram/content/no_scanned_volume_diagram_pane.h"
#include "diagram/content/no_scanned_volume_host.h"
#include "diagram/content/no_scanned_volume_path_bar.h"
#include "foundation/observable_boolean.h"
#include "lists/menu/file_context_menu_contoller.h"
#include "widgets/views/path_controls.h"
#include "widgets/views/resize_separators.h"

class NoScannedVolumeHandlers : public GoToFolderHandler,
                                public ColumnResizeSeparatorListener,
                                public ObservableBooleanListener,
                                public ShowInEnclosingFolderHandler {
public:
    explicit NoScannedVolumeHandlers(NoScannedVolumeHost& owner) : owner_(owner) {}

    bool canGoToFolderWithPath(const std::string& path) override { return owner_.pathBar().canGoToFolderWithPath(path); }
    void goToFolderWithPath(const std::string& path, bool withOutlineDeselection) override {
        owner_.pathBar().goToFolderWithPath(path, withOutlineDeselection);
    }
    void showInEnclosingFolder(const ItemRef<FileSystemItem>& item) override { owner_.showInEnclosingFolder(item.get()); }
    void separatorDidStartResize() override { owner_.diagramPane().resizeDidBegin(); }
    void separatorDidEndResize() override { owner_.diagramPane().resizeDidEnd(); }
    void observableBooleanValueChanged(const ObservableBoolean& sender) override {
        if (&sender == owner_.isDiagramCollapsed().get())
            owner_.diagramPane().applyDiagramCollapsed(owner_.isDiagramCollapsed()->value(), false);
    }

private:
    NoScannedVolumeHost& owner_;
};
