#pragma once

// The rows of a files list for Qt: one column, row i the listed item i. Qt forbids rows that
// change without a signal, so the model copies the handles of the shared list at each reset and
// holds them weakly: a node that went paints as nothing and answers nothing. Main thread only.

#include <QAbstractTableModel>

#include <vector>

#include "scan/tree/file_system_item.h"

class FilesListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit FilesListModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void reset(const std::vector<ItemRef<FileSystemItem>>& items);
    // None beyond the rows or once the node went.
    ItemRef<FileSystemItem> itemAt(int row) const;
    static ItemRef<FileSystemItem> itemAt(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<ItemWeakRef<FileSystemItem>> items_;
};
