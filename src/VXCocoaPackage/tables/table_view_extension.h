#pragma once

// What the kit's lists ask of a table: the row or column under an event, and cell and row views
// made by type name and reused.
//
// - A table is any QAbstractItemView. Its cell views are widgets the table lends out and takes
//   back: `enqueueReusableView` parks a view (hidden, parented to the table) under its identifier,
//   and the next `makeView` of that type name hands it out again, after `prepareForReuse`.
// - The type name of a view type T is its class name without namespace (see viewTypeName); it is
//   both the key of the registry and the identifier (objectName) of the views made for it.
// - Interface files are creators registered by name with `registerInterfaceFile`; `registerNibs`
//   looks each type's name up there, as the toolkit looks a nib up in the main bundle. A type with
//   no such creator is registered without one: its views come only from the reuse queue.
// - Main thread only.

#include <QAbstractItemView>
#include <QScrollArea>
#include <QSinglePointEvent>
#include <QString>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/text/attributed_string.h"

// A view that a table hands out more than once; told before each further use.
class ReusableView {
public:
    virtual ~ReusableView() = default;
    virtual void prepareForReuse() {}
};

// The plain class name of a QObject type (Q_OBJECT required), without namespace.
template <class T>
QString viewTypeName() {
    const std::string_view name = T::staticMetaObject.className();
    const std::size_t colon = name.rfind(':');
    return QString::fromLatin1(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

using InterfaceFileCreator = std::function<QWidget*()>;
// Stands in for the application's interface files: a creator per name (none: remove it).
void registerInterfaceFile(const QString& name, InterfaceFileCreator creator);

// The row (column) under `event`, whose scene position is in the table's window; none off rows.
std::optional<int> rowFor(const QAbstractItemView& table, const QSinglePointEvent& event);
std::optional<int> columnFor(const QAbstractItemView& table, const QSinglePointEvent& event);
// The same for a point in the table's window.
std::optional<int> rowAtWindowPoint(const QAbstractItemView& table, QPointF windowPoint);
std::optional<int> columnAtWindowPoint(const QAbstractItemView& table, QPointF windowPoint);

// Registers `creator` (none: no interface file) for `identifier` on the table.
void registerNib(QAbstractItemView& table, const QString& identifier, InterfaceFileCreator creator);
// A reused view of `identifier`, else one made by its registered creator, else none. A made
// view's identifier is set to `identifier`.
QWidget* makeViewWithIdentifier(QAbstractItemView& table, const QString& identifier);
// Parks `view` for reuse under its identifier; a view without one is deleted later.
void enqueueReusableView(QAbstractItemView& table, QWidget* view);
int reusableViewCount(const QAbstractItemView& table, const QString& identifier);

template <class... Types>
void registerNibs(QAbstractItemView& table);

template <class T>
T* makeView(QAbstractItemView& table) {
    QWidget* view = makeViewWithIdentifier(table, viewTypeName<T>());
    T* typed = qobject_cast<T*>(view);
    if (view && !typed) enqueueReusableView(table, view);
    return typed;
}

// makeView, else a new T with a zero frame whose identifier is the type name; the caller places it.
template <class T>
T* makeOrCreateView(QAbstractItemView& table) {
    if (T* view = makeView<T>(table)) return view;
    T* view = new T();
    view->setGeometry(0, 0, 0, 0);
    view->setObjectName(viewTypeName<T>());
    return view;
}

namespace table_view_detail {
InterfaceFileCreator interfaceFile(const QString& name);
}

template <class... Types>
void registerNibs(QAbstractItemView& table) {
    (registerNib(table, viewTypeName<Types>(), table_view_detail::interfaceFile(viewTypeName<Types>())), ...);
}

// A table that takes wheel events and does nothing with them, so no enclosing scroll view moves.
class NotScrollableTableView : public QTableView {
    Q_OBJECT

public:
    explicit NotScrollableTableView(QWidget* parent = nullptr) : QTableView(parent) {}

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// The desktop has no scroll-edge pockets, so there is nothing to hide: the view is its base.
class VXPocketFreeScrollView : public QScrollArea {
    Q_OBJECT

public:
    explicit VXPocketFreeScrollView(QWidget* parent = nullptr) : QScrollArea(parent) {}
    virtual void hideScrollPockets() {}
};

// A shadow whose colour is clear; the kit's one shared, replaceable instance.
TextShadow& clearShadow();
