/*
 * Finds the item under a window point for any item view, and lends out cell views by identifier.
 * Names are first tied to creators in one program-wide map; registering an identifier puts a
 * creator into a registry object that is a child of the table. A request takes a parked view first
 * and calls the creator only when none is left; parking the view again under its object name
 * closes the cycle.
 */
#include "VXCocoaPackage/tables/table_view_extension.h"

#include <QHash>
#include <QPointer>
#include <QWheelEvent>

#include <map>

namespace {

std::map<QString, InterfaceFileCreator>& interfaceFiles() {
    static std::map<QString, InterfaceFileCreator> files;
    return files;
}

// The registry lives on the table, so it goes with it.
class CellViewRegistry : public QObject {
public:
    // The class has no Q_OBJECT, so findChild tells it from the table's other children by this
    // name alone.
    explicit CellViewRegistry(QAbstractItemView* table) : QObject(table) { setObjectName(kName); }
    static constexpr const char* kName = "VXCellViewRegistry";

    std::map<QString, InterfaceFileCreator> creators;
    std::map<QString, std::vector<QPointer<QWidget>>> queues;
};

CellViewRegistry* registryOf(const QAbstractItemView& table) {
    return table.findChild<CellViewRegistry*>(CellViewRegistry::kName, Qt::FindDirectChildrenOnly);
}

CellViewRegistry& registryFor(QAbstractItemView& table) {
    if (CellViewRegistry* registry = registryOf(table)) return *registry;
    return *new CellViewRegistry(&table);
}

std::optional<int> indexPart(const QAbstractItemView& table, QPointF windowPoint, bool row) {
    const QWidget* viewport = table.viewport();
    // indexAt wants viewport coordinates, which leave out the headers, hence the mapping from the
    // window.
    const QPoint local = viewport->mapFrom(viewport->window(), windowPoint.toPoint());
    const QModelIndex index = table.indexAt(local);
    if (!index.isValid()) return std::nullopt;
    return row ? index.row() : index.column();
}

}  // namespace

void registerInterfaceFile(const QString& name, InterfaceFileCreator creator) {
    if (creator) {
        interfaceFiles()[name] = std::move(creator);
    } else {
        interfaceFiles().erase(name);
    }
}

InterfaceFileCreator table_view_detail::interfaceFile(const QString& name) {
    auto it = interfaceFiles().find(name);
    return it == interfaceFiles().end() ? InterfaceFileCreator() : it->second;
}

std::optional<int> rowAtWindowPoint(const QAbstractItemView& table, QPointF windowPoint) {
    return indexPart(table, windowPoint, true);
}
std::optional<int> columnAtWindowPoint(const QAbstractItemView& table, QPointF windowPoint) {
    return indexPart(table, windowPoint, false);
}
std::optional<int> rowFor(const QAbstractItemView& table, const QSinglePointEvent& event) {
    return rowAtWindowPoint(table, event.scenePosition());
}
std::optional<int> columnFor(const QAbstractItemView& table, const QSinglePointEvent& event) {
    return columnAtWindowPoint(table, event.scenePosition());
}

void registerNib(QAbstractItemView& table, const QString& identifier, InterfaceFileCreator creator) {
    CellViewRegistry& registry = registryFor(table);
    if (creator) {
        registry.creators[identifier] = std::move(creator);
    } else {
        registry.creators.erase(identifier);
    }
}

QWidget* makeViewWithIdentifier(QAbstractItemView& table, const QString& identifier) {
    CellViewRegistry& registry = registryFor(table);
    std::vector<QPointer<QWidget>>& queue = registry.queues[identifier];
    while (!queue.empty()) {
        QPointer<QWidget> view = queue.back();
        queue.pop_back();
        if (!view) continue;
        if (auto* reusable = dynamic_cast<ReusableView*>(view.data())) reusable->prepareForReuse();
        // The view comes back still hidden and still a child of the table; showing and placing it
        // is the caller's part.
        return view;
    }
    auto it = registry.creators.find(identifier);
    if (it == registry.creators.end()) return nullptr;
    QWidget* view = it->second();
    // enqueueReusableView reads the key from the object name, so this lets the view return to the
    // same queue.
    if (view) view->setObjectName(identifier);
    return view;
}

void enqueueReusableView(QAbstractItemView& table, QWidget* view) {
    if (!view) return;
    view->hide();
    view->setParent(&table);
    // Without a name there is no queue to put it in. Deletion waits for the event loop, so a view
    // may be parked from its own event handler.
    if (view->objectName().isEmpty()) {
        view->deleteLater();
        return;
    }
    registryFor(table).queues[view->objectName()].emplace_back(view);
}

int reusableViewCount(const QAbstractItemView& table, const QString& identifier) {
    const CellViewRegistry* registry = registryOf(table);
    if (!registry) return 0;
    auto it = registry->queues.find(identifier);
    if (it == registry->queues.end()) return 0;
    int live = 0;
    // Deleted views stay in the queue as null entries until a request pops them, so the queue's
    // size could count too many.
    for (const auto& view : it->second) live += view ? 1 : 0;
    return live;
}

// Accepting keeps the event from the parent; leaving out the base call keeps the table itself
// still.
void NotScrollableTableView::wheelEvent(QWheelEvent* event) { event->accept(); }

TextShadow& clearShadow() {
    static TextShadow shadow{Color(0, 0, 0, 0), QPointF(), 0};
    return shadow;
}
