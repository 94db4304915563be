#pragma once

// What a screen reader finds in a list of painted rows (the outline, the files lists, the remove
// list): the rows have no widgets, so the view publishes one small element per visible part of
// each visible row, named by the rows' accessibility identifiers. Elements are rebuilt when the
// visible rows change, and only while a reader listens. Main thread only.

#include <QAccessible>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

#include "foundation/owned_view.h"

class QAbstractItemView;

struct OutlineCellAccessibilityPart {
    std::string_view identifier;
    QAccessible::Role role;
    QString text;
    QRectF rect;  // in the viewport
    bool enabled = true;
    bool checked = false;
};

// One part as an accessibility element; its rectangle follows the viewport it lies in.
class OutlineCellAccessibilityElement : public QObject {
    Q_OBJECT

public:
    OutlineCellAccessibilityElement(OutlineCellAccessibilityPart part, QWidget* viewport, QObject* parent);
    const OutlineCellAccessibilityPart& part() const { return part_; }
    QWidget* viewport() const { return viewport_; }

    // Makes Qt's accessibility answer these elements (once per process).
    static void installFactory();

private:
    OutlineCellAccessibilityPart part_;
    QPointer<QWidget> viewport_;
};

// The parts of one row, given the row's bounds across the viewport.
using OutlineRowPartsSource =
    std::function<std::vector<OutlineCellAccessibilityPart>(const QModelIndex& index, const QRectF& rowBounds)>;

// Replaces the elements under `holder` with one per part of each visible row of `view` (a tree's
// open rows, a table's rows) and publishes them as the view's accessibility children.
void publishOutlineRowElements(QAbstractItemView& view, OwnedView<QObject>& holder, const OutlineRowPartsSource& partsAt);
// Runs `refresh` on the next turn of the event loop, only while a reader listens; `pending`
// (owned by `context`) folds repeated asks into one.
void scheduleOutlineRowElementsRefresh(QObject* context, bool& pending, std::function<void()> refresh);
