/*
 * Carries a screen reader's focus across a table reload. Before the reload the focused view is
 * reduced to a row, a column, a kind and names, because the reload may replace the widgets
 * themselves. Afterwards the restore step looks for the matching view and posts a focus notice for
 * it, or a layout notice when there is nothing to focus. The two steps share saved_ and can be
 * called apart, but saving must come first.
 */
#include "VXCocoaPackage/tables/table_focus_keeper.h"

#include <algorithm>
#include <utility>

#include "VXCocoaPackage/tables/accessibility_notices.h"

namespace {

QString classNameOf(const QWidget* view) { return QString::fromLatin1(view->metaObject()->className()); }

// The start view, then its descendants depth-first in order.
QWidget* findView(QWidget* start, const std::function<bool(const QWidget*)>& matches) {
    // Accepts null, so callers can pass a missing cell or row straight in.
    if (!start) return nullptr;
    if (matches(start)) return start;
    for (QObject* child : start->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (QWidget* found = findView(widget, matches)) return found;
        }
    }
    return nullptr;
}

bool isOrContains(const QWidget* outer, const QWidget* view) {
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    return outer && (outer == view || outer->isAncestorOf(view));
}

std::optional<int> nonNegative(int value) { return value >= 0 ? std::optional<int>(value) : std::nullopt; }

}  // namespace

TableFocusKeeper::TableFocusKeeper(FocusKeeperTable& table)
    : table_(table), focused_([] { return FocusedElement{systemFocusedElement(), std::nullopt}; }) {}

// Climbs from the view to the row view around it and records where it sits. A view outside the
// table gives nothing, and one inside the table but outside its rows counts as the table.
std::optional<SavedVOFocus> TableFocusKeeper::describe(QWidget* view) const {
    QWidget* tableView = table_.tableView();
    if (!view) return std::nullopt;
    const SavedVOFocus onTable{table_.selectedRow(), nonNegative(table_.selectedColumn()), SavedVOFocus::Kind::table};
    if (view == tableView) {
        if (table_.selectedRow() < 0) return std::nullopt;
        return onTable;
    }
    if (!tableView->isAncestorOf(view)) return std::nullopt;
    for (QWidget* level = view; level; level = level->parentWidget()) {
        if (table_.isRowView(level)) {
            const int row = table_.rowForView(level);
            // A row view the table no longer places in any row cannot be found again after the
            // reload.
            if (row < 0) return std::nullopt;
            SavedVOFocus focus{row, std::nullopt, SavedVOFocus::Kind::row};
            for (int column = 0; column < table_.numberOfColumns(); ++column) {
                if (isOrContains(table_.viewAt(column, row, false), view)) {
                    focus.column = column;
                    break;
                }
            }
            // The view is in the row but in none of its cells, so the selected column stands in,
            // if there is one.
            if (!focus.column) focus.column = nonNegative(table_.selectedColumn());
            // Both the object name and the class are kept, since the name may be empty or gone
            // after the reload.
            if (view != level) {
                focus.targetKind = SavedVOFocus::Kind::rowSubview;
                if (!view->objectName().isEmpty()) focus.accessibilityIdentifier = view->objectName();
                focus.viewClassName = classNameOf(view);
            }
            return focus;
        }
        if (level == tableView) return onTable;
    }
    return onTable;
}

std::optional<SavedVOFocus> TableFocusKeeper::recordFocus() const {
    const FocusedElement focused = focused_();
    // A known focused view settles the answer: if it lies outside the table nothing is saved, and
    // the fallbacks below are not tried.
    if (focused.view) return describe(focused.view);
    QWidget* tableView = table_.tableView();
    // Only a screen rectangle is known here, so its centre is looked up in the table: first the
    // cell there, then the row view, then the deepest child under the point.
    if (focused.screenFrame) {
        const QPointF point = tableView->mapFromGlobal(focused.screenFrame->center());
        if (const int row = table_.rowAtPoint(point); row >= 0) {
            std::optional<int> column = nonNegative(table_.columnAtPoint(point));
            if (!column) column = nonNegative(table_.selectedColumn());
            QWidget* container = nullptr;
            if (column && *column < table_.numberOfColumns()) container = table_.viewAt(*column, row, false);
            if (!container) container = table_.rowViewAt(row, false);
            QWidget* hit = nullptr;
            if (container) {
                hit = container->childAt(container->mapFrom(tableView, point.toPoint()));
                if (!hit) hit = container;
            }
            if (hit) {
                if (std::optional<SavedVOFocus> described = describe(hit)) return described;
            }
            // No view could be described, but the point did hit a row, so row and column are still
            // worth saving.
            return SavedVOFocus{row, column, SavedVOFocus::Kind::row};
        }
    }
    QWidget* responder = tableView->window() ? tableView->window()->focusWidget() : nullptr;
    if (!responder) responder = table_.fieldEditor();
    return describe(responder);
}

// Searches outwards, the row above before the one below: from row 2 of 5 the order is 2, 1, 3, 0,
// 4. A table that gives no answer counts as allowing the row, and if no row is selectable the
// given one comes back.
int TableFocusKeeper::nearestSelectableRow(int row) const {
    const int rows = table_.numberOfRows();
    auto selectable = [&](int candidate) { return table_.shouldSelectRow(candidate).value_or(true); };
    if (selectable(row)) return row;
    for (int distance = 1; distance < rows; ++distance) {
        if (row - distance >= 0 && selectable(row - distance)) return row - distance;
        if (row + distance < rows && selectable(row + distance)) return row + distance;
    }
    return row;
}

// Looks for the view again from narrow to wide: the saved column's cell, then the whole row, then
// the row view itself. In each place the object name is tried before the class, and a class match
// takes the first such view in depth-first order.
QWidget* TableFocusKeeper::findTarget(const SavedVOFocus& focus, int row) {
    switch (focus.targetKind) {
    case SavedVOFocus::Kind::table: return table_.tableView();
    case SavedVOFocus::Kind::row: return table_.rowViewAt(row, true);
    case SavedVOFocus::Kind::rowSubview: break;
    }
    auto searchIn = [&](QWidget* start) -> QWidget* {
        if (focus.accessibilityIdentifier) {
            const QString& identifier = *focus.accessibilityIdentifier;
            if (QWidget* found = findView(start, [&](const QWidget* v) { return v->objectName() == identifier; })) {
                return found;
            }
        }
        return findView(start, [&](const QWidget* v) { return classNameOf(v) == focus.viewClassName; });
    };
    // The reload may have removed columns: a saved column 3 in a table now 3 wide skips the cell
    // and searches the row.
    if (focus.column && *focus.column < table_.numberOfColumns()) {
        if (QWidget* found = searchIn(table_.viewAt(*focus.column, row, true))) return found;
    }
    QWidget* rowView = table_.rowViewAt(row, true);
    if (QWidget* found = searchIn(rowView)) return found;
    return rowView;
}

void TableFocusKeeper::apply(const SavedVOFocus& focus) {
    const int rows = table_.numberOfRows();
    // An empty table must leave here, because std::clamp needs a lower bound no greater than the
    // upper one, and that would be -1.
    if (rows <= 0) {
        postLayoutChanged(table_.tableView());
        return;
    }
    // After a reload from 8 rows to 5, a saved row 7 becomes 4 and then moves to the nearest
    // selectable row.
    const int row = nearestSelectableRow(std::clamp(focus.row, 0, rows - 1));
    if (QWidget* target = findTarget(focus, row)) {
        postFocusChanged(target);
    } else if (QWidget* rowView = table_.rowViewAt(row, false)) {
        postFocusChanged(rowView);
    } else {
        postLayoutChanged(table_.tableView());
    }
}

void TableFocusKeeper::reloadDataSavingVoiceOverFocus() {
    // Must run before the reload, while the old views can still be described. With a reader
    // running, a focus outside the table also clears an older save.
    if (screenReaderIsRunning()) saved_ = recordFocus();
    table_.reloadData();
}

void TableFocusKeeper::restoreSavedVoiceOverFocus() {
    if (!screenReaderIsRunning() || !saved_) return;
    // Empties saved_ before posting, so each save is restored at most once, even if a notice leads
    // back here.
    const SavedVOFocus focus = *std::exchange(saved_, std::nullopt);
    apply(focus);
}

void TableFocusKeeper::reloadDataPreservingFocus() {
    reloadDataSavingVoiceOverFocus();
    restoreSavedVoiceOverFocus();
}
