#include "app/window/results_report_panel.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>

#include "testsupport/temp_home.h"

TEST(ResultsReportPanel, DialogSavesOneCsvUnderTheProposedNameInTheFolder) {
    testsupport::TempDir dir;
    const ReportSavePanelRequest request{"csv", "ORXScannedResults-20240305-140709.csv", dir.str()};
    std::unique_ptr<QFileDialog> dialog = ResultsReportPanel::makeDialog(request, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"*.csv"});
    EXPECT_EQ(dialog->defaultSuffix(), "csv");
    EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()).canonicalFilePath(),
              QFileInfo(QString::fromStdString(dir.str())).canonicalFilePath());
    const QStringList selected = dialog->selectedFiles();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected.front().endsWith("/ORXScannedResults-20240305-140709.csv")) << selected.front().toStdString();
}
