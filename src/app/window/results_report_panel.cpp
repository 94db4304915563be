#include "app/window/results_report_panel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

namespace {

// Room for the name in the question: a longer one loses its middle, so the question around it,
// the name's start and its extension all show on their lines.
constexpr int kNameWidth = 200;

// The dialog asks its own Replace question, which never runs out of its box for a long name.
class ReportSaveDialog final : public QFileDialog {
public:
    explicit ReportSaveDialog(QWidget* parent) : QFileDialog(parent) { setOption(QFileDialog::DontConfirmOverwrite); }

    void accept() override {
        const QStringList files = selectedFiles();
        const QFileInfo chosen(files.isEmpty() ? QString() : files.front());
        if (acceptMode() == QFileDialog::AcceptSave && chosen.exists() && !chosen.isDir() && !confirmReplace(chosen)) {
            return;
        }
        QFileDialog::accept();
    }

private:
    bool confirmReplace(const QFileInfo& chosen) {
        const QString name = fontMetrics().elidedText(chosen.fileName(), Qt::ElideMiddle, kNameWidth);
        return QMessageBox::warning(this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
};

}  // namespace

std::unique_ptr<QFileDialog> ResultsReportPanel::makeDialog(const ReportSavePanelRequest& request,
                                                            QWidget* parent) {
    auto dialog = std::make_unique<ReportSaveDialog>(parent);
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
