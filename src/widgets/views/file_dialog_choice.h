#pragma once

// What a Qt file dialog's selectedFiles() would answer, worked out without a look at the file
// system. The dialog looks at a typed name on the main thread, which waits for as long as the
// name's mount does not answer; the caller looks at the answer off the main thread instead.

#include <QString>

class QFileDialog;

// The name in the dialog's name field (a leading "~" is the home folder), in the dialog's folder
// unless it is a full path, else the row picked in its list; empty when nothing is typed or picked.
// The field first: it holds what the user typed last, and a picked row puts its name there.
QString chosenPathWithoutALook(const QFileDialog& dialog);
