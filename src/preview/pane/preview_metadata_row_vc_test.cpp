/*
 * Drives the row as its owner would, with configure(), setStatus() and real mouse clicks, and
 * reads the result back from its fields. The path test follows one row through limit, click and a
 * new configure(), so its steps depend on their order. The other tests each build a fresh row.
 */
#include "preview/pane/preview_metadata_row_vc.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"

namespace {

TEST(PreviewMetadataRowTest, APathWrapsToThreeLinesUntilClickedAndAgainAfterTheNextConfigure) {
    PreviewMetadataRowVC row;
    row.resize(240, 60);
    row.configure(PreviewMetadataType::path, "/home/a/Documents/Projects/2026/very/long/path/report.pdf", std::nullopt);
    EXPECT_EQ(row.maximumNumberOfLines(), 3);
    EXPECT_TRUE(row.valueField()->wordWrap());
    EXPECT_EQ(row.valueTopConstraint(), 1);
    EXPECT_EQ(row.valueField()->clickDelegate(), &row);
    // Kept to compare with after the click and the next configure().
    const int limited = row.valueField()->maximumHeight();
    EXPECT_LT(limited, 60);

    row.show();
    QTest::mouseClick(row.valueField(), Qt::LeftButton);
    EXPECT_EQ(row.maximumNumberOfLines(), 0);
    EXPECT_EQ(row.valueField()->maximumHeight(), QWIDGETSIZE_MAX);

    row.configure(PreviewMetadataType::path, "/x", std::nullopt);
    EXPECT_EQ(row.maximumNumberOfLines(), 3);
    // The limit comes from the line height and not from the text, so the short "/x" gets the same
    // maximum as the long path.
    EXPECT_EQ(row.valueField()->maximumHeight(), limited);

    // Longer than three lines: an ellipsis ends the third, no half line shows under it; a click
    // shows it whole.
    const QString longPath = QStringLiteral("/tmp/ordwell-machine-L9FeyJ/mnt/Data/Projects/ordwell/notes for the "
                                            "release of the next version of the program.txt");
    row.configure(PreviewMetadataType::path, longPath.toStdString(), std::nullopt);
    // Lets pending layout work run, so the text is read after the field has its width.
    QApplication::processEvents();
    const QString shown = row.valueField()->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(row.valueField()->heightForWidth(row.valueField()->width()), row.valueField()->maximumHeight());
    QTest::mouseClick(row.valueField(), Qt::LeftButton);
    // The click must bring back the full text, which only works because the row keeps it apart
    // from the cut one.
    EXPECT_EQ(row.valueField()->text(), longPath);
}

TEST(PreviewMetadataRowTest, OtherRowsKeepOneLineAndNeverListenToClicks) {
    PreviewMetadataRowVC row;
    row.configure(PreviewMetadataType::size, "1.2 MB", std::nullopt);
    EXPECT_EQ(row.maximumNumberOfLines(), 1);
    EXPECT_FALSE(row.valueField()->wordWrap());
    EXPECT_EQ(row.valueTopConstraint(), -1);
    EXPECT_EQ(row.valueField()->clickDelegate(), nullptr);
    EXPECT_EQ(row.nameField()->attributedString().string(), "Size");
    EXPECT_EQ(row.nameField()->attributedString().attributesAt(0).foregroundColor,
              FigmaColor::varRightsidebarRowInfoSubtitle.color());
}

TEST(PreviewMetadataRowTest, AStatusShowsInParenthesesAndGoesAgainWithItsConstraint) {
    PreviewMetadataRowVC row;
    row.configure(PreviewMetadataType::kind, "Folder", std::string("hidden"));
    // The row is never shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the field itself was hidden.
    EXPECT_FALSE(row.statusField()->isHidden());
    EXPECT_TRUE(row.statusTrailingConstraintActive());
    EXPECT_EQ(row.statusField()->attributedString().string(), "(hidden)");

    row.setStatus(std::nullopt);
    EXPECT_TRUE(row.statusField()->isHidden());
    EXPECT_FALSE(row.statusTrailingConstraintActive());
}

TEST(PreviewMetadataRowTest, ValuesAreShownAsWrittenNeverAsMarkup) {
    PreviewMetadataRowVC row;
    row.resize(400, 18);
    // The byte \xff is not valid UTF-8 and cannot come through unchanged, so only the text before
    // it is compared below.
    const std::string name = "/tmp/<b>bold<i>\xff.txt";
    row.configure(PreviewMetadataType::path, name, std::nullopt);
    EXPECT_EQ(row.valueField()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(row.valueField()->text().startsWith(QStringLiteral("/tmp/<b>bold<i>")));
}

}  // namespace
