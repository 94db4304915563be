#pragma once

// The choose-folder controller's open panel: Qt's file dialog for one folder, opened
// window-modal (never run in a loop of its own), with the mode's message as its title and the
// mode's title on its confirming button.
//
// - It opens in the folder the last panel of the run confirmed, else in the home folder.
// - Paths come back as the file system's bytes; a name the dialog shows with a replacement
//   character (bytes that are no UTF-8) is left out, since its bytes are lost and might name
//   another folder.
// - The dialog belongs to the window while it is shown; it goes with the panel, without
//   reporting an end. Main thread only.

#include <QPointer>

#include <functional>

#include "access/checks/open_dialog_mode.h"
#include "foundation/owned_view.h"
#include "sidebar/folders/open_panel.h"

class QFileDialog;

class FolderOpenPanel : public OpenPanel {
public:
    explicit FolderOpenPanel(const OpenDialogMode& mode);
    ~FolderOpenPanel() override;
    FolderOpenPanel(const FolderOpenPanel&) = delete;
    FolderOpenPanel& operator=(const FolderOpenPanel&) = delete;

    void beginSheetModalForWindow(QWidget& window, std::function<void(Response)> ended) override;
    std::vector<std::string> urls() const override;

    // While it lives (its window may take it along).
    QFileDialog* dialog() const;

private:
    OwnedView<QFileDialog> dialog_;
};
