/*
 * Feeds Qt views a two-level tree out of the rows that structure_ caches. setFolder() rebuilds
 * them inside a model reset while the listener queues the groups whose expansion changed, and the
 * signals go out once the reset has ended. The read methods take the row from an index's internal
 * pointer and search the current lists for its position, so no row number is stored that could go
 * stale.
 */
#include "lists/rows/outline_list_model.h"

#include <algorithm>

// Being nested in the model, it can reach the private changedGroups_. The queue holds weak
// pointers, so a waiting group isn't kept alive by it; one reported twice in a rebuild is queued
// twice.
class OutlineListModel::Listener final : public FolderContentStructureListener {
public:
    explicit Listener(OutlineListModel& model) : model_(model) {}
    void structureGroupExpansionChanged(FolderContentStructure&,
                                        const std::shared_ptr<OutlineListGroupItem>& group) override {
        // Told in the middle of a rebuild, while the model is being reset: announced after it.
        model_.changedGroups_.push_back(group);
    }

private:
    OutlineListModel& model_;
};

OutlineListModel::OutlineListModel(const OutlineListRowSources& sources, QObject* parent)
    : QAbstractItemModel(parent), structure_(sources), listener_(std::make_shared<Listener>(*this)) {
    // Registered in the body, when structure_ and listener_ both exist.
    structure_.setListener(listener_);
}

OutlineListModel::~OutlineListModel() = default;

void OutlineListModel::setFolder(const ItemRef<FileSystemItem>& folder) {
    // Changes reported since the last rebuild are dropped here; only those that
    // structure_.update() causes are announced.
    changedGroups_.clear();
    beginResetModel();
    structure_.update(folder);
    endResetModel();
    // Taken into a local first: a slot may call setFolder() again, which clears and refills the
    // member while this loop runs.
    const auto groups = std::move(changedGroups_);
    changedGroups_.clear();
    for (const auto& weakGroup : groups) {
        if (auto group = weakGroup.lock()) {
            // Looked up only now, because indexes from before the reset are void. A group that has
            // died or is no longer a top-level row is skipped.
            const QModelIndex at = indexOf(group.get());
            if (at.isValid()) emit groupExpansionChanged(at);
        }
    }
}

// Turns the raw pointer of an index back into a shared one by finding the list that owns the row.
// The entry at the index's row must be that very object, otherwise the result is null.
OutlineListItemPtr OutlineListModel::itemAt(const QModelIndex& index) const {
    // Another model's internal pointer need not be an OutlineListItem, so it must not reach
    // rowOf().
    if (!index.isValid() || index.model() != this) return nullptr;
    const OutlineListItem* item = rowOf(index);
    const OutlineListItemPtr group = item->groupItem();
    const OutlineListItems& siblings = group ? group->children() : structure_.childrens();
    const auto row = static_cast<std::size_t>(index.row());
    if (row < siblings.size() && siblings[row].get() == item) return siblings[row];
    return nullptr;
}

// Compares addresses from the end: with four rows it tries 3, 2, 1, 0, and an empty list gives -1
// at once.
int OutlineListModel::topLevelRow(const OutlineListItem* item) const {
    const OutlineListItems& rows = structure_.childrens();
    // Groups stand last.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (rows[i].get() == item) return static_cast<int>(i);
    }
    return -1;
}

// The reverse of itemAt(). It reads the item's group, so the item must still be alive, though it
// may have left the lists; then the index is invalid.
QModelIndex OutlineListModel::indexOf(const OutlineListItem* item) const {
    if (item == nullptr) return {};
    const OutlineListItemPtr group = item->groupItem();
    if (!group) {
        const int row = topLevelRow(item);
        return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<OutlineListItem*>(item));
    }
    // A child counts only while its group is itself a current top-level row.
    if (topLevelRow(group.get()) < 0) return {};
    const OutlineListItems& siblings = group->children();
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [item](const OutlineListItemPtr& row) { return row.get() == item; });
    if (found == siblings.end()) return {};
    return createIndex(static_cast<int>(found - siblings.begin()), 0, const_cast<OutlineListItem*>(item));
}

OutlineListItems OutlineListModel::visibleRows() const {
    OutlineListItems rows;
    // Room for the top-level rows alone; children of open groups may make the vector grow.
    rows.reserve(structure_.childrens().size());
    for (const OutlineListItemPtr& row : structure_.childrens()) {
        rows.push_back(row);
        const auto* group = dynamic_cast<const OutlineListGroupItem*>(row.get());
        if (group != nullptr && group->isExpanded()) {
            rows.insert(rows.end(), row->children().begin(), row->children().end());
        }
    }
    return rows;
}

QModelIndex OutlineListModel::index(int row, int column, const QModelIndex& parent) const {
    // Checks against rowCount() and columnCount(), so child() is asked only for rows in range.
    if (!hasIndex(row, column, parent)) return {};
    const void* object = parent.isValid() ? rowOf(parent) : nullptr;
    const OutlineListItemPtr item = structure_.child(row, object);
    return createIndex(row, column, const_cast<OutlineListItem*>(item.get()));
}

QModelIndex OutlineListModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    // Must give the same row, column and pointer as index() gives for the group, or the two
    // indexes would compare unequal.
    const OutlineListItemPtr group = rowOf(child)->groupItem();
    if (!group) return {};
    const int row = topLevelRow(group.get());
    return row < 0 ? QModelIndex() : createIndex(row, 0, group.get());
}

int OutlineListModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only column 0 has children. The invalid root index has column -1 and
    // passes.
    if (parent.column() > 0) return 0;
    return static_cast<int>(structure_.numberOfChildren(parent.isValid() ? rowOf(parent) : nullptr));
}

int OutlineListModel::columnCount(const QModelIndex&) const { return 1; }

bool OutlineListModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant OutlineListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const OutlineListItem* item = rowOf(index);
    switch (role) {
        case Qt::DisplayRole: return QString::fromUtf8(item->name().data(), static_cast<qsizetype>(item->name().size()));
        case Qt::DecorationRole: {
            const QIcon icon = item->icon();
            // An empty variant tells the view there is no decoration, which a null icon wrapped in
            // a variant would not.
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        case SizeRole: return QVariant::fromValue<qint64>(item->size());
        case IsGroupRole: return dynamic_cast<const OutlineListGroupItem*>(item) != nullptr;
        case IsExpandedRole: {
            const auto* group = dynamic_cast<const OutlineListGroupItem*>(item);
            // File rows answer with an invalid variant, which differs from the false of a closed
            // group.
            return group ? QVariant(group->isExpanded()) : QVariant();
        }
        default: return {};
    }
}

Qt::ItemFlags OutlineListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Every row may be selected; only file rows may be dragged (the list refuses the rest).
    if (dynamic_cast<const OutlineListGroupItem*>(rowOf(index)) != nullptr) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> OutlineListModel::roleNames() const {
    // Starts from Qt's own names, so that the standard roles stay reachable by name.
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(SizeRole, "size");
    names.insert(IsGroupRole, "isGroup");
    names.insert(IsExpandedRole, "isExpanded");
    return names;
}
