/*
 * Turns a file item into a description of its cell, derives the rectangles of the parts from that,
 * and paints the result. Painting, clicks, tooltips and accessibility all go through fileCellLook
 * and fileCellGeometry, so a change of layout there moves the drawn parts and their hit areas
 * together. Look and geometry are computed anew on each call, while the widget that draws folder
 * paths is kept and reused. Clicks change nothing here: they are reported to a weakly held
 * listener.
 */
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

#include "VXCocoaPackage/buttons/check_boxes.h"
#include "VXCocoaPackage/painted/paint_scale.h"
#include "collection/selection_lock_reason.h"
#include "foundation/image.h"
#include "foundation/size_texts.h"
#include "foundation/string_helpers.h"
#include "foundation/text/attributed_text_layout.h"
#include "localization/ui_accessibility_id.h"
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

// Horizontal distances count from the cell's left edge: the checkbox spans 14 to 28, the icon 38
// to 62, and the text starts at 70. Two lines of 18 meet at the cell's middle, leaving 4 above and
// below in a 44-point row.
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
    // Escaped first, so that characters of a file name which the bridge would read as markup stay
    // plain text.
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
    // An index without an item still gets a look, with the default values and the selection's name
    // colour.
    if (!item) return look;
    look.contentAlpha = item->isTopHiddenFlag() ? FileCellLook::kHiddenAlpha : 1.0;
    look.name = displayedName(displayNameAccordingToStorageType(*item));
    const std::int64_t total = item->gettotalsize();
    // A negative total is shown as zero, while the colour below is chosen from the unclamped
    // value.
    look.size = QString::fromStdString(FileSize::itemSizeText(std::max<std::int64_t>(0, total)));
    look.sizeColor = *FigmaColor::fromRaw(sizeColor(total));
    const std::string path = item->getFullPath();
    if (!path.empty()) {
        // For /a/b.txt the cell shows the folder /a and the tooltip the whole path. If no folder
        // remains, folderPath stays unset and the path is neither painted nor published.
        if (std::string folder = StringExtension::deletingLastPathComponent(path); !folder.empty()) {
            look.folderPath = std::move(folder);
        }
        look.pathToolTip = displayedName(path);
    }
    // A locked item gets an info button in the checkbox's place, so it cannot be ticked from this
    // cell. The checked and enabled values below are still filled in, but are read only for a
    // checkbox.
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

// For a cell 400 wide and 44 high at the origin, the middle is 22 and the text has 400 - 12 - 70 =
// 318 points. The name takes y 4 to 22. A size text 50 wide takes x 70 to 120 on the line below,
// and the path gets the rest, x 128 to 388.
FileCellGeometry fileCellGeometry(const FileCellLook& look, const QRectF& cell) {
    FileCellGeometry g;
    const double middle = cell.center().y();
    g.checkbox = QRectF(cell.left() + kCheckboxCentre - kCheckbox / 2, middle - kCheckbox / 2, kCheckbox, kCheckbox);
    g.icon = QRectF(cell.left() + kIconLeading, middle - kIcon / 2, kIcon, kIcon);
    const double left = g.icon.right() + kGap;
    const double width = std::max(0.0, cell.right() - kTrailing - left);
    g.name = QRectF(left, middle - kLine, width, kLine);
    // Rounded up so that a fraction of a point does not truncate the size. In a narrow cell the
    // size takes all the width and the path is left with none.
    const double sizeWidth =
        std::min(std::ceil(attributedTextWidth(styled(look.size, look.sizeColor, LineBreak::byTruncatingTail))), width);
    g.size = QRectF(left, middle, sizeWidth, kLine);
    const double pathLeft = g.size.right() + kGap;
    g.path = QRectF(pathLeft, middle, std::max(0.0, cell.right() - kTrailing - pathLeft), kLine);
    return g;
}

std::vector<OutlineCellAccessibilityPart> accessibilityParts(const FileCellLook& look, const FileCellGeometry& g) {
    std::vector<OutlineCellAccessibilityPart> parts;
    if (look.accessory == OutlineCellAccessory::checkbox) {
        parts.push_back({UIAccessibilityID::fileCellCheckboxButton, QAccessible::CheckBox, look.name, g.checkbox,
                         look.checkboxEnabled, look.checked});
    } else if (look.accessory == OutlineCellAccessory::infoButton) {
        parts.push_back({UIAccessibilityID::fileCellInfoButton, QAccessible::Button, look.name, g.checkbox});
    }
    parts.push_back({UIAccessibilityID::fileCellIconImage, QAccessible::Graphic, {}, g.icon});
    parts.push_back({UIAccessibilityID::fileCellNameLabel, QAccessible::StaticText, look.name, g.name});
    parts.push_back({UIAccessibilityID::fileCellSizeLabel, QAccessible::StaticText, look.size, g.size});
    if (look.folderPath)
        parts.push_back({UIAccessibilityID::fileCellPathLabel, QAccessible::StaticText, QString::fromUtf8(look.folderPath->data(), static_cast<qsizetype>(look.folderPath->size())), g.path});
    return parts;
}

FileCellView::FileCellView(QObject* parent) : QStyledItemDelegate(parent) {
    setObjectName(QStringLiteral("FileCellView"));
}

// Defined here, where the type that pathStamp_ owns is complete, as deleting it requires.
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
    const FileCellGeometry g = fileCellGeometry(look, option.rect);
    // Keeps the opacity changes below away from the context menu outline, which is drawn after the
    // restore.
    painter->save();
    if (look.accessory == OutlineCellAccessory::checkbox) {
        painter->setOpacity(look.checkboxEnabled ? 1.0 : 0.5);
        (look.checked ? namedImage("check") : uncheckedBoxImage()).draw(*painter, g.checkbox);
    } else if (look.accessory == OutlineCellAccessory::infoButton) {
        // The info image is drawn at 16 points, one more on each side, but clicks still count only
        // within the 14-point rectangle.
        namedImage(look.infoImage).draw(*painter, g.checkbox.adjusted(-1, -1, 1, 1));
    }
    painter->setOpacity(look.contentAlpha);
    if (item) {
        const QIcon icon = ReusableIconsStorage::shared().iconForItem(item.get()).icon;
        if (!icon.isNull()) icon.paint(painter, g.icon.toAlignedRect());
    }
    // Cutting in the middle keeps the end of a long name visible, and with it the extension.
    drawText(*painter, styled(look.name, look.nameColor, LineBreak::byTruncatingMiddle), g.name);
    drawText(*painter, styled(look.size, look.sizeColor, LineBreak::byTruncatingTail), g.size);
    if (look.folderPath && g.path.width() > 0) {
        // The widget is made on the first path painted, hence the const_cast in a const method. It
        // serves all rows, so path and size must be set again before each render.
        auto* self = const_cast<FileCellView*>(this);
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
        // Rendered into an image of its own: a render into the table's painter while the table
        // is itself drawn through a redirection (a window's grab, a list not at its window's
        // left edge) lands shifted and clipped by the table's offset in its window.
        const double ratio = paintScale(painter).value_or(1.0);
        // The image is sized in device pixels: at ratio 2, a path area of 260 by 18 needs 520 by
        // 36 pixels to stay sharp.
        QImage stamp(pathStamp_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        stamp.setDevicePixelRatio(ratio);
        stamp.fill(Qt::transparent);
        // Without the widget's own background the image stays transparent around the text, and the
        // row's selection or hover fill shows through.
        pathStamp_->render(&stamp, QPoint(), QRegion(), QWidget::DrawChildren);
        painter->drawImage(g.path.topLeft().toPoint(), stamp);
    }
    painter->restore();
    if (table) table->drawContextMenuHighlightForRow(*painter, index.row(), option.rect);
}

QSize FileCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), kRowHeight};
}

bool FileCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    // The lock keeps the listener alive until its callback has returned; with no listener the cell
    // handles no clicks.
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
    // The state is read from the item at the moment of the click, so the listener receives the
    // opposite of the current value: a checked item reports false.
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
    // Reached by a click on a checkbox disabled during a scan.
    return false;
}

bool FileCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const FileCellLook look = lookAt(index, false);
    const FileCellGeometry g = fileCellGeometry(look, option.rect);
    QString tip;
    if (g.name.contains(event->pos())) tip = look.name;
    // The name and path rectangles share the cell's middle line, and contains counts edges as
    // inside, so a point there can match both; the path, tested last, wins.
    if (look.folderPath && g.path.contains(event->pos())) tip = look.pathToolTip;
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        // The qt tag makes the tooltip rich text, which lets Qt wrap a long path. The text must
        // therefore be escaped, or a name could be read as markup.
        QToolTip::showText(event->globalPos(), QStringLiteral("<qt>") + tip.toHtmlEscaped() + QStringLiteral("</qt>"), view);
    }
    return true;
}
