#pragma once

// What a Qt file dialog's selectedFiles() would answer, worked out without a look at the file
// system. The dialog looks at a typed name on the main thread, which waits for as long as the
// name's mount does not answer; the caller looks at the answer off the main thread instead.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <optional>

// The name in the dialog's name field (a leading "~" is the home folder), in the dialog's folder
// unless it is a full path, else the row picked in its list; empty when nothing is typed or picked.
// The field first: it holds what the user typed last, and a picked row puts its name there.
QString chosenPathWithoutALook(const QFileDialog& dialog);

// A file dialog that keeps the name it was accepted with, so that nobody asks selectedFiles()
// afterwards (which looks at a typed name on the main thread).
class FileDialogKeepingChoice : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The name the dialog was accepted with; none before.
    const std::optional<QString>& chosen() const { return chosen_; }

protected:
    // Ends the dialog as accepted with `path`, telling it as the dialog itself does.
    void acceptWith(const QString& path) {
        chosen_ = path;
        emit filesSelected(QStringList{path});
        emit fileSelected(path);
        QDialog::accept();
    }

private:
    std::optional<QString> chosen_;
};
