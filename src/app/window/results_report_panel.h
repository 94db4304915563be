#pragma once

// The modal save panel of the reports (scan/report/base_report.h asks for it through a hook, so the
// report writer needs no widgets). The folder it opens in and the chosen name are looked at off
// the main thread: a remembered folder that does not answer gives the home folder, a chosen one
// is named over the dialog and nothing is saved.

#include <memory>
#include <optional>
#include <string>

#include "scan/report/base_report.h"

class QFileDialog;
class QWidget;

class ResultsReportPanel {
public:
    // The dialog for a request, set up but not shown: saving, one "csv" filter, the proposed
    // name in the folder given.
    static std::unique_ptr<QFileDialog> makeDialog(const ReportSavePanelRequest& request,
                                                   QWidget* parent);
    // Runs the dialog modally; the chosen path as the file system's bytes, or none.
    static std::optional<std::string> run(const ReportSavePanelRequest& request, QWidget* parent);
    // The path a dialog of makeDialog was accepted with, as the file system's bytes; none when it
    // was not accepted. Looks at nothing.
    static std::optional<std::string> chosenPath(const QFileDialog& dialog);
    // Makes `run` the panel of every report; `parent` (may be none) must outlive the reports' use.
    static void install(QWidget* parent);
};
