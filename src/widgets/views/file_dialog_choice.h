#pragma once

// What a Qt file dialog's selectedFiles() would answer, worked out without a look at the file
// system. The dialog looks at a typed name on the main thread, which waits for as long as the
// name's mount does not answer; the caller looks at the answer off the main thread instead.

#include <QString>

class QFileDialog;

// The row picked in the dialog's list, else the name typed (a leading "~" is the home folder), in
// the dialog's folder unless it is a full path; empty when nothing is picked or typed.
QString chosenPathWithoutALook(const QFileDialog& dialog);
