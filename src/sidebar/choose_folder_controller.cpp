/*
 * Asks for a folder and reports back within the same call, so each completion given has run by the
 * time its method returns.
 */
#include "sidebar/choose_folder_controller.h"

#include <QFile>
#include <QFileDialog>

#include <sys/stat.h>

ChooseFolderController::ChooseFolderController(QWidget* parent, Chooser chooser)
    : parent_(parent), chooser_(std::move(chooser)) {}

void ChooseFolderController::chooseFolderToScanWithCompletion(
    const std::function<void(std::optional<std::string>)>& completion) {
    std::optional<std::string> path = chooser_ ? chooser_() : runPanel();
    // An empty path counts as a cancelled choice, so callers need to test the optional only.
    if (path && path->empty()) path.reset();
    if (completion) completion(path);
}

void ChooseFolderController::checkAccessFor(const std::string& path, bool isVolume,
                                            const std::function<void(bool)>& completion) {
    if (completion) completion(true);
}

bool ChooseFolderController::processUserAddedPath(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a folder passes, while a dangling one fails like a missing
    // path.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> ChooseFolderController::runPanel() const {
    const QString chosen = QFileDialog::getExistingDirectory(parent_, QString(), QString(),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return std::nullopt;
    // Gives the name back in the file system's encoding, the form stat expects.
    return QFile::encodeName(chosen).toStdString();
}
