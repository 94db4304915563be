#pragma once

// The item model of one outline list over its folder content structure: top-level rows, and the
// children of the two group rows below them; one column. An index's internal pointer is the
// cached row itself (as an OutlineListItem*). Every rebuild resets the model, and resets it
// before the structure empties its caches, so no index outlives its row.

#include <QAbstractItemModel>

#include <memory>
#include <vector>

#include "lists/rows/folder_content_structure.h"

class OutlineListModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role { SizeRole = Qt::UserRole + 1, IsGroupRole, IsExpandedRole };

    explicit OutlineListModel(const OutlineListRowSources& sources = OutlineListRowSources::standard(),
                              QObject* parent = nullptr);
    ~OutlineListModel() override;

    // Shows the folder (none: nothing), or refreshes it when it is the one shown.
    void setFolder(const ItemRef<FileSystemItem>& folder);
    FolderContentStructureImpl& structure() { return structure_; }
    const FolderContentStructureImpl& structure() const { return structure_; }

    // The row of an index of this model, or none.
    OutlineListItemPtr itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(const OutlineListItem* item) const;

    // The rows as the list shows them, one after another: the top-level rows, each expanded
    // group followed by its children. Row numbers of selections count in this list.
    OutlineListItems visibleRows() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // A rebuild kept a group open (or opened it) other than it asked for: the list shows the
    // group as its flag now says.
    void groupExpansionChanged(const QModelIndex& group);

private:
    class Listener;

    static const OutlineListItem* rowOf(const QModelIndex& index) {
        return static_cast<const OutlineListItem*>(index.internalPointer());
    }
    // Where the group stands among the top-level rows, or -1.
    int topLevelRow(const OutlineListItem* item) const;

    FolderContentStructureImpl structure_;
    std::shared_ptr<Listener> listener_;
    std::vector<std::weak_ptr<OutlineListGroupItem>> changedGroups_;
};
