/*
 * Puts up a warning box over a dialog for a path, or finds the visible one that already names it.
 * The path is kept as a property on the box itself, so the dialog's children serve as the list of
 * open notes.
 */
#include "app/state/folder_does_not_answer_note.h"

#include <QMessageBox>
#include <QVariant>

#include "access/checks/unreadable_folders.h"
#include "foundation/paths_generator.h"
#include "platform/path_lookup.h"
#include "scan/hang_guard/safe_mode_texts.h"

namespace {

constexpr const char* kPathProperty = "unansweredPath";

}  // namespace

QMessageBox* FolderDoesNotAnswerNote::show(QWidget& dialog, const std::string& path) {
    const QByteArray key = QByteArray::fromStdString(path);
    for (QMessageBox* note : dialog.findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        // A closed box can stay a child until its deferred deletion runs, so a hidden one does not
        // count.
        if (note->isVisible() && note->property(kPathProperty).toByteArray() == key) return note;
    }
    auto* note = new QMessageBox(QMessageBox::Warning, dialog.windowTitle(),
                                 QString::fromStdString(LimitedTimePerformerControllerLocalizable::safeModeAlertTitle()),
                                 QMessageBox::Ok, &dialog);
    // Names need not be UTF-8: shown lossily.
    note->setInformativeText(QString::fromUtf8(
        UnreadableFolders::unansweredLine(path, platform::PathLookup::kAnswerLimit, PathsGenerator().getHomeDirectory())));
    // Keeps markup characters in a folder's name from being rendered as rich text.
    note->setTextFormat(Qt::PlainText);
    note->setProperty(kPathProperty, key);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setWindowModality(Qt::WindowModal);
    note->open();
    return note;
}
