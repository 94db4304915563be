#include "app/window/results_report_panel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

std::unique_ptr<QFileDialog> ResultsReportPanel::makeDialog(const ReportSavePanelRequest& request,
                                                            QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QString type = QString::fromStdString(request.allowedFileType);
    dialog->setNameFilters(QStringList{QStringLiteral("*.") + type});
    dialog->setDefaultSuffix(type);
    // The Desktop need not exist on Linux: the home folder then, never the working folder.
    const QString folder = QFile::decodeName(QByteArray::fromStdString(request.folder));
    dialog->setDirectory(QFileInfo(folder).isDir() ? folder : QDir::homePath());
    dialog->selectFile(QString::fromStdString(request.proposedName));
    return dialog;
}

std::optional<std::string> ResultsReportPanel::run(const ReportSavePanelRequest& request,
                                                   QWidget* parent) {
    std::unique_ptr<QFileDialog> dialog = makeDialog(request, parent);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.front()).toStdString();
}

void ResultsReportPanel::install(QWidget* parent) {
    QPointer<QWidget> guarded(parent);
    BaseReport::setSavePanel([guarded](const ReportSavePanelRequest& request) {
        return run(request, guarded.data());
    });
}
