/*
 * Paints the rows of the operations list and turns mouse releases on them into calls to a
 * listener. A combined delegate picks the item or the group cell for each row, and the cell
 * fetches the row's object from the model. Painting and hit testing use the same geometry
 * functions and, for items, the same computed controls, so a click lands on what was drawn. The
 * cells don't change the items or groups themselves: the listener, held weakly, is told what was
 * asked for, and without one clicks are left unhandled.
 */
#include "collection/remove_list/cells/operation_cells.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "VXCocoaPackage/buttons/check_boxes.h"
#include "VXCocoaPackage/drawing/orx_drawer.h"
#include "collection/remove_list/operations_outline_model.h"
#include "design_tokens/figma_color.h"
#include "foundation/image.h"
#include "foundation/observable_boolean.h"
#include "foundation/size_texts.h"
#include "foundation/text/attributed_text_layout.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

// The gap between a row's rectangle and its visible background; the geometry functions and the
// drawing both use it and must agree.
constexpr double kRowInsetX = 24;
constexpr double kRowInsetY = 2;
constexpr double kGroupCornerRadius = 8;
constexpr double kCheckbox = 16;
constexpr double kIcon = 32;
constexpr double kStatus = 20;
constexpr double kSizeWidth = 90;

// The raw values here must each name an existing style, since the results are dereferenced
// straight away when the constants are initialised.
const FigmaTextStyle kNameStyle = *FigmaTextStyle::fromRaw(28);
const FigmaTextStyle kPathStyle = *FigmaTextStyle::fromRaw(30);
const FigmaTextStyle kGroupStyle = *FigmaTextStyle::fromRaw(37);

AttributedString styled(const std::string& text, FigmaTextStyle style, FigmaColor color, Alignment alignment) {
    // Text that doesn't fit its rectangle ends in an ellipsis instead of running into the next
    // column.
    auto bridge = TextStyleApplierGenerator::makeStyledTextBridge(style, color, alignment, LineBreak::byTruncatingTail);
    // Escaped because the bridge reads tags: a file called "<b>x" is then shown as written and not
    // taken for markup.
    return bridge->attributedString(bridge->escapedText(text));
}

void drawText(QPainter& painter, const AttributedString& text, const QRectF& rect) {
    // The geometry gives a width of zero in narrow rows; nothing is laid out then.
    if (rect.width() <= 0) return;
    const AttributedTextLayout layout(text, rect.width());
    // Centred vertically on the rectangle: a text 14 high in a rectangle from 100 to 118 starts at
    // 102.
    layout.draw(painter, {rect.left(), rect.center().y() - layout.size().height() / 2});
}

// Takes the left edge but the vertical centre: a side of 16 at centre 30 spans 22 to 38.
QRectF centredSquare(double x, double side, double centreY) { return {x, centreY - side / 2, side, side}; }

std::optional<QPointF> releasedAt(const QEvent* event) {
    // The cells act on the release of the left button; presses, moves, keys and other buttons give
    // no position. The type is checked before the cast, which is valid for mouse events only.
    if (event->type() != QEvent::MouseButtonRelease) return std::nullopt;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return std::nullopt;
    return mouse->position();
}

std::shared_ptr<OperationsListItem> rowAt(const QModelIndex& index) {
    // Null for an invalid index or an index of another kind of model. The result shares ownership,
    // so callers keep it in a local for as long as they use the plain pointer cast from it.
    const auto* model = qobject_cast<const OperationsOutlineModel*>(index.model());
    return model ? model->itemAt(index) : nullptr;
}

// Bytes that aren't valid UTF-8 become replacement characters, so such a file name can still be
// drawn.
QString decoded(const std::string& bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

}  // namespace

OperationItemCellGeometry operationItemCellGeometry(const QRectF& row) {
    // The checkbox and icon are placed from the left and the status and size from the right; the
    // text gets what remains. In a row 600 wide the background spans 24 to 576, the checkbox 40 to
    // 56, the icon 68 to 100, the status 540 to 560, the size 438 to 528 and the text 110 to 426.
    OperationItemCellGeometry g;
    g.background = row.adjusted(kRowInsetX, kRowInsetY, -kRowInsetX, -kRowInsetY);
    const double y = row.center().y();
    const QRectF& b = g.background;
    g.checkbox = centredSquare(b.left() + 16, kCheckbox, y);
    g.icon = centredSquare(g.checkbox.right() + 12, kIcon, y);
    g.status = centredSquare(b.right() - 16 - kStatus, kStatus, y);
    g.size = QRectF(g.status.left() - 12 - kSizeWidth, b.top(), kSizeWidth, b.height());
    const double textLeft = g.icon.right() + 10;
    // Rows 284 wide or less leave no room between the icon and the size; the width stops at zero
    // instead of going negative.
    const double textWidth = std::max(0.0, g.size.left() - 12 - textLeft);
    // The name ends at the row's middle line and the path starts one point below it, so the pair
    // stays centred at whatever height the row has.
    g.name = QRectF(textLeft, y - 18, textWidth, 18);
    g.path = QRectF(textLeft, y + 1, textWidth, 16);
    return g;
}

OperationsGroupCellGeometry operationsGroupCellGeometry(const QRectF& row) {
    OperationsGroupCellGeometry g;
    g.background = row.adjusted(kRowInsetX, kRowInsetY, -kRowInsetX, -kRowInsetY);
    g.expandButton = centredSquare(g.background.left() + 12, 16, row.center().y());
    // The title ends 16 before the background's right edge. In a row 600 wide the button spans 36
    // to 52 and the title 60 to 560.
    g.title = QRectF(g.expandButton.right() + 8, g.background.top(),
                     std::max(0.0, g.background.right() - 16 - g.expandButton.right() - 8), g.background.height());
    return g;
}

void drawOperationItemRowBackground(QPainter& painter, const QRectF& bounds, bool selected) {
    // The second inset is half the pen's width of 0.5, so the outline's outer edge falls exactly
    // on the background's edge and isn't drawn beyond it.
    const QRectF rect = bounds.adjusted(kRowInsetX, kRowInsetY, -kRowInsetX, -kRowInsetY).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath path;
    path.addRoundedRect(rect, 12, 12);
    const FigmaColor fill = selected ? FigmaColor::varReviewAndRemoveRowBgClick : FigmaColor::varReviewAndRemoveRowBgDefault;
    const FigmaColor stroke =
        selected ? FigmaColor::varReviewAndRemoveRowStrokeClick : FigmaColor::varReviewAndRemoveRowStrokeDefault;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, fill.color().qColor());
    painter.strokePath(path, QPen(stroke.color().qColor(), 0.5));
    // The unselected outline is stroked twice: it reads as one slightly firmer line.
    if (!selected) painter.strokePath(path, QPen(stroke.color().qColor(), 0.5));
    painter.restore();
}

void drawOperationsGroupRowBackground(QPainter& painter, const QRectF& bounds, bool selected) {
    const FigmaColor fill = selected ? FigmaColor::varReviewAndRemoveGroupingBgSelect : FigmaColor::varReviewAndRemoveGroupingBg;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The kit's tab shape runs from the row's own corner; in the list's downward y its rounded
    // edge is the top, where the group's items follow below.
    painter.translate(bounds.topLeft());
    // The painter was moved to the row's corner, so the shape gets a rectangle that starts at the
    // origin and only carries the row's size.
    ORXDrawer::drawRoundedBottomShape(painter, fill.color(), QRectF(QPointF(), bounds.size()),
                                      {kRowInsetY, kRowInsetX, kRowInsetY, kRowInsetX}, kGroupCornerRadius);
    painter.restore();
}

// ---- item cell ----

OperationItemCellView::OperationItemCellView(QObject* parent) : QStyledItemDelegate(parent) {
    setObjectName(QStringLiteral("OperationItemCellView"));
}

// Without an observable set, the list counts as not processing.
bool OperationItemCellView::processing() const { return isProcessing_ && isProcessing_->value(); }

void OperationItemCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto row = rowAt(index);
    const auto* item = dynamic_cast<const OperationDisplayItem*>(row.get());
    // A group or a missing row draws nothing here, not even a background.
    if (!item) return;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    drawOperationItemRowBackground(*painter, option.rect, selected);
    const OperationItemCellGeometry g = operationItemCellGeometry(option.rect);
    const OperationResult state = item->state();
    // Works out which controls to show from the item's state, its availability and whether the
    // list is processing. `editorEvent` and `toggleCheck` do the same, so a change to these inputs
    // has to be made in all three.
    const OperationCellControls controls = operationCellControls(state, item->availability(), processing());
    painter->save();
    if (controls.checkboxShown) {
        // A disabled checkbox is drawn at half opacity, which is put back afterwards so the icon
        // and texts aren't dimmed too.
        painter->setOpacity(controls.checkboxEnabled ? 1.0 : 0.5);
        (item->isSelected() ? namedImage("check") : uncheckedBoxImage()).draw(*painter, g.checkbox);
        painter->setOpacity(1.0);
    }
    // The info button takes the checkbox's place, which is why a click there has to ask the
    // controls which of the two is meant.
    if (controls.infoButtonShown) namedImage("box_disabled").draw(*painter, g.checkbox);
    const QIcon icon = item->icon();
    if (!icon.isNull()) icon.paint(painter, g.icon.toAlignedRect());
    const std::string name = decoded(item->name()).toStdString();
    // The second line shows the folder part and not the whole path, as the name already stands
    // above it.
    const std::string folder = decoded(operationFolderOfPath(item->path())).toStdString();
    drawText(*painter, styled(name, kNameStyle, FigmaColor::varReviewAndRemoveTextTitle, Alignment::left), g.name);
    drawText(*painter, styled(folder, kPathStyle, FigmaColor::varReviewAndRemoveTextSubtitle, Alignment::left), g.path);
    drawText(*painter,
             styled(FileSize::itemSizeText(static_cast<std::int64_t>(item->size())), kNameStyle,
                    FigmaColor::varReviewAndRemoveTextTitle, Alignment::right),
             g.size);
    const std::string status = operationStatusImageName(controls.statusImage);
    // A state without a status image gives an empty name and leaves its area blank.
    if (!status.empty()) namedImage(status).draw(*painter, g.status);
    painter->restore();
}

QSize OperationItemCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The width is passed through and the height is the model's constant, so a row's height
    // doesn't depend on its text.
    return {option.rect.width(), OperationsOutlineModel::itemRowHeight};
}

bool OperationItemCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    const auto at = releasedAt(event);
    const auto listener = listener_.lock();
    // Returning false tells the view that the event was not consumed here.
    if (!at || !listener) return false;
    const auto row = rowAt(index);
    const auto* item = dynamic_cast<const OperationDisplayItem*>(row.get());
    if (!item) return false;
    const OperationItemCellGeometry g = operationItemCellGeometry(option.rect);
    const OperationResult state = item->state();
    const OperationCellControls controls = operationCellControls(state, item->availability(), processing());
    if (g.checkbox.contains(*at)) {
        // A checkbox that is shown but disabled takes no click; control falls through and the
        // event stays unhandled.
        if (controls.checkboxShown && controls.checkboxEnabled) {
            // Passes the wanted state, the opposite of the current one. The item isn't changed
            // here; that is up to the listener.
            listener->operationCellDidChangeCheck(index, !item->isSelected());
            return true;
        }
        if (controls.infoButtonShown) {
            // The area goes along in the coordinates of the row's rectangle, so the listener knows
            // where the pressed control stands.
            listener->operationCellDidPressInfo(index, g.checkbox);
            return true;
        }
    }
    // The status area reacts only while it has an image, so a click on the blank space is not
    // consumed.
    if (g.status.contains(*at) && controls.statusImage != OperationStatusImage::none) {
        listener->operationCellDidPressStatus(index, g.status);
        return true;
    }
    return false;
}

// Does what a click on the checkbox does, without a mouse position and under the same conditions.
// The result tells whether the listener was asked.
bool OperationItemCellView::toggleCheck(const QModelIndex& index) {
    const auto listener = listener_.lock();
    const auto row = rowAt(index);
    const auto* item = dynamic_cast<const OperationDisplayItem*>(row.get());
    if (!listener || !item) return false;
    const OperationCellControls controls = operationCellControls(item->state(), item->availability(), processing());
    if (!controls.checkboxShown || !controls.checkboxEnabled) return false;
    listener->operationCellDidChangeCheck(index, !item->isSelected());
    return true;
}

// ---- group cell ----

OperationsGroupCellView::OperationsGroupCellView(QObject* parent) : QStyledItemDelegate(parent) {
    setObjectName(QStringLiteral("OperationsGroupCellView"));
}

void OperationsGroupCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto row = rowAt(index);
    const auto* group = dynamic_cast<const OperationsGroup*>(row.get());
    if (!group) return;
    drawOperationsGroupRowBackground(*painter, option.rect, option.state.testFlag(QStyle::State_Selected));
    const OperationsGroupCellGeometry g = operationsGroupCellGeometry(option.rect);
    painter->save();
    // The arrow follows the group's own expanded flag, read at each paint, so a toggled row needs
    // a repaint to show its new direction.
    namedImage(group->isExpanded() ? "arrowDown" : "arrowRight").draw(*painter, g.expandButton);
    drawText(*painter, styled(group->name(), kGroupStyle, FigmaColor::varReviewAndRemoveTextTitle, Alignment::left),
             g.title);
    painter->restore();
}

QSize OperationsGroupCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return {option.rect.width(), OperationsOutlineModel::groupRowHeight};
}

bool OperationsGroupCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) {
    const auto at = releasedAt(event);
    const auto listener = listener_.lock();
    // The cast looks at a temporary pointer, which is enough to test the row's kind; the listener
    // is given the index and not the group.
    if (!at || !listener || !dynamic_cast<const OperationsGroup*>(rowAt(index).get())) return false;
    // Only the 16 by 16 arrow toggles the group; a click on the title returns false.
    if (!operationsGroupCellGeometry(option.rect).expandButton.contains(*at)) return false;
    listener->toggleGroup(index);
    return true;
}

// ---- both ----

OperationRowsDelegate::OperationRowsDelegate(QObject* parent)
    : QStyledItemDelegate(parent), itemCell_(new OperationItemCellView(this)), groupCell_(new OperationsGroupCellView(this)) {}

QStyledItemDelegate* OperationRowsDelegate::cellFor(const QModelIndex& index) const {
    if (dynamic_cast<const OperationsGroup*>(rowAt(index).get())) return groupCell_;
    // Whatever isn't a group goes to the item cell, including an index without a row, for which
    // that cell paints nothing.
    return itemCell_;
}

void OperationRowsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    cellFor(index)->paint(painter, option, index);
}

QSize OperationRowsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return cellFor(index)->sizeHint(option, index);
}

bool OperationRowsDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    // Repeats the choice of `cellFor` instead of calling it, because `editorEvent` is protected in
    // QStyledItemDelegate and can't be reached through the base pointer it returns.
    if (dynamic_cast<const OperationsGroup*>(rowAt(index).get()))
        return groupCell_->editorEvent(event, model, option, index);
    return itemCell_->editorEvent(event, model, option, index);
}
