#include "app/window/results_report_panel.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "app/state/folder_does_not_answer_note.h"
#include "platform/path_lookup.h"
#include "scan/locations/location_queries.h"
#include "widgets/views/file_dialog_choice.h"

namespace {

// Room for the name in the question: a longer one loses its middle, so the question around it,
// the name's start and its extension all show on their lines.
constexpr int kNameWidth = 200;

// What is at the chosen name, looked at off the main thread.
struct ChosenFile {
    std::string path;  // with the default suffix where the dialog adds it
    bool exists = false;
    bool isFolder = false;
    bool nameTooLong = false;  // for its folder, which the dialog refuses as it would
};

ChosenFile lookAt(std::string path, const std::string& suffix) {
    ChosenFile chosen;
    struct stat status {};
    bool found = ::stat(path.c_str(), &status) == 0;
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // A name without an extension gets the dialog's, unless it names a folder.
    if (!(found && S_ISDIR(status.st_mode)) && !suffix.empty() &&
        path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) {
        path += "." + suffix;
        found = ::stat(path.c_str(), &status) == 0;
    }
    chosen.path = path;
    chosen.exists = found;
    chosen.isFolder = found && S_ISDIR(status.st_mode);
    if (!found) {
        const long most = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        chosen.nameTooLong = most >= 0 && path.size() - (slash == std::string::npos ? 0 : slash + 1) > std::size_t(most);
    }
    return chosen;
}

// The dialog asks its own Replace question, which never runs out of its box for a long name. What
// is at the chosen name is looked at off the main thread: a folder that does not answer is named
// over the dialog, which stays for another choice.
class ReportSaveDialog final : public FileDialogKeepingChoice {
public:
    explicit ReportSaveDialog(QWidget* parent) : FileDialogKeepingChoice(parent) {
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    void accept() override {
        const QString file = chosenPathWithoutALook(*this);
        if (acceptMode() != QFileDialog::AcceptSave || file.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        if (looking_) return;  // one answer for presses made while it is looked at
        looking_ = true;
        const std::uint64_t look = ++look_;
        const std::string path = QFile::encodeName(file).toStdString();
        const std::string suffix = defaultSuffix().toStdString();
        QPointer<ReportSaveDialog> self(this);
        platform::PathLookup::run<ChosenFile>(
            "report:" + path, [path, suffix] { return lookAt(path, suffix); },
            [self, look](ChosenFile chosen) {
                if (self && self->look_ == look) self->decide(chosen);
            },
            [self, look, path] {
                if (!self || self->look_ != look) return;
                self->looking_ = false;
                const std::string::size_type slash = path.rfind('/');
                FolderDoesNotAnswerNote::show(*self, slash == std::string::npos || slash == 0 ? path : path.substr(0, slash));
            });
    }

    void done(int result) override {
        ++look_;  // an answer still to come decides nothing
        looking_ = false;
        QFileDialog::done(result);
    }

private:
    void decide(const ChosenFile& chosen) {
        looking_ = false;
        const QString file = QFile::decodeName(QByteArray::fromStdString(chosen.path));
        if (chosen.isFolder) {
            setDirectory(file);  // as the dialog does with a folder's name: opens it
            return;
        }
        if (chosen.nameTooLong) return;
        if (chosen.exists && !confirmReplace(QFileInfo(file).fileName())) return;
        acceptWith(file);
    }

    bool confirmReplace(const QString& fileName) {
        const QString name = fontMetrics().elidedText(fileName, Qt::ElideMiddle, kNameWidth);
        return QMessageBox::warning(this, windowTitle(), tr("%1 already exists.\nDo you want to replace it?").arg(name),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }

    std::uint64_t look_ = 0;
    bool looking_ = false;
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
    // The Desktop need not exist on Linux: the home folder then, never the working folder; nor
    // when it lies on a mount that does not answer, which the dialog would wait on.
    const bool isFolder = !request.folder.empty() && LocationQueries::shared().isFolder(request.folder).value_or(false);
    dialog->setDirectory(isFolder ? QFile::decodeName(QByteArray::fromStdString(request.folder)) : QDir::homePath());
    dialog->selectFile(QString::fromStdString(request.proposedName));
    return dialog;
}

std::optional<std::string> ResultsReportPanel::run(const ReportSavePanelRequest& request,
                                                   QWidget* parent) {
    std::unique_ptr<QFileDialog> dialog = makeDialog(request, parent);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return chosenPath(*dialog);
}

std::optional<std::string> ResultsReportPanel::chosenPath(const QFileDialog& dialog) {
    // The name as it was looked at: asking the dialog again would look at it on this thread.
    const auto* own = dynamic_cast<const ReportSaveDialog*>(&dialog);
    if (!own || !own->chosen() || own->chosen()->isEmpty()) return std::nullopt;
    return QFile::encodeName(*own->chosen()).toStdString();
}

void ResultsReportPanel::install(QWidget* parent) {
    QPointer<QWidget> guarded(parent);
    BaseReport::setSavePanel([guarded](const ReportSavePanelRequest& request) {
        return run(request, guarded.data());
    });
}
