#include "lists/files/file_cell_view.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

#include "VXCocoaPackage/painted/paint_scale.h"
#include "collection/selection_lock_reason.h"
#include "foundation/display_name_cacher.h"
#include "foundation/image.h"
#include "foundation/size_texts.h"
#include "foundation/string_helpers.h"
#include "foundation/text/attributed_text_layout.h"
#include "lists/files/biggest_table_view.h"
#include "lists/files/files_list_model.h"
#include "lists/rows/displayed_name.h"
#include "scan/locations/folder_icons_manager.h"
#include "scan/locations/item_icons.h"
#include "widgets/text_style_applier_generator.h"
#include "widgets/views/path_controls.h"

namespace {

using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

constexpr double kCheckboxCentre = 21;
constexpr double kCheckbox = 14;
constexpr double kIconLeading = 38;
constexpr double kIcon = 24;
constexpr double kGap = 8;
constexpr double kTrailing = 12;
constexpr double kLine = 18;

AttributedString styled(const QString& text, FigmaColor color, LineBreak lineBreak) {
    const auto bridge =
        TextStyleApplierGenerator::makeStyledTextBridge(FileCellLook::textStyle(), color, Alignment::left, lineBreak);
    return bridge->attributedString(bridge->escapedText(text.toStdString()));
}

void drawText(QPainter& painter, const AttributedString& text, const QRectF& rect) {
    if (rect.width() <= 0) return;
    const AttributedTextLayout layout(text, rect.width());
    layout.draw(painter, {rect.left(), rect.center().y() - layout.size().height() / 2});
}

bool isSelected(const QStyleOptionViewItem& option) { return option.state.testFlag(QStyle::State_Selected); }

}  // namespace

FileCellLook fileCellLook(const FileSystemItem* item, bool selected, bool isScanning) {
    FileCellLook look;
    if (selected) look.nameColor = FigmaColor::varCentalsidebarTxtSelect;
    if (!item) return look;
    look.contentAlpha = item->isTopHiddenFlag() ? FileCellLook::kHiddenAlpha : 1.0;
    look.name = displayedName(displayNameAccordingToStorageType(*item));
    const std::int64_t total = item->gettotalsize();
    look.size = QString::fromStdString(FileSize::convertToStringFromFileSize(std::uint64_t(std::max<std::int64_t>(0, total))));
    look.sizeColor = *FigmaColor::fromRaw(sizeColor(total));
    const std::string path = item->getFullPath();
    if (!path.empty()) {
        if (std::string folder = StringExtension::deletingLastPathComponent(path); !folder.empty()) {
            look.folderPath = std::move(folder);
        }
        look.pathToolTip = displayedName(path);
    }
    if (const auto reason = selectionLockReason(*item)) {
        look.accessory = OutlineCellAccessory::infoButton;
        look.infoImage = infoImageFor(reason->kind);
    } else {
        look.accessory = OutlineCellAccessory::checkbox;
    }
    look.checked = item->isCollected();
    look.checkboxEnabled = !isScanning;
    return look;
}

void prepareFileCellNames(const std::vector<ItemRef<FileSystemItem>>& items) {
    std::vector<std::string> paths;
    paths.reserve(items.size());
    // The paths displayNameAccordingToStorageType looks up: a cloud node shows its own name.
    for (const auto& item : items)
        if (item && !item->isCloudStored()) paths.push_back(item->getFullPath());
    if (!paths.empty()) DisplayNameCacher::shared().displayNamesAtPaths(paths);
}

namespace {

// The box, the icon and the name's line, which need no text measured.
FileCellGeometry fixedGeometry(const QRectF& cell) {
    FileCellGeometry g;
    const double middle = cell.center().y();
    g.checkbox = QRectF(cell.left() + kCheckboxCentre - kCheckbox / 2, middle - kCheckbox / 2, kCheckbox, kCheckbox);
    g.icon = QRectF(cell.left() + kIconLeading, middle - kIcon / 2, kIcon, kIcon);
    const double left = g.icon.right() + kGap;
    g.name = QRectF(left, middle - kLine, std::max(0.0, cell.right() - kTrailing - left), kLine);
    return g;
}

}  // namespace

FileCellGeometry fileCellGeometry(const FileCellLook& look, const QRectF& cell) {
    FileCellGeometry g = fixedGeometry(cell);
    const double middle = cell.center().y();
    const double left = g.name.left();
    const double width = g.name.width();
    const double sizeWidth =
        std::min(std::ceil(attributedTextWidth(styled(look.size, look.sizeColor, LineBreak::byTruncatingTail))), width);
    g.size = QRectF(left, middle, sizeWidth, kLine);
    const double pathLeft = g.size.right() + kGap;
    g.path = QRectF(pathLeft, middle, std::max(0.0, cell.right() - kTrailing - pathLeft), kLine);
    return g;
}

FileCellView::FileCellView(QObject* parent) : QStyledItemDelegate(parent) {
    setObjectName(QStringLiteral("FileCellView"));
}

FileCellView::~FileCellView() = default;

FileCellLook FileCellView::lookAt(const QModelIndex& index, bool selected) const {
    const ItemRef<FileSystemItem> item = FilesListModel::itemAt(index);
    return fileCellLook(item.get(), selected, isScanning_);
}

void FileCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* table = qobject_cast<const BiggestTableView*>(option.widget);
    const bool selected = isSelected(option);
    if (table) table->drawRowBackground(*painter, index.row(), option.rect, selected);
    const ItemRef<FileSystemItem> item = FilesListModel::itemAt(index);
    const FileCellLook look = fileCellLook(item.get(), selected, isScanning_);
    const FileCellGeometry g = fixedGeometry(option.rect);
    painter->save();
    if (look.accessory == OutlineCellAccessory::checkbox) {
        painter->setOpacity(look.checkboxEnabled ? 1.0 : 0.5);
        namedImage(look.checked ? "check" : "box").draw(*painter, g.checkbox);
    } else if (look.accessory == OutlineCellAccessory::infoButton) {
        namedImage(look.infoImage).draw(*painter, g.checkbox.adjusted(-1, -1, 1, 1));
    }
    painter->setOpacity(look.contentAlpha);
    if (item) {
        const QIcon icon = ReusableIconsStorage::shared().iconForItem(item.get()).icon;
        if (!icon.isNull()) icon.paint(painter, g.icon.toAlignedRect());
    }
    // The texts' picture is drawn on a whole pixel, the texts keeping their place within it.
    const QRectF area = textsArea(g);
    const QPointF origin(std::floor(area.left()), std::floor(area.top()));
    const double ratio = paintScale(painter).value_or(1.0);
    painter->drawImage(origin, textsPicture(look, option.rect, area.translated(-origin), ratio));
    painter->restore();
    if (table) table->drawContextMenuHighlightForRow(*painter, index.row(), option.rect);
}

QRectF FileCellView::textsArea(const FileCellGeometry& g) {
    return {g.name.left(), g.name.top(), g.name.width(), 2 * kLine};
}

QImage FileCellView::textsPicture(const FileCellLook& look, const QRectF& cell, const QRectF& area, double ratio) const {
    // Everything the texts' pixels depend on; colours as the current appearance resolves them.
    const QChar separator(0);
    QString key = look.name + separator + look.size + separator +
                  (look.folderPath ? QString::fromStdString(*look.folderPath) : QString()) + separator;
    for (const double number : {area.x(), area.y(), area.width(), area.height(), ratio})
        key += QString::number(number) + separator;
    for (const FigmaColor color : {look.nameColor, look.sizeColor, FileCellLook::pathColor()})
        key += QString::number(color.color().qColor().rgba(), 16) + separator;
    auto* self = const_cast<FileCellView*>(this);
    if (const auto found = self->texts_.find(key); found != self->texts_.end()) return found->second;

    QImage picture((QSizeF(std::ceil(area.right()), std::ceil(area.bottom())) * ratio).toSize(),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const FileCellGeometry g = fileCellGeometry(look, cell);
    // The geometry in the picture's coordinates.
    const QPointF shift = area.topLeft() - textsArea(g).topLeft();
    drawText(painter, styled(look.name, look.nameColor, LineBreak::byTruncatingMiddle), g.name.translated(shift));
    drawText(painter, styled(look.size, look.sizeColor, LineBreak::byTruncatingTail), g.size.translated(shift));
    if (look.folderPath && g.path.width() > 0) {
        if (!self->pathStamp_) {
            self->pathStamp_ = std::make_unique<PathWithoutIconsAndNotClickableView>();
            // Shown off screen, so a resize lays its cells out at once.
            self->pathStamp_->setAttribute(Qt::WA_DontShowOnScreen);
            self->pathStamp_->show();
            self->pathStamp_->setHandlesClicks(false);
            self->pathStamp_->setFont(FileCellLook::pathStyle().textStyleData().font().qFont());
            self->pathStamp_->setTitleColor(FileCellLook::pathColor().color());
        }
        pathStamp_->updateWithUrl(*look.folderPath);
        pathStamp_->resize(g.path.size().toSize());
        // Rendered into a picture of its own, never into the table's painter: a render into that
        // while the table is itself drawn through a redirection (a window's grab, a list not at
        // its window's left edge) lands shifted and clipped by the table's offset in its window.
        pathStamp_->render(&painter, (g.path.topLeft() + shift).toPoint(), QRegion(), QWidget::DrawChildren);
    }
    painter.end();
    // Rows repaint far more often than they change; dropping all at the limit bounds the memory.
    if (self->texts_.size() >= kTextsPictures) self->texts_.clear();
    self->texts_.emplace(std::move(key), picture);
    return picture;
}

QSize FileCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

bool FileCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    const auto listener = listener_.lock();
    if (!listener) return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        const ItemRef<FileSystemItem> item = FilesListModel::itemAt(index);
        if (!item) return false;
        const std::string path = item->getFullPath();
        if (!path.empty()) listener->fileCellViewOnGoToFolder(index.row(), path);
        return false;  // the table still selects
    }
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const FileCellLook look = lookAt(index, isSelected(option));
    const FileCellGeometry g = fileCellGeometry(look, option.rect);
    if (!g.checkbox.contains(mouse->position())) return false;
    if (look.accessory == OutlineCellAccessory::checkbox && look.checkboxEnabled) {
        listener->fileCellViewDidChangeSelection(index.row(), !look.checked);
        return true;
    }
    if (look.accessory == OutlineCellAccessory::infoButton) {
        listener->fileCellViewDidPressInfo(index.row(), g.checkbox);
        return true;
    }
    return false;
}

bool FileCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const FileCellLook look = lookAt(index, false);
    const FileCellGeometry g = fileCellGeometry(look, option.rect);
    QString tip;
    if (g.name.contains(event->pos())) tip = look.name;
    if (look.folderPath && g.path.contains(event->pos())) tip = look.pathToolTip;
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPos(), QStringLiteral("<qt>") + tip.toHtmlEscaped() + QStringLiteral("</qt>"), view);
    }
    return true;
}
