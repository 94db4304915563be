#pragma once

// The cell of a files list: a painter, no widget per row, showing a tree node straight (no row
// object) through the model's weak handle.
//
// - Two lines in a 44-point row: the box (or the info button of a node that cannot be
//   collected) and the icon, then the display name above, and the size in its size colour with
//   the folder that holds the node as a path without icons below. The path's tool tip is the
//   node's full path.
// - A hidden node (itself or a folder above it) draws its icon, texts and path at 55 %.
// - The box is disabled while the list says the location is being scanned.
// - Names and paths are plain text: control characters show as their pictures, markup as itself.
// - Clicks go to the listener by row; a double click only while the node still lives.
// - Main thread only.

#include <QPointer>
#include <QRectF>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design_tokens/figma_color.h"
#include "lists/outline/outline_cell_accessibility.h"
#include "lists/outline/outline_cell_look.h"
#include "scan/tree/file_system_item.h"
#include "widgets/figma_text_style.h"

class PathWithoutIconsAndNotClickableView;

class FileCellViewListener {
public:
    virtual ~FileCellViewListener() = default;
    virtual void fileCellViewDidChangeSelection(int row, bool checked) = 0;
    virtual void fileCellViewOnGoToFolder(int row, const std::string& path) = 0;
    // The info button was pressed; `button` in the view's viewport.
    virtual void fileCellViewDidPressInfo(int row, const QRectF& button) = 0;
};

struct FileCellLook {
    static constexpr double kHiddenAlpha = 0.55;
    static FigmaTextStyle textStyle() { return *FigmaTextStyle::fromRaw(36); }
    static FigmaTextStyle pathStyle() { return *FigmaTextStyle::fromRaw(34); }
    static FigmaColor pathColor() { return FigmaColor::varCentalsidebarSubtitle; }

    double contentAlpha = 1.0;
    QString name;
    FigmaColor nameColor = FigmaColor::varCentalsidebarTitle;
    QString size;
    FigmaColor sizeColor = FigmaColor::varCentalsidebarTitle;
    // The folder that holds the node, and the tool tip (the full path); none hides the path.
    std::optional<std::string> folderPath;
    QString pathToolTip;
    OutlineCellAccessory accessory = OutlineCellAccessory::none;
    std::string infoImage;
    bool checked = false;
    bool checkboxEnabled = true;
};

// No node: an empty name and nothing else.
FileCellLook fileCellLook(const FileSystemItem* item, bool selected, bool isScanning);

struct FileCellGeometry {
    QRectF checkbox;  // also where the info button sits
    QRectF icon;
    QRectF name;
    QRectF size;
    QRectF path;
};
FileCellGeometry fileCellGeometry(const FileCellLook& look, const QRectF& cell);
// The cell's parts as accessibility elements, by the file rows' identifiers.
std::vector<OutlineCellAccessibilityPart> accessibilityParts(const FileCellLook& look, const FileCellGeometry& geometry);

class FileCellView : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 44;

    explicit FileCellView(QObject* parent = nullptr);
    ~FileCellView() override;

    void setListener(const std::weak_ptr<FileCellViewListener>& listener) { listener_ = listener; }
    bool isScanning() const { return isScanning_; }
    void setIsScanning(bool scanning) { isScanning_ = scanning; }

    FileCellLook lookAt(const QModelIndex& index, bool selected) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    std::weak_ptr<FileCellViewListener> listener_;
    bool isScanning_ = false;
    // One path bar draws every row's path.
    std::unique_ptr<PathWithoutIconsAndNotClickableView> pathStamp_;
};
