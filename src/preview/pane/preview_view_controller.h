#pragma once

// The preview pane beside a list: a picture of the selection (the item itself through the inline
// preview when it can show it, else up to two stacked pictures), the name or the number of
// items, the metadata rows and the Remove, Show in File Manager and More actions.
//
// - The pane keeps its items by counted references in the owner's order. Everything runs on the
//   main thread; the rows' file queries run on a queue of the pane's own, the newest winning,
//   and their answers are dropped once the pane is gone or has newer items.
// - Remove is enabled while no scan runs and some item may be collected (or is locked only
//   because its folder is collected already); it hands those items to the collection with the
//   review window.
// - The pane's menu (its own right click and the More action) is the lists' file context menu,
//   which asks the pane for its items.

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/owned_view.h"
#include "lists/preview_pane.h"
#include "preview/pane/preview_metadata.h"
#include "scan/locations/scanning_info_observer.h"

class AttributedLabel;
class ColoredView;
class ColumnResizeSeparator;
class FileSystemPreviewItem;
class PreviewImageView;
class PreviewLoader;
class PreviewMetadataRowVC;
class QGraphicsOpacityEffect;
class FileContextMenuContoller;
class QMenu;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class SignedIconsToolBarViewController;
class SimpleQuickLookPreviewView;

class PreviewViewController : public QObject, public PreviewPane {
    Q_OBJECT

public:
    enum class PreviewAction : int { remove = 0, showInFinder = 1, more = 2 };
    static constexpr std::chrono::milliseconds kFadeDuration{200};
    static constexpr double kSecondViewAngle = -8.57;
    static constexpr int kRowHeight = 18;
    static constexpr int kDefaultWidth = 280;
    static constexpr int kMetadataMaximumHeight = 180;

    // Where the answers about the files come from; the system's by default. All are asked on
    // the pane's queue.
    struct FileSources {
        FileFactsSource facts;
        PreviewKindSource kind;
        // Whether the inline preview may show the file (asked from the emulated 26.0 on).
        std::function<bool(const std::string& path)> inlinePreviewAllowed;
    };

    explicit PreviewViewController(std::shared_ptr<PreviewLoader> loader = nullptr,
                                   std::optional<FileSources> sources = std::nullopt);
    ~PreviewViewController() override;

    // A factory of real panes for the lists.
    static PreviewPaneFactory factory();

    QWidget* view() override { return view_; }
    void configureWithItems(const std::vector<ItemRef<FileSystemItem>>& items, bool animated) override;
    bool hasItems() const override { return !items_.empty(); }
    void reloadContent(bool skipIfTotalSizeUnchanged) override;
    void setGoToFolderHandler(const std::shared_ptr<GoToFolderHandler>& handler) override;
    void setRadialController(FileMenuDiagramActions* controller) override;
    void setCollection(DoCollectionController* collection) override;
    void setScanningState(const std::shared_ptr<ScanningStateSource>& state) override;

    const std::vector<ItemRef<FileSystemItem>>& items() const { return items_; }
    std::optional<std::int64_t> cachedTotalSize() const { return cachedTotalSize_; }
    // Tests shorten the fades.
    void setFadeDuration(std::chrono::milliseconds duration) { fadeDuration_ = duration; }

    // The pane's parts.
    QWidget* previewContainer() const { return previewContainer_; }
    ColumnResizeSeparator* verticalSeparatorView() const { return verticalSeparatorView_; }
    AttributedLabel* fileNameLabel() const { return fileNameLabel_; }
    QWidget* buttonsContainer() const { return buttonsContainer_; }
    ColoredView* metadataBackgroudView() const { return metadataBackgroudView_; }
    QWidget* metadataContainerView() const { return metadataContainerView_; }
    QScrollArea* metadataScrollView() const { return metadataScrollView_; }
    QWidget* metadataStackView() const { return metadataStackView_; }
    PreviewMetadataRowVC* metadataRow(PreviewMetadataType type) const { return metadataRows_.at(type); }
    SignedIconsToolBarViewController& buttonsToolbar() const { return *buttonsToolbar_; }
    FileContextMenuContoller& menuController() const { return *menuController_; }
    QMenu* menu() const;
    PreviewLoader& loader() const { return *loader_; }
    const std::vector<PreviewImageView*>& imagesViews() const { return imagesViews_; }
    // Whether the picture is the inline preview of the single item.
    bool showsInlinePreview() const;
    SimpleQuickLookPreviewView* previewView() const { return previewView_; }

    // Makes or drops stacked pictures until there are `count` (the second turned by -8.57°).
    const std::vector<PreviewImageView*>& imageViews(int count);
    void updateActionsAndStatus();
    void scanningStateChanged();

    // What the file context menu asks of its list.
    std::vector<ItemRef<FileSystemItem>> fileContextMenuControllerGetSelectedItems() const { return items_; }
    ItemRef<FileSystemItem> fileContextMenuControllerGetLastSelectedItem() const;
    std::vector<std::string> fileContextMenuControllerGetSelectedItemsPaths() const;
    std::optional<std::string> fileContextMenuControllerGetPathForLastSelectedItem() const;
    void fileContextMenuControllerWantsToOpenFolder();
    void fileContextMenuControllerWillOpenMenu() {}
    bool fileContextMenuControllerCanOpenMenu() const;

    void handleToolbarClick(std::optional<int> index);
    void removeItems();
    void showItemsInFinder();

    // Blocks until the rows' file queries asked so far have answered (tests).
    void waitForRowQueries();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ToolbarForwarder;
    class ScanningForwarder;
    class MenuForwarder;
    struct RowQueries;

    void buildView();
    void setupMetadataView();
    void showRows(const PreviewFileAnswers* answers);
    // Asks the files; `validate`: also whether the single item may be shown inline.
    void askFiles(bool validate);
    void showPicture(bool inlinePreview);
    // Hands the inline item to the inline view unless it shows it already.
    void showInlineItem();
    void fitMetadataBox();
    void showTitle();
    void setOpacity(double opacity);
    void fade(double to, std::function<void()> finished);

    QWidget* previewContainer_ = nullptr;
    ColumnResizeSeparator* verticalSeparatorView_ = nullptr;
    AttributedLabel* fileNameLabel_ = nullptr;
    QWidget* buttonsContainer_ = nullptr;
    ColoredView* metadataBackgroudView_ = nullptr;
    QWidget* metadataContainerView_ = nullptr;
    QScrollArea* metadataScrollView_ = nullptr;
    QWidget* metadataStackView_ = nullptr;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPointer<QPropertyAnimation> fadeAnimation_;
    SimpleQuickLookPreviewView* previewView_ = nullptr;
    // What the inline view is to show: the view holds it weakly, and shows it only when large enough.
    std::shared_ptr<const FileSystemPreviewItem> inlineItem_;
    std::map<PreviewMetadataType, PreviewMetadataRowVC*> metadataRows_;

    std::weak_ptr<GoToFolderHandler> goToFolderHandler_;
    FileMenuDiagramActions* radialController_ = nullptr;
    DoCollectionController* collection_ = nullptr;
    std::weak_ptr<ScanningStateSource> scanningState_;
    std::unique_ptr<FileContextMenuContoller> menuController_;
    std::shared_ptr<MenuForwarder> menuForwarder_;
    std::unique_ptr<SignedIconsToolBarViewController> buttonsToolbar_;
    std::shared_ptr<ToolbarForwarder> toolbarForwarder_;
    std::shared_ptr<ScanningForwarder> scanningForwarder_;
    std::shared_ptr<PreviewLoader> loader_;
    std::shared_ptr<RowQueries> rowQueries_;

    std::vector<ItemRef<FileSystemItem>> items_;
    std::vector<PreviewRowsItem> rowsItems_;
    std::optional<std::int64_t> cachedTotalSize_;
    std::vector<PreviewImageView*> imagesViews_;
    std::chrono::milliseconds fadeDuration_ = kFadeDuration;
    OwnedView<QWidget> view_;  // last, so it goes first, as a delete in the destructor did
};
