/*
 * Presents the representation's rows to Qt's views as a tree of at most two levels, groups and
 * their members, in a single column. An index carries a bare item pointer that may outlive its
 * item, so it is only compared with the current rows until itemAt() has found the item there.
 * groupOf_ remembers each plain item's place to make parent() quick, and reload() must follow a
 * change of rows to renew it and reset the views. The representation is held weakly: once it is
 * gone, the model is empty.
 */
#include "collection/remove_list/operations_outline_model.h"

#include <QSize>

#include <utility>

OperationsOutlineModel::OperationsOutlineModel(std::weak_ptr<OperationsListViewRepresentation> representation,
                                               QObject* parent)
    : QAbstractItemModel(parent), representation_(std::move(representation)) {
    rememberGroups();
}

void OperationsOutlineModel::reload() {
    beginResetModel();
    // Renewed inside the reset, so that the views, which ask again when it ends, find the new
    // places.
    rememberGroups();
    endResetModel();
}

void OperationsOutlineModel::rememberGroups() {
    groupOf_.clear();
    auto representation = representation_.lock();
    if (!representation) return;
    const auto& top = representation->displayItems();
    for (std::size_t row = 0; row < top.size(); ++row) {
        const auto* group = dynamic_cast<const OperationsGroup*>(top[row].get());
        if (!group) {
            groupOf_[top[row].get()] = {int(row), nullptr};
            continue;
        }
        // For the rows A and G with members B and C this gives A {0, none} and B and C {1, G}. The
        // group itself gets no entry.
        for (const auto& member : group->items()) groupOf_[member.get()] = {int(row), group};
    }
}

int OperationsOutlineModel::rowHeight(const OperationsListItem* item) {
    return dynamic_cast<const OperationsGroup*>(item) ? groupRowHeight : itemRowHeight;
}

const OperationsListItem* OperationsOutlineModel::itemOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<const OperationsListItem*>(index.internalPointer()) : nullptr;
}

// Gives the item only if it still stands at the index's row under its parent, and null otherwise.
// The index's pointer is compared but never followed, since its item may be gone.
std::shared_ptr<OperationsListItem> OperationsOutlineModel::itemAt(const QModelIndex& index) const {
    auto representation = representation_.lock();
    if (!representation || !index.isValid() || index.model() != this) return nullptr;
    const QModelIndex up = parent(index);
    const OperationsListItem* container = itemOf(up);
    if (index.row() < 0 || std::size_t(index.row()) >= representation->numberOfChildren(container)) return nullptr;
    auto item = representation->child(std::size_t(index.row()), container);
    return item.get() == itemOf(index) ? item : nullptr;
}

void OperationsOutlineModel::setGroupExpanded(const QModelIndex& index, bool expanded) {
    // An index that is stale or not a group's casts to null and changes nothing. Only the flag is
    // written; no signal tells the views.
    if (auto group = std::dynamic_pointer_cast<OperationsGroup>(itemAt(index))) group->setExpanded(expanded);
}

// The indexes are made from the rows as they are now, so they have to be fetched anew after a
// reload.
std::vector<OperationsOutlineModel::GroupExpansion> OperationsOutlineModel::groupExpansions() const {
    std::vector<GroupExpansion> expansions;
    auto representation = representation_.lock();
    if (!representation) return expansions;
    const auto& top = representation->displayItems();
    for (std::size_t row = 0; row < top.size(); ++row) {
        if (const auto* group = dynamic_cast<const OperationsGroup*>(top[row].get()))
            expansions.push_back({createIndex(int(row), 0, top[row].get()), group->isExpanded()});
    }
    return expansions;
}

QModelIndex OperationsOutlineModel::index(int row, int column, const QModelIndex& parent) const {
    auto representation = representation_.lock();
    if (!representation || row < 0 || column != 0) return {};
    // Checked against the representation: an index may outlive the rows it was made for.
    const auto parentItem = itemAt(parent);
    // A stale parent yields no item, and without this test it would pass for the invisible root,
    // whose rows would then appear as its children.
    if (parent.isValid() && !parentItem) return {};
    const OperationsListItem* container = parentItem.get();
    if (container && !dynamic_cast<const OperationsGroup*>(container)) return {};
    if (std::size_t(row) >= representation->numberOfChildren(container)) return {};
    // The index stores the bare pointer and does not keep the item alive.
    return createIndex(row, column, representation->child(std::size_t(row), container).get());
}

QModelIndex OperationsOutlineModel::parent(const QModelIndex& child) const {
    auto representation = representation_.lock();
    const OperationsListItem* item = itemOf(child);
    if (!representation || !item) return {};
    const auto& top = representation->displayItems();
    if (auto found = groupOf_.find(item); found != groupOf_.end()) {
        const GroupPlace& place = found->second;
        // The remembered row may lie beyond a list that has since become shorter, so it is checked
        // before use.
        const OperationsListItem* atRow = std::size_t(place.row) < top.size() ? top[std::size_t(place.row)].get() : nullptr;
        if (!place.group && atRow == item) return {};  // a top-level row
        // Confirms only that the group is still at its row; whether the member is still in it is
        // settled by itemAt().
        if (place.group && atRow == place.group) return createIndex(place.row, 0, top[std::size_t(place.row)].get());
    }
    // The rows changed without a reload: search.
    for (std::size_t row = 0; row < top.size(); ++row) {
        const auto* group = dynamic_cast<const OperationsGroup*>(top[row].get());
        if (!group) continue;
        for (const auto& member : group->items()) {
            if (member.get() == item) return createIndex(int(row), 0, top[row].get());
        }
    }
    // Reached by groups, and by items that are in no group now: an empty index stands for the top
    // level as well as for an unknown item.
    return {};
}

int OperationsOutlineModel::rowCount(const QModelIndex& parent) const {
    auto representation = representation_.lock();
    // By Qt's convention only column 0 has children. The empty root index has column -1 and
    // passes.
    if (!representation || parent.column() > 0) return 0;
    const auto parentItem = itemAt(parent);
    if (parent.isValid() && !parentItem) return 0;
    return int(representation->numberOfChildren(parentItem.get()));
}

int OperationsOutlineModel::columnCount(const QModelIndex&) const { return 1; }

bool OperationsOutlineModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return rowCount(parent) > 0;
    // An empty group counts as having no children, so a tree view offers nothing to expand.
    return dynamic_cast<const OperationsGroup*>(itemAt(parent).get()) && rowCount(parent) > 0;
}

QVariant OperationsOutlineModel::data(const QModelIndex& index, int role) const {
    // The shared pointer keeps the item alive while its name is read.
    const auto held = itemAt(index);
    const OperationsListItem* item = held.get();
    if (!item) return {};
    // A width of -1 states none; only the height is meant.
    if (role == Qt::SizeHintRole) return QSize(-1, rowHeight(item));
    if (role != Qt::DisplayRole) return {};
    if (const auto* group = dynamic_cast<const OperationsGroup*>(item)) return QString::fromStdString(group->name());
    if (const auto* display = dynamic_cast<const OperationDisplayItem*>(item)) {
        const std::string name = display->name();
        // Bytes that are not valid UTF-8 turn into replacement characters, so this text is for
        // showing and cannot be turned back into the file's name.
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    return {};
}
