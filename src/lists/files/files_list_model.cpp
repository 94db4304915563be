/*
 * Answers Qt's questions about the rows by locking the row's weak handle at each call. A row whose
 * node went still counts until the next reset, but has no text and no flags.
 */
#include "lists/files/files_list_model.h"

#include "lists/rows/displayed_name.h"
#include "scan/locations/item_icons.h"

void FilesListModel::reset(const std::vector<ItemRef<FileSystemItem>>& items) {
    beginResetModel();
    items_.assign(items.begin(), items.end());
    endResetModel();
}

ItemRef<FileSystemItem> FilesListModel::itemAt(int row) const {
    if (row < 0 || std::size_t(row) >= items_.size()) return nullptr;
    return items_[std::size_t(row)].lock();
}

ItemRef<FileSystemItem> FilesListModel::itemAt(const QModelIndex& index) {
    // An invalid index has no model, and an index of another model class fails the cast; both give
    // no item.
    const auto* model = qobject_cast<const FilesListModel*>(index.model());
    return model ? model->itemAt(index.row()) : nullptr;
}

QVariant FilesListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const ItemRef<FileSystemItem> item = itemAt(index.row());
    return item ? QVariant(displayedName(displayNameAccordingToStorageType(*item))) : QVariant();
}

Qt::ItemFlags FilesListModel::flags(const QModelIndex& index) const {
    // Without flags a vanished node's row can be neither selected nor dragged.
    if (!itemAt(index.row())) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
