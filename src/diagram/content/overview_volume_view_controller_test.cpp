/*
 * Tests the overview by itself, without the controller that normally holds it: the icon and its
 * position, the rows, the texts and the clicks. Several tests show a second location in the same
 * overview, because the widgets are reused and nothing of the first may remain. The last test
 * saves pictures of a home folder and of a volume in each screenshot look.
 */
#include "diagram/content/overview_volume_view_controller.h"

#include <QLabel>
#include <QTest>

#include <filesystem>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "diagram/content/content_test_support.h"
#include "foundation/paths_generator.h"
#include "scan/locations/top_level_item.h"
#include "scan/locations/volume_item.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

using content_test::BundleTest;

struct Overview : OverviewVolumeViewController {
    Overview() {
        // Wide enough for the full block of 440, which then starts at (560 - 440) / 2 = 60.
        view()->resize(560, 460);
        view()->show();
    }
    std::vector<bool> shownRows() const {
        std::vector<bool> shown;
        for (int i = 0; i < kRowCount; ++i) {
            // A caption and its value must be hidden together, so the state of the value can stand
            // for the whole row.
            EXPECT_EQ(pLabels()[i]->isHidden(), vLabels()[i]->isHidden()) << i;
            shown.push_back(!vLabels()[i]->isHidden());
        }
        return shown;
    }
};

std::shared_ptr<FolderItem> homeFolder() {
    const std::string home = PathsGenerator::GetInstance().getHomeDirectory();
    // Makes the folder if it is missing and does nothing if it exists. The path must be the very
    // string of getHomeDirectory(), since show() compares the two.
    std::filesystem::create_directories(home);
    return FolderItem::initWithPath(home, "Home", 0, 0, 0);
}

}  // namespace

class OverviewVolumeViewControllerTest : public BundleTest {};

TEST_F(OverviewVolumeViewControllerTest, HomeFolderHasTheBigPictureAndOtherPlacesTheirDesktopIcon) {
    testsupport::TempDir dir;
    Overview overview;
    overview.show(*homeFolder());
    EXPECT_EQ(overview.iconSide(), 160);
    EXPECT_EQ(overview.iconLeading(), 14);
    // An icon as high as the block leaves (160 - 160) / 2 = 0 above it.
    EXPECT_EQ(overview.iconImgView()->geometry(), QRect(14, 0, 160, 160));
    ASSERT_FALSE(overview.iconImgView()->pixmap().isNull());
    // Kept as an image of its own, as the next show() replaces the label's pixmap.
    const QImage home = overview.iconImgView()->pixmap().toImage();

    overview.show(*FolderItem::initWithPath(dir.str(), "Elsewhere", 0, 0, 0));
    EXPECT_EQ(overview.iconSide(), 121);
    EXPECT_EQ(overview.iconLeading(), 34);
    // In whole numbers (160 - 121) / 2 is 19.
    EXPECT_EQ(overview.iconImgView()->geometry().topLeft(), QPoint(34, (160 - 121) / 2));
    EXPECT_NE(overview.iconImgView()->pixmap().toImage(), home);
}

TEST_F(OverviewVolumeViewControllerTest, RowsShowForFoldersAndVolumesAndHideWhatIsMissing) {
    testsupport::TempDir dir;
    Overview overview;
    overview.show(*FolderItem::initWithPath(dir.str(), "Folder", 0, 0, 0));
    EXPECT_EQ(overview.shownRows(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(overview.pLabels()[3]->attributedString().string(), "Where:");
    // The tooltip of the last row holds the full path of the parent folder.
    EXPECT_EQ(overview.vLabels()[3]->toolTip().toStdString(), dir.path().parent_path().string());
    EXPECT_TRUE(overview.vLabels()[0]->toolTip().isEmpty());

    // A volume whose file system cannot be read keeps the kind alone.
    overview.show(*VolumeItem::initWithPath((dir.path() / "unmounted").string(), "Gone", 0, 0, 0));
    // The same overview showed four rows for the folder just before, so this also proves that rows
    // 1 to 3 are hidden again and, below, that the old path is gone from the tooltip.
    EXPECT_EQ(overview.shownRows(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(overview.vLabels()[0]->attributedString().string(), "-");
    EXPECT_TRUE(overview.vLabels()[3]->toolTip().isEmpty());
}

TEST_F(OverviewVolumeViewControllerTest, NamesAreShownAsTextNeverAsMarkup) {
    Overview overview;
    // The first name has a tag and an entity that markup would swallow. The second has two bytes
    // that are not valid UTF-8: \xe9 without the bytes that should follow it, and \xff, which
    // never occurs there.
    for (const std::string& name : {std::string("<b>bold</b> &amp;"), std::string("caf\xe9 \xff")}) {
        overview.show(*FolderItem::initWithPath("/nonexistent/x", name, 0, 0, 0));
        const QString shown = overview.topItemNameLabel()->attributedString().text();
        EXPECT_EQ(shown, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    // Checks the last name of the loop, which is still shown. The comparison above converts the
    // bytes in the same way on both sides, so it alone would not show that they were replaced.
    EXPECT_TRUE(overview.topItemNameLabel()->attributedString().text().contains(QChar::ReplacementCharacter));
}

TEST_F(OverviewVolumeViewControllerTest, InfoLineMakesTheButtonNameBold) {
    Overview overview;
    const AttributedString& info = overview.infoLabel()->attributedString();
    EXPECT_EQ(info.string(), "Click the Start Scanning button to review its content");
    const auto fontAt = [&](int index) { return info.attributesAt(index).font; };
    // Index 10, after "Click the ", where the bold words begin.
    const int bold = static_cast<int>(info.text().indexOf(QStringLiteral("Start")));
    // Both fonts must be there before their weights are read.
    ASSERT_TRUE(fontAt(0) && fontAt(bold));
    EXPECT_GT(fontAt(bold)->weight, fontAt(0)->weight);
}

TEST_F(OverviewVolumeViewControllerTest, OnlyADoubleClickInsideTheBlockScans) {
    Overview overview;
    int scans = 0;
    const QPointF inside = QRectF(overview.volumeInfoContainer()->geometry()).center();
    // Left of and above the block, so in the view but not in the block.
    const QPointF outside(2, 2);
    // An empty std::function throws when called, so this passes only because mouseDown() checks
    // for it.
    overview.mouseDown(2, inside);  // no action yet
    overview.setScanAction([&] { ++scans; });
    struct Case {
        int clicks;
        QPointF point;
        int scans;
    };
    for (const Case& c : {Case{1, inside, 0}, Case{3, inside, 0}, Case{2, outside, 0}, Case{2, inside, 1}}) {
        // Set back for each case, so the expected number belongs to that click alone.
        scans = 0;
        overview.mouseDown(c.clicks, c.point);
        EXPECT_EQ(scans, c.scans) << c.clicks << " at " << c.point.x() << "," << c.point.y();
    }
    // Through the view's own events.
    scans = 0;
    // Goes through the root view's event handling, and so also tests the callback that the
    // constructor connects to mouseDown().
    QTest::mouseDClick(overview.view(), Qt::LeftButton, {}, inside.toPoint());
    EXPECT_EQ(scans, 1);
}

TEST_F(OverviewVolumeViewControllerTest, PicturesOfTheHomeFolderAndOfAVolume) {
    auto volume = VolumeItem::initWithPath("/", "Root Volume", 0, 0, 0);
    volume->setDAVolumeKind("ext4");
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook appearance(look.appearance);
        // Built anew inside each look, since the texts get their styles in the constructor and in
        // show(); it is also destroyed before the look ends.
        Overview overview;
        overview.show(*homeFolder());
        EXPECT_TRUE(saveScreenshot(content_test::pictureOnWindowColour(overview.view()), "overview/home-folder",
                                   look.suffix));
        overview.show(*volume);
        EXPECT_TRUE(saveScreenshot(content_test::pictureOnWindowColour(overview.view()), "overview/volume",
                                   look.suffix));
    }
}
