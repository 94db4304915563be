#include "sidebar/views/folder_open_panel.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace {

// The folder the last panel confirmed, for the whole run.
QString& lastChosenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

FolderOpenPanel::FolderOpenPanel(const OpenDialogMode& mode) : dialog_(new QFileDialog) {
    // Not the working folder: the one chosen last, else the home folder.
    const QString last = lastChosenFolder();
    dialog_->setDirectory(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
    dialog_->setFileMode(QFileDialog::Directory);
    dialog_->setOption(QFileDialog::ShowDirsOnly, true);
    dialog_->setWindowTitle(QString::fromStdString(mode.message()));
    dialog_->setLabelText(QFileDialog::Accept, QString::fromStdString(mode.buttonTitle()));
}

FolderOpenPanel::~FolderOpenPanel() {
    if (dialog_) dialog_->disconnect();  // else its window took it along
}

void FolderOpenPanel::beginSheetModalForWindow(QWidget& window, std::function<void(Response)> ended) {
    if (!dialog_) return;
    dialog_->setParent(&window, dialog_->windowFlags() | Qt::Dialog);
    dialog_->setWindowModality(Qt::WindowModal);
    auto once = std::make_shared<std::function<void(Response)>>(std::move(ended));
    QObject::connect(dialog_, &QDialog::finished, dialog_, [once, dialog = QPointer<QFileDialog>(dialog_.data())](int result) {
        // The name field's completion list is a window of its own and would stay on screen when
        // Return closed the dialog while it showed.
        if (dialog) {
            for (QCompleter* completer : dialog->findChildren<QCompleter*>())
                if (completer->popup()) completer->popup()->hide();
            const QStringList chosen = dialog->selectedFiles();
            if (result == QDialog::Accepted && !chosen.isEmpty()) lastChosenFolder() = chosen.front();
        }
        if (!*once) return;
        std::exchange(*once, {})(result == QDialog::Accepted ? Response::ok : Response::cancel);
    });
    dialog_->open();
}

std::vector<std::string> FolderOpenPanel::urls() const {
    std::vector<std::string> paths;
    if (!dialog_) return paths;
    for (const QString& chosen : dialog_->selectedFiles()) {
        if (chosen.isEmpty() || chosen.contains(QChar::ReplacementCharacter)) continue;
        paths.push_back(QFile::encodeName(chosen).toStdString());
    }
    return paths;
}

QFileDialog* FolderOpenPanel::dialog() const { return dialog_; }
