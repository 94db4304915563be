/*
 * Works out the path a file dialog stands for from its name field, its list selection and its
 * current folder, by string work alone when those child widgets can be found.
 */
#include "widgets/views/file_dialog_choice.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>

QString chosenPathWithoutALook(const QFileDialog& dialog) {
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!list || !edit || !list->selectionModel()) {
        // Not the widget dialog this knows: its own answer.
        const QStringList files = dialog.selectedFiles();
        return files.isEmpty() ? QString() : files.front();
    }
    QString name = edit->text();
    if (name.isEmpty()) {
        // Returns at the first picked row; with no row picked the loop falls through to the empty
        // name.
        for (const QModelIndex& row : list->selectionModel()->selectedRows())
            return row.data(QFileSystemModel::FilePathRole).toString();
        return name;
    }
    // Swaps just the tilde: "~/a" becomes the home path plus "/a", while "~bob" stays a plain
    // name.
    if (name == QStringLiteral("~") || name.startsWith(QStringLiteral("~/"))) name.replace(0, 1, QDir::homePath());
    if (name.startsWith(u'/')) return name;
    QString folder = dialog.directory().absolutePath();
    // The root folder already ends in a slash, so "/" and "a" give "/a".
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder + name;
}
