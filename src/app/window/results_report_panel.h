#pragma once

// The modal save panel of the reports (scan/report/base_report.h asks for it through a hook, so the
// report writer needs no widgets).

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
    // Makes `run` the panel of every report; `parent` (may be none) must outlive the reports' use.
    static void install(QWidget* parent);
};
