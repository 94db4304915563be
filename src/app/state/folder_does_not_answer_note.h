#pragma once

// The note over a dialog that a path the user picked in it did not answer, in the hang alert's
// words: "Information about some folders cannot be obtained" and "<path> — did not answer within
// 1 s" (the path looks' limit), the home folder written as "~". Window-modal over the dialog: it
// returns at once and the dialog stays for another choice. While a note names a path, a second
// one for the same path is not shown. Main thread only.

#include <string>

class QMessageBox;
class QWidget;

class FolderDoesNotAnswerNote {
public:
    // The shown note, or the one already up for `path`.
    static QMessageBox* show(QWidget& dialog, const std::string& path);
};
