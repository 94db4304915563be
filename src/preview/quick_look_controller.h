#pragma once

// The controller, data source and delegate of the one preview panel.
//
// - Callers hand over the items first, then show, close or toggle the panel. The items stay
//   until replaced; closing does not clear them.
// - The panel is made on the first show and never by asking whether it is visible, so closing
//   before any show makes none.
// - While a controller controls the panel (from `beginPreviewPanelControl` to
//   `endPreviewPanelControl`) it reloads the panel on every change of items; a panel that it does
//   not control gets no items from it.
// - Every key press in the panel goes to the main window's focus widget, so arrow keys move the
//   selection behind the panel, whose owner then hands new items over.
// - Main thread only.
// - On Linux: it drives our own preview panel (src/preview/), over the freedesktop thumbnail cache
//   and Qt's image readers.

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "preview/preview_item.h"

class PreviewPanel;
class QEvent;
class QWidget;

class QuickLookController {
public:
    // The texts of items that cannot be previewed.
    static constexpr const char* kCloudTitleSuffix = ". The preview cannot be shown because the file is stored in the cloud";

    QuickLookController();
    virtual ~QuickLookController();
    QuickLookController(const QuickLookController&) = delete;
    QuickLookController& operator=(const QuickLookController&) = delete;

    // Made on first request; the tree controller is the instance the program uses.
    static QuickLookController& sharedQuickLookController();

    // Whether the panel exists and is on screen; asking never makes it.
    static bool isVisible();
    // Makes the panel (once), takes control of it, and brings it to the front as the key window.
    void showPreviewPanel();
    // Takes the panel off the screen when it is visible.
    void closePreviewPanel();

    void setPreviewItem(std::shared_ptr<const PreviewItem> item);
    void setPreviewItems(std::vector<std::shared_ptr<const PreviewItem>> items);
    // One file by path, previewed.
    void setFileItemByPath(const std::string& path);
    // The tree's items in their order (a cloud item withheld, with a title that says why), then
    // the paths.
    void setFileItems(const std::vector<ItemRef<FileSystemItem>>& items, const std::vector<std::string>& paths);

    // As the panel's controller.
    bool acceptsPreviewPanelControl(PreviewPanel* panel) const { return true; }
    void beginPreviewPanelControl(PreviewPanel* panel);
    void endPreviewPanelControl(PreviewPanel* panel);
    // As its data source: nothing for a panel that is not the controlled one.
    int numberOfPreviewItemsInPreviewPanel(const PreviewPanel* panel) const;
    std::shared_ptr<const PreviewItem> previewPanelPreviewItemAtIndex(const PreviewPanel* panel, int index) const;
    // As its delegate: a key press is sent to the main window's focus widget and answered yes;
    // every other event no.
    bool previewPanelHandleEvent(PreviewPanel* panel, QEvent* event);
    // The icon of the item's file, or none without one; the rectangle is left as it is.
    QImage previewPanelTransitionImageForPreviewItem(PreviewPanel* panel, const PreviewItem& item,
                                                  QRectF* contentRect) const;

    PreviewPanel* previewPanel() const { return previewPanel_; }
    void setPreviewPanel(PreviewPanel* panel) { previewPanel_ = panel; }
    const std::vector<std::shared_ptr<const PreviewItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<const PreviewItem>> items) { items_ = std::move(items); }

    // The main window whose focus widget gets the panel's key presses; by default the top-level
    // window named "MainWindow". Tests point it elsewhere.
    std::function<QWidget*()> mainWindow;

private:
    PreviewPanel* previewPanel_ = nullptr;
    std::vector<std::shared_ptr<const PreviewItem>> items_;
};
