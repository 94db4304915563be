#pragma once

// What the table draws of a sidebar row itself: nothing. The table draws the selection and hover
// marks, the cells draw the rest; this delegate stands where a row view draws its selection.

#include <QString>
#include <QStyledItemDelegate>

class VolumeItemRowView : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static const QString& identifier();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {}
};
