/*
 * Holds the items to preview and answers the panel's questions about them. Callers store items and
 * then show the panel; showing takes control of it, and from then on each new list set through
 * setPreviewItems makes the panel read them again. The begin and end calls keep previewPanel_ in
 * step with who has control, and the data source methods answer only for that panel. Key presses
 * go the other way, from the panel back to the main window.
 */
#include "preview/quick_look_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "foundation/display_name_cacher.h"
#include "foundation/image.h"
#include "foundation/string_helpers.h"
#include "scan/locations/item_icons.h"
#include "preview/preview_panel.h"

namespace {

// Looks through the windows anew on each call, so a main window made later, or made again, is
// still found.
QWidget* namedMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("MainWindow")) return widget;
    return nullptr;
}

}  // namespace

QuickLookController::QuickLookController() : mainWindow(namedMainWindow) {}

// The panel keeps a plain pointer to its controller, so control has to end before this object
// goes.
QuickLookController::~QuickLookController() {
    if (PreviewPanel* panel = PreviewPanel::existingPreviewPanel()) panel->releaseController(this);
}

// Never deleted, so its destructor does not run at program exit and the reference stays valid
// until then.
QuickLookController& QuickLookController::sharedQuickLookController() {
    static QuickLookController* shared = new QuickLookController;
    return *shared;
}

bool QuickLookController::isVisible() {
    const PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
    return panel && panel->isVisible();
}

void QuickLookController::showPreviewPanel() {
    // The parent counts only when the panel is made here; an existing one is returned as it is.
    PreviewPanel* panel = PreviewPanel::sharedPreviewPanel(mainWindow ? mainWindow() : nullptr);
    // Control comes before showing, so the panel has its items when it appears.
    panel->takeController(this);
    panel->makeKeyAndOrderFront();
}

void QuickLookController::closePreviewPanel() {
    // A visible panel exists, so the pointer needs no check of its own.
    if (isVisible()) PreviewPanel::existingPreviewPanel()->orderOut();
}

void QuickLookController::setPreviewItem(std::shared_ptr<const PreviewItem> item) {
    std::vector<std::shared_ptr<const PreviewItem>> items;
    items.push_back(std::move(item));
    setPreviewItems(std::move(items));
}

void QuickLookController::setPreviewItems(std::vector<std::shared_ptr<const PreviewItem>> items) {
    items_.clear();
    for (auto& item : items) items_.push_back(std::move(item));
    // Without control of a panel the list is just kept until the next show.
    if (previewPanel_) previewPanel_->reloadData();
}

void QuickLookController::setFileItemByPath(const std::string& path) {
    setPreviewItem(std::make_shared<const GMPreviewItem>(path, true, std::nullopt));
}

void QuickLookController::setFileItems(const std::vector<ItemRef<FileSystemItem>>& items,
                                       const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<const PreviewItem>> list;
    for (const auto& item : items) {
        // Empty references are dropped, so the preview list can be shorter than the tree's, and
        // its indexes need not match.
        if (!item) continue;
        const std::string path = item->path();
        // The item keeps its place in the list: a file report.pdf is titled with that name
        // followed by the suffix and is marked as not to be previewed.
        if (item->isCloudStored()) {
            list.push_back(std::make_shared<const GMPreviewItem>(
                path, false, DisplayNameCacher::lastPathComponent(path) + kCloudTitleSuffix));
        } else {
            list.push_back(std::make_shared<const GMPreviewItem>(path, true, std::nullopt));
        }
    }
    for (const auto& path : paths) list.push_back(std::make_shared<const GMPreviewItem>(path, true, std::nullopt));
    setPreviewItems(std::move(list));
}

void QuickLookController::beginPreviewPanelControl(PreviewPanel* panel) { previewPanel_ = panel; }

void QuickLookController::endPreviewPanelControl(PreviewPanel* panel) { previewPanel_ = nullptr; }

int QuickLookController::numberOfPreviewItemsInPreviewPanel(const PreviewPanel* panel) const {
    // The null check matters while nothing is controlled: a null panel would otherwise equal
    // previewPanel_ and be given the items.
    if (!panel || panel != previewPanel_) return 0;
    return static_cast<int>(items_.size());
}

std::shared_ptr<const PreviewItem> QuickLookController::previewPanelPreviewItemAtIndex(const PreviewPanel* panel, int index) const {
    // An index outside the list gives null, so the panel may ask without checking the count first.
    if (!panel || panel != previewPanel_ || index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

bool QuickLookController::previewPanelHandleEvent(PreviewPanel* panel, QEvent* event) {
    if (!event || event->type() != QEvent::KeyPress) return false;
    // The panel does not act on keys: they belong to the list or the diagram behind it.
    QWidget* window = mainWindow ? mainWindow() : nullptr;
    // Falls back to the window itself when no widget in it has the focus.
    if (QWidget* target = window ? (window->focusWidget() ? window->focusWidget() : window) : nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A fresh event with its own accepted state, so what the target does with it leaves the
        // panel's event untouched. It may live on the stack because sendEvent returns only after
        // delivery.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       static_cast<quint16>(key->count()));
        QApplication::sendEvent(target, &copy);
    }
    // Answered yes even when there was no window to send the key to.
    return true;
}

QImage QuickLookController::previewPanelTransitionImageForPreviewItem(PreviewPanel* panel, const PreviewItem& item,
                                                                         QRectF* contentRect) const {
    const auto url = item.previewItemURL();
    if (!url) return {};
    // By the name alone: the main thread never waits on the file system for an icon.
    ensureIconTheme();
    // The extension picks the icon, so all files of one type share it. The pixmap may come out
    // smaller than 256, since QIcon does not scale up.
    return workspaceIconForFileType(StringExtension::pathExtension(*url)).pixmap(256, 256).toImage();
}
