#include "sidebar/views/folder_open_panel.h"

#include <QFile>
#include <QFileDialog>

#include <memory>

FolderOpenPanel::FolderOpenPanel(const OpenDialogMode& mode) : dialog_(new QFileDialog) {
    dialog_->setFileMode(QFileDialog::Directory);
    dialog_->setOption(QFileDialog::ShowDirsOnly, true);
    dialog_->setWindowTitle(QString::fromStdString(mode.message()));
    dialog_->setLabelText(QFileDialog::Accept, QString::fromStdString(mode.buttonTitle()));
}

FolderOpenPanel::~FolderOpenPanel() {
    if (!dialog_) return;  // its window took it along
    dialog_->disconnect();
    delete dialog_.data();
}

void FolderOpenPanel::beginSheetModalForWindow(QWidget& window, std::function<void(Response)> ended) {
    if (!dialog_) return;
    dialog_->setParent(&window, dialog_->windowFlags() | Qt::Dialog);
    dialog_->setWindowModality(Qt::WindowModal);
    auto once = std::make_shared<std::function<void(Response)>>(std::move(ended));
    QObject::connect(dialog_, &QDialog::finished, dialog_, [once](int result) {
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
