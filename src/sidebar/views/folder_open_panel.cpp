#include "sidebar/views/folder_open_panel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QWindow>

#include <memory>

#include "scan/locations/location_queries.h"
#include "widgets/views/file_dialog_choice.h"

namespace {

// The folder the last panel confirmed, for the whole run.
QString& lastChosenFolder() {
    static QString folder;
    return folder;
}

// A press outside the name field's completion list only closes the list (the completer takes
// it), so a click on Select right after typing a path did nothing. The press goes on to whatever
// of the dialog lies under the pointer once the list is down.
class CompletionListPassesPresses final : public QObject {
public:
    CompletionListPassesPresses(QWidget* list, QFileDialog* dialog) : QObject(dialog), list_(list), dialog_(dialog) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != list_ || event->type() != QEvent::MouseButtonPress || !list_->isVisible()) return false;
        auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPosition().toPoint();
        if (list_->rect().contains(list_->mapFromGlobal(global))) return false;
        QWidget* under = QApplication::widgetAt(global);
        QWindow* window = under && under->window() == dialog_ ? dialog_->windowHandle() : nullptr;
        if (!window) return false;
        list_->hide();
        const QPointF local = window->mapFromGlobal(press->globalPosition());
        QMouseEvent forwarded(QEvent::MouseButtonPress, local, local, press->globalPosition(), press->button(),
                              press->buttons(), press->modifiers(), press->pointingDevice());
        QCoreApplication::sendEvent(window, &forwarded);
        return true;
    }

private:
    QPointer<QWidget> list_;
    QPointer<QFileDialog> dialog_;
};

// Qt's dialog looks at the chosen folder on this thread as it accepts it, and again for its
// selected files: a folder on a mount that stopped answering held the window. The choice is
// taken as the user made it, without a look; the choose-folder controller looks at it off the
// main thread and names a folder that does not answer.
class FolderChoiceDialog final : public FileDialogKeepingChoice {
public:
    FolderChoiceDialog() = default;

    void accept() override {
        const QString folder = chosenPathWithoutALook(*this);
        acceptWith(folder.isEmpty() ? directory().absolutePath() : folder);  // nothing picked: the folder shown
    }
};

QStringList chosenFolders(const QFileDialog& dialog) {
    const auto& chosen = static_cast<const FolderChoiceDialog&>(dialog).chosen();
    return chosen ? QStringList{*chosen} : QStringList{};
}

}  // namespace

FolderOpenPanel::FolderOpenPanel(const OpenDialogMode& mode) : dialog_(new FolderChoiceDialog) {
    // Not the working folder: the one chosen last, else the home folder. The last one may lie on
    // a mount that stopped answering: asked under a short limit.
    const QString last = lastChosenFolder();
    const bool lastIsFolder =
        !last.isEmpty() && LocationQueries::shared().isFolder(QFile::encodeName(last).toStdString()).value_or(false);
    dialog_->setDirectory(lastIsFolder ? last : QDir::homePath());
    dialog_->setFileMode(QFileDialog::Directory);
    dialog_->setOption(QFileDialog::ShowDirsOnly, true);
    dialog_->setWindowTitle(QString::fromStdString(mode.message()));
    dialog_->setLabelText(QFileDialog::Accept, QString::fromStdString(mode.buttonTitle()));
    for (QCompleter* completer : dialog_->findChildren<QCompleter*>())
        if (QAbstractItemView* list = completer->popup()) new CompletionListPassesPresses(list, dialog_);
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
            const QStringList chosen = chosenFolders(*dialog);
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
    for (const QString& chosen : chosenFolders(*dialog_)) {
        if (chosen.isEmpty() || chosen.contains(QChar::ReplacementCharacter)) continue;
        paths.push_back(QFile::encodeName(chosen).toStdString());
    }
    return paths;
}

QFileDialog* FolderOpenPanel::dialog() const { return dialog_; }
