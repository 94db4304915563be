#include "app/window/results_report_panel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

// A name the line breaker may break between any two characters: a long one wraps in the question
// instead of running out of it.
QString breakableAnywhere(const QString& name) {
    QString out;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype from = 0;
    while (graphemes.toNextBoundary() != -1) {
        const qsizetype to = graphemes.position();
        if (!out.isEmpty()) out += QChar(0x200B);
        out += name.mid(from, to - from);
        from = to;
    }
    return out;
}

// The dialog asks its own Replace question, which shows any name whole.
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
        QMessageBox question(QMessageBox::Warning, windowTitle(),
                             tr("%1 already exists.\nDo you want to replace it?").arg(breakableAnywhere(chosen.fileName())),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setDefaultButton(QMessageBox::No);
        if (auto* label = question.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setWordWrap(true);
        return question.exec() == QMessageBox::Yes;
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
