/*
 * Paints the cells and row backgrounds of an outline list and turns clicks into calls on a
 * listener. A model index is resolved to its row, the row to a look, and the look with the cell's
 * rectangle to a geometry; painting, clicks and tool tips each go through this same chain, so a
 * button is hit where it is drawn. The file cell adds its stored scanning state to the look.
 * Listeners are held weakly and locked for each event. The row view keeps what configure last gave
 * it, so it must be configured before it draws a row.
 */
#include "lists/outline/outline_cells.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "VXCocoaPackage/buttons/check_boxes.h"
#include "foundation/image.h"
#include "foundation/text/attributed_text_layout.h"
#include "lists/rows/outline_list_model.h"
#include "widgets/text_style_applier_generator.h"
#include "widgets/views/table_view_with_highlight.h"

namespace {

using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

constexpr double kTrailing = 12;
// Used once between icon and name, and twice between name and size.
constexpr double kGap = 6;
constexpr double kCheckbox = 14;
constexpr double kButton = 16;

// One bridge per style, colour, alignment and truncation; colours resolve when drawn.
const StyledTextBridge& bridgeFor(FigmaTextStyle style, FigmaColor color, Alignment alignment, LineBreak lineBreak) {
    // Entries are never removed, so the references handed out stay valid while the map grows.
    // There is no lock: this relies on the main thread.
    static std::unordered_map<std::int64_t, std::shared_ptr<StyledTextBridge>> bridges;
    // Packs the four values like digits of one number. It is unique only while colour values stay
    // below kCount and both enums below 8; alignment 1 with line break 4, for example, gives 1 * 8
    // + 4 = 12 in the lowest places. A larger enum value would make two styles share a bridge.
    const std::int64_t key = ((style.rawValue() * FigmaColor::kCount + color.rawValue()) * 8 + int(alignment)) * 8 +
                             int(lineBreak);
    auto& bridge = bridges[key];
    if (!bridge) bridge = TextStyleApplierGenerator::makeStyledTextBridge(style, color, alignment, lineBreak);
    return *bridge;
}

// The text is escaped before the bridge parses it, so a name such as "<b>" is drawn literally
// instead of being taken as markup.
AttributedString styled(const QString& text, FigmaTextStyle style, FigmaColor color, Alignment alignment,
                        LineBreak lineBreak) {
    const StyledTextBridge& bridge = bridgeFor(style, color, alignment, lineBreak);
    return bridge.attributedString(bridge.escapedText(text.toStdString()));
}

// Rounded up so a slot of exactly this width does not truncate its own text: 41.2 becomes 42. The
// colour has no influence on the width; one fixed colour avoids a bridge per colour just for
// measuring.
double textWidth(const QString& text, FigmaTextStyle style) {
    return std::ceil(attributedTextWidth(styled(text, style, FigmaColor::varCentalsidebarTitle, Alignment::right,
                                                LineBreak::byTruncatingTail)));
}

void drawText(QPainter& painter, const AttributedString& text, const QRectF& rect) {
    // The geometry gives a name slot of width zero in a very narrow cell; nothing is laid out
    // then.
    if (rect.width() <= 0) return;
    const AttributedTextLayout layout(text, rect.width());
    // Centres the text by its real height: a layout 16 high in a row from 0 to 32 starts at 8.
    layout.draw(painter, {rect.left(), rect.center().y() - layout.size().height() / 2});
}

// `x` is a position in the view, not in the cell, so callers add the cell's left edge. A side of
// 14 in a row from 0 to 32 gives a top of 9.
QRectF centredSquare(double x, double side, const QRectF& cell) {
    return {x, cell.center().y() - side / 2, side, side};
}

bool isDoubleClick(const QEvent* event) { return event->type() == QEvent::MouseButtonDblClick; }

// Buttons act on the release of the left button; any other event or button gives nothing. The
// point is in the same coordinates as the cell's rectangle.
std::optional<QPointF> releasedAt(const QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return std::nullopt;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return std::nullopt;
    return mouse->position();
}

bool isSelected(const QStyleOptionViewItem& option) { return option.state.testFlag(QStyle::State_Selected); }

}  // namespace

// An invalid index has no model, and an index of another model, such as a proxy, fails the cast;
// both give null, which callers must check.
OutlineListItemPtr outlineRowAt(const QModelIndex& index) {
    const auto* model = qobject_cast<const OutlineListModel*>(index.model());
    return model ? model->itemAt(index) : nullptr;
}

// Left to right the positions are fixed, and the size is set from the right; the name gets what is
// left. In a cell 400 wide with an ordinary icon and a size text 50 wide, the name runs from 63 to
// 326 and the size from 338 to 388.
OutlineFileCellGeometry fileCellGeometry(const OutlineFileCellLook& look, const QRectF& cell) {
    OutlineFileCellGeometry g;
    g.checkbox = centredSquare(cell.left() + look.checkboxLeading, kCheckbox, cell);
    g.icon = centredSquare(cell.left() + look.iconLeading, look.iconSize, cell);
    const double nameLeft = g.icon.right() + kGap;
    double sizeLimit = cell.width() / 2;
    if (look.nameFirst) {
        // What the mark may take once the name has its full width. In a cell 255 wide with a name
        // of 100 that is 255 - 12 - 12 - 63 - 100 = 68, just above the quarter of 63.75, which is
        // the least it is limited to.
        const double afterName = cell.right() - kTrailing - 2 * kGap - nameLeft - textWidth(look.name, look.textStyle);
        sizeLimit = std::max(afterName, cell.width() / 4);
    }
    // The limit is only an upper bound: a short text takes its own width and leaves the rest to
    // the name.
    const double sizeWidth = std::min(textWidth(look.size, look.textStyle), sizeLimit);
    g.size = QRectF(cell.right() - kTrailing - sizeWidth, cell.top(), sizeWidth, cell.height());
    // Clamped because the slots can cross: in a cell 80 wide the size starts at 68 or earlier,
    // less than the name's left edge of 63 plus the gap of 12.
    g.name = QRectF(nameLeft, cell.top(), std::max(0.0, g.size.left() - 2 * kGap - nameLeft), cell.height());
    return g;
}

// The same scheme with fixed places: button 14 to 30, bullet 42 to 58, name from 64. The size is
// held to half the cell and there is no name-first rule.
OutlineGroupCellGeometry groupCellGeometry(const OutlineGroupCellLook& look, const QRectF& cell) {
    OutlineGroupCellGeometry g;
    g.expandButton = centredSquare(cell.left() + 14, kButton, cell);
    g.bullet = centredSquare(cell.left() + 42, kButton, cell);
    const double sizeWidth = std::min(textWidth(look.size, look.textStyle), cell.width() / 2);
    g.size = QRectF(cell.right() - kTrailing - sizeWidth, cell.top(), sizeWidth, cell.height());
    const double nameLeft = g.bullet.right() + kGap;
    g.name = QRectF(nameLeft, cell.top(), std::max(0.0, g.size.left() - 2 * kGap - nameLeft), cell.height());
    return g;
}

// ---- file cell ----

OutlineFileCellView::OutlineFileCellView(QObject* parent) : QStyledItemDelegate(parent) {
    setObjectName(QStringLiteral("OutlineFileCellView"));
}

// A group row fails the cast and gives none. `emphasized` is false because it changes only the
// selection's colours, which the row view draws. The scanning state is read at each call, and its
// setter merely stores it, so a change shows at the next paint.
std::optional<OutlineFileCellLook> OutlineFileCellView::lookAt(const QModelIndex& index, bool selected) const {
    const auto row = std::dynamic_pointer_cast<OutlineListFileItem>(outlineRowAt(index));
    if (!row) return std::nullopt;
    return cellLook(*row, selected, false, scanningState_);
}

void OutlineFileCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto found = lookAt(index, isSelected(option));
    if (!found) return;
    const OutlineFileCellLook& look = *found;
    const OutlineFileCellGeometry g = fileCellGeometry(look, option.rect);
    painter->save();
    if (look.accessory == OutlineCellAccessory::checkbox) {
        painter->setOpacity(look.checkboxEnabled ? 1.0 : 0.5);
        (look.checked ? namedImage("check") : uncheckedBoxImage()).draw(*painter, g.checkbox);
        // Opacity goes back to full after each dimmed part, so that a disabled box or a faint icon
        // does not fade the texts drawn later.
        painter->setOpacity(1.0);
    } else if (look.accessory == OutlineCellAccessory::infoButton) {
        // The image is drawn one unit larger on each side, 16 instead of 14, while clicks are
        // tested against the 14 square.
        namedImage(look.infoImage).draw(*painter, g.checkbox.adjusted(-1, -1, 1, 1));
    }
    // The row is not null here, since a look was found for the same index. The icon comes from the
    // row because the look holds only its size and opacity.
    const QIcon icon = outlineRowAt(index)->icon();
    if (!icon.isNull()) {
        painter->setOpacity(look.iconAlpha);
        icon.paint(painter, g.icon.toAlignedRect());
        painter->setOpacity(1.0);
    }
    // Cutting in the middle keeps the end of a long name, and with it the file extension, in view.
    drawText(*painter, styled(look.name, look.textStyle, look.nameColor, Alignment::left, LineBreak::byTruncatingMiddle),
             g.name);
    drawText(*painter, styled(look.size, look.textStyle, look.sizeColor, Alignment::right, LineBreak::byTruncatingTail),
             g.size);
    painter->restore();
}

QSize OutlineFileCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const OutlineListItemPtr row = outlineRowAt(index);
    // Heights differ by row, so a view that assumes uniform heights would misplace them; 32 stands
    // in when there is no row.
    return {option.rect.width(), row ? outlineRowHeight(*row) : 32};
}

// Returns true only when a button took the click. Everything else returns false and leaves the
// event to the view.
bool OutlineFileCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    const auto listener = listener_.lock();
    if (!listener) return false;
    if (isDoubleClick(event)) {
        listener->outlineCellDidDoubleClick(index);
        return false;  // the view still selects
    }
    const auto at = releasedAt(event);
    if (!at) return false;
    // Built anew at the click, so the new check state is the opposite of what the row holds now,
    // not of what was last painted.
    const auto look = lookAt(index, isSelected(option));
    if (!look) return false;
    const OutlineFileCellGeometry g = fileCellGeometry(*look, option.rect);
    if (!g.checkbox.contains(*at)) return false;
    // A disabled box fails this test and the next, so the click falls through as unhandled.
    if (look->accessory == OutlineCellAccessory::checkbox && look->checkboxEnabled) {
        listener->outlineCellDidChangeCheck(index, !look->checked);
        return true;
    }
    if (look->accessory == OutlineCellAccessory::infoButton) {
        // Passes the button's rectangle along so that the list can attach something to it, such as
        // the info popover.
        listener->outlineCellDidPressInfo(index, g.checkbox);
        return true;
    }
    return false;
}

bool OutlineFileCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const OutlineListItemPtr row = outlineRowAt(index);
    const auto look = lookAt(index, false);
    // Group rows and other kinds of help keep the standard behaviour.
    if (!row || !look || event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (fileCellGeometry(*look, option.rect).name.contains(event->pos())) {
        // Takes the row's raw name, not the look's: nameToolTip does the escaping itself.
        QToolTip::showText(event->globalPos(), nameToolTip(row->name()), view);
    } else {
        // Off the name, an earlier tip is taken down, and the true below keeps the standard tip
        // from appearing.
        QToolTip::hideText();
    }
    return true;
}

// ---- group cell ----

OutlineListGroupCellView::OutlineListGroupCellView(QObject* parent) : QStyledItemDelegate(parent) {
    setObjectName(QStringLiteral("OutlineListGroupCellView"));
}

std::optional<OutlineGroupCellLook> OutlineListGroupCellView::lookAt(const QModelIndex& index, bool selected) const {
    const auto row = std::dynamic_pointer_cast<OutlineListGroupItem>(outlineRowAt(index));
    if (!row) return std::nullopt;
    return cellLook(*row, selected);
}

void OutlineListGroupCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const auto look = lookAt(index, isSelected(option));
    if (!look) return;
    const OutlineGroupCellGeometry g = groupCellGeometry(*look, option.rect);
    painter->save();
    namedImage(look->expandImage).draw(*painter, g.expandButton);
    namedImage(look->bulletImage).draw(*painter, g.bullet);
    drawText(*painter, styled(look->name, look->textStyle, look->color, Alignment::left, LineBreak::byTruncatingTail),
             g.name);
    drawText(*painter, styled(look->size, look->textStyle, look->color, Alignment::right, LineBreak::byTruncatingTail),
             g.size);
    painter->restore();
}

QSize OutlineListGroupCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Must agree with outlineRowHeight, which also gives 26 for a group.
    return {option.rect.width(), 26};
}

bool OutlineListGroupCellView::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) {
    const auto listener = listener_.lock();
    const auto at = releasedAt(event);
    if (!listener || !at) return false;
    // Selection changes the colour only, not the places, so false will do for a hit test.
    const auto look = lookAt(index, false);
    if (!look || !groupCellGeometry(*look, option.rect).expandButton.contains(*at)) return false;
    // The group is not opened here; the listener does that, and the next look picks the other
    // image.
    listener->groupCellExpandButtonPressed(index);
    return true;
}

// ---- row view ----

void OutlineListRowView::configure(OutlineRowMode mode, int row, const TableViewHighlightController* highlightController) {
    // The controller is not owned and is kept as a plain pointer, so it must outlive the drawing
    // that follows. Null is allowed and means no hover fill.
    mode_ = mode;
    row_ = row;
    highlightController_ = highlightController;
}

void OutlineListRowView::drawBackground(QPainter& painter, const QRectF& bounds) const {
    if (highlightController_) highlightController_->drawHighlight(painter, row_, bounds);
}

void OutlineListRowView::drawSelection(QPainter& painter, const QRectF& bounds, bool emphasized) const {
    const OutlineRowSelectionLook look = rowSelectionLook(mode_, emphasized);
    QPainterPath path;
    path.addRoundedRect(TableViewHighlightController::highlightRect(bounds), 8, 8);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, look.fill.color().qColor());
    painter.setPen(QPen(look.stroke.color().qColor(), 0.5));
    painter.drawPath(path);
    painter.restore();
    // Drawn last, so the hover fill lies over the selection, and after the restore, so the
    // selection's pen and antialiasing do not carry over into it.
    drawBackground(painter, bounds);
}
