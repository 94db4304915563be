#pragma once

// The remove list's rows as a Qt item model over the list representation: groups at the top
// level with their items below, or the items alone. The model holds the representation
// weakly and answers from it on every call; after the representation changes its rows the
// owner calls reload(). Main thread only.

#include <QAbstractItemModel>

#include <memory>
#include <unordered_map>
#include <vector>

#include "collection/operations_list_view_representation.h"

class OperationsOutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    static constexpr int groupRowHeight = 44;
    static constexpr int itemRowHeight = 68;

    explicit OperationsOutlineModel(std::weak_ptr<OperationsListViewRepresentation> representation,
                                    QObject* parent = nullptr);

    // All indexes made before are gone; the views ask again.
    void reload();

    // The row's item, kept alive while the caller holds it; nullptr for an invalid index or a
    // row the representation no longer has.
    std::shared_ptr<OperationsListItem> itemAt(const QModelIndex& index) const;
    static int rowHeight(const OperationsListItem* item);

    // The groups keep their own open or closed state: the view stores each expand or collapse
    // here, and after every reload opens or closes each top-level group as it says.
    void setGroupExpanded(const QModelIndex& index, bool expanded);
    struct GroupExpansion {
        QModelIndex index;
        bool expanded;
    };
    std::vector<GroupExpansion> groupExpansions() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The display role gives a group's or item's name (file names decoded for display only),
    // the size hint role the row's height.
    QVariant data(const QModelIndex& index, int role) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;

private:
    const OperationsListItem* itemOf(const QModelIndex& index) const;
    void rememberGroups();

    std::weak_ptr<OperationsListViewRepresentation> representation_;
    // Where each row was at the last reload (its group's row, or its own at the top), so that
    // parent() need not search: the views ask it for every row they lay out. Checked against the
    // representation at each use.
    struct GroupPlace {
        int row;
        const OperationsListItem* group;  // none at the top level
    };
    std::unordered_map<const OperationsListItem*, GroupPlace> groupOf_;
};
