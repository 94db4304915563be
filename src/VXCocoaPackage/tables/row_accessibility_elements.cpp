/*
 * Turns painted rows into objects a screen reader can visit. A publish walks the visible rows,
 * asks the caller for the parts of each, makes one element per part under a fresh holder and sets
 * them as the view's accessibility children. When Qt wants an interface for an element, the
 * factory wraps it in one that answers from the stored part. Refreshes are put off to the event
 * loop and merged, so that a burst of changes costs one rebuild.
 */
#include "VXCocoaPackage/tables/row_accessibility_elements.h"

#include <QAccessibleObject>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include "VXCocoaPackage/tables/accessibility_children.h"

namespace {

class ElementInterface : public QAccessibleObject {
public:
    explicit ElementInterface(OutlineCellAccessibilityElement* element) : QAccessibleObject(element) {}

    const OutlineCellAccessibilityElement* element() const {
        // The cast holds because the factory makes this interface only for objects that passed the
        // qobject_cast.
        return static_cast<const OutlineCellAccessibilityElement*>(object());
    }
    QAccessibleInterface* parent() const override {
        QWidget* viewport = element()->viewport();
        // The viewport's parent is the item view itself, so the element reports the view as its
        // parent, matching the children published on it.
        return viewport && viewport->parentWidget() ? QAccessible::queryAccessibleInterface(viewport->parentWidget())
                                                    : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return element()->part().role; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value) return element()->part().text;
        return {};
    }
    QRect rect() const override {
        QWidget* viewport = element()->viewport();
        if (!viewport) return {};
        // Rounds outwards so that no part of the element is cut off: x 10.4 with width 20.2
        // becomes 10 to 31, width 21. Mapping on every call keeps up with a moved window, but
        // scrolling needs new elements.
        const QRect local = element()->part().rect.toAlignedRect();
        return QRect(viewport->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.disabled = !element()->part().enabled;
        if (element()->part().role == QAccessible::CheckBox) {
            state.checkable = true;
            state.checked = element()->part().checked;
        }
        return state;
    }
};

// The row shown below `index`: a tree's next open row, a table's next row.
QModelIndex rowBelow(QAbstractItemView& view, const QModelIndex& index) {
    if (auto* tree = qobject_cast<QTreeView*>(&view)) return tree->indexBelow(index);
    // Past the last row this is an invalid index, which ends the publishing loop.
    return index.sibling(index.row() + 1, 0);
}

QAccessibleInterface* factory(const QString&, QObject* object) {
    if (auto* element = qobject_cast<OutlineCellAccessibilityElement*>(object)) return new ElementInterface(element);
    // Null lets Qt go on to the other installed factories.
    return nullptr;
}

}  // namespace

OutlineCellAccessibilityElement::OutlineCellAccessibilityElement(OutlineCellAccessibilityPart part, QWidget* viewport,
                                                                 QObject* parent)
    : QObject(parent), part_(std::move(part)), viewport_(viewport) {
    // The name is a copy, but part_ keeps only a view of the identifier, so its characters must
    // outlive the element.
    setObjectName(QString::fromUtf8(part_.identifier.data(), qsizetype(part_.identifier.size())));
}

void OutlineCellAccessibilityElement::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void publishOutlineRowElements(QAbstractItemView& view, OwnedView<QObject>& holder, const OutlineRowPartsSource& partsAt) {
    OutlineCellAccessibilityElement::installFactory();
    installKitAccessibilityFactory();
    holder = new QObject(&view);  // the previous rows' elements go
    std::vector<QObject*> elements;
    QWidget* viewport = view.viewport();
    const int bottom = viewport->height();
    // The first row may be partly scrolled off the top. In an empty list indexAt gives an invalid
    // index, and an empty set of children is published.
    for (QModelIndex index = view.indexAt(QPoint(0, 0)); index.isValid(); index = rowBelow(view, index)) {
        const QRect row = view.visualRect(index);
        // A row cut off by the lower edge still counts: with a height of 100 and rows of 30, tops
        // 0, 30, 60 and 90 are taken and 120 stops the loop.
        if (row.top() >= bottom) break;
        for (OutlineCellAccessibilityPart& part : partsAt(index, QRectF(0, row.top(), viewport->width(), row.height())))
            elements.push_back(new OutlineCellAccessibilityElement(std::move(part), viewport, holder));
    }
    setAccessibilityChildren(&view, filteredAccessibilityChildren(elements));
}

void scheduleOutlineRowElementsRefresh(QObject* context, bool& pending, std::function<void()> refresh) {
    if (!QAccessible::isActive() || pending) return;
    pending = true;
    // With `context` as receiver, the call is dropped if it is destroyed first, so the reference
    // to `pending` is not used after its owner is gone.
    QTimer::singleShot(0, context, [&pending, refresh = std::move(refresh)] {
        // Cleared before the refresh, so a change made during it can schedule another.
        pending = false;
        refresh();
    });
}
