// Pictures of the panel showing each kind of content, light and dark, for people to look at; and
// the panel's header with several items.

#include "preview/preview_panel.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "foundation/appearance.h"
#include "platform/appearance_service.h"
#include "platform/qt_run_loop.h"
#include "preview/preview_content_view.h"
#include "preview/quick_look_controller.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

// Writes one file for each kind of content the view tells apart: an image, a PDF page, a text and
// a folder. The directory must outlive the loading, which goes on after a file is handed over.
void writeFixtures(const testsupport::TempDir& dir) {
    // A new QImage has undefined pixels; the gradient fills the whole rectangle, so none of them
    // show.
    QImage photo(900, 600, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(70, 140, 220));
    sky.setColorAt(1, QColor(250, 200, 120));
    painter.fillRect(photo.rect(), sky);
    painter.setBrush(QColor(40, 90, 50));
    painter.setPen(Qt::NoPen);
    // The centre lies below the picture, which is 600 high: the top of the ellipse is at 900 - 420
    // = 480, so only a hill in the lowest 120 rows shows.
    painter.drawEllipse(QPoint(450, 900), 700, 420);
    painter.end();
    photo.save(QString::fromStdString(dir.str() + "/Meadow.png"));

    QPdfWriter writer(QString::fromStdString(dir.str() + "/Report.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A5));
    // Positions on the page are shares of the writer's width and height, so they hold at whatever
    // resolution it uses.
    QPainter page(&writer);
    QFont font = page.font();
    font.setPointSize(28);
    page.setFont(font);
    page.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter, QStringLiteral("Quarterly report"));
    page.fillRect(QRect(writer.width() / 8, writer.height() / 3, writer.width() * 3 / 4, writer.height() / 3),
                  QColor(60, 110, 180));
    // Ending the painter completes the document, so the file can be read once this function
    // returns.
    page.end();

    // The accented letter is given as its UTF-8 bytes, and the tags let the picture show whether
    // text is taken literally.
    dir.write("notes.txt",
              "Shopping\n- bread\n- caf\xc3\xa9 beans\n- <b>not bold</b>\n\nThe disk was full again on Tuesday.\n");
    std::filesystem::create_directory(dir.path() / "Projects");
}

}  // namespace

// Shows the panel empty first and then hands over one file after another, so each picture also
// depends on the controller reloading a panel that is already open.
TEST(PreviewPanelTest, PicturesOfEachKindOfContent) {
    platform::QtRunLoopAttachment mainQueue;  // the content comes back on the main queue
    testsupport::TempDir dir;
    writeFixtures(dir);
    QuickLookController controller;
    // No main window: the panel is made without a parent, and its key presses are sent to nobody.
    controller.mainWindow = [] { return nullptr; };
    const struct {
        const char* file;
        const char* picture;
        PreviewContent::Kind kind;
    } shots[] = {
        {"Meadow.png", "preview/panel-image", PreviewContent::Kind::image},
        {"Report.pdf", "preview/panel-pdf", PreviewContent::Kind::pdfPage},
        {"notes.txt", "preview/panel-text", PreviewContent::Kind::text},
        {"Projects", "preview/panel-folder", PreviewContent::Kind::facts},
    };
    controller.showPreviewPanel();
    PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
    ASSERT_NE(panel, nullptr);
    for (const auto& shot : shots) {
        controller.setFileItemByPath(dir.str() + "/" + shot.file);
        // Content arrives later through the main queue, so the event loop has to run until it is
        // there. The four kinds all differ, so content left from the file before would fail the
        // next check.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->contentView().content().has_value(); }, 20000)) << shot.file;
        EXPECT_EQ(panel->contentView().content()->kind, shot.kind) << shot.file;
        QTest::qWait(20);  // the text's layout settles its scroll bar
        for (const auto& look : kScreenshotLooks) {
            ScopedScreenshotLook appearance(look.appearance);
            panel->applyLook();
            EXPECT_TRUE(saveScreenshot(panel->grab().toImage(), QString::fromUtf8(shot.picture), look.suffix));
        }
    }
    // The panel is shared by the whole process, so it is removed for the next test. The controller
    // goes after it and then finds no panel to release.
    delete panel;
}

TEST(PreviewPanelTest, SeveralItemsShowOneAtATimeWithPreviousAndNext) {
    platform::QtRunLoopAttachment mainQueue;
    testsupport::TempDir dir;
    writeFixtures(dir);
    QuickLookController controller;
    controller.mainWindow = [] { return nullptr; };
    // Nothing controls a panel yet, so the items are only stored; the panel asks for them once the
    // controller has taken it.
    controller.setFileItems({}, {dir.str() + "/Meadow.png", dir.str() + "/notes.txt"});
    controller.showPreviewPanel();
    PreviewPanel* panel = PreviewPanel::existingPreviewPanel();
    ASSERT_NE(panel, nullptr);
    // Found in the order they were added as children, so this relies on the previous button being
    // made before the next one.
    auto buttons = panel->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    QToolButton* previous = buttons[0];
    QToolButton* next = buttons[1];
    EXPECT_TRUE(previous->isVisible());
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Moves from index 0 to 1, the last of two, so the next button has to go dead.
    next->click();
    EXPECT_EQ(panel->currentPreviewItemIndex(), 1);
    EXPECT_FALSE(next->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->contentView().content().has_value(); }, 20000));
    EXPECT_EQ(panel->contentView().content()->kind, PreviewContent::Kind::text);
    EXPECT_TRUE(saveScreenshot(panel->grab().toImage(), QStringLiteral("preview/panel-two-items")));
    // One item: no arrows.
    controller.setFileItemByPath(dir.str() + "/notes.txt");
    // The index was 1 and the list now has a single item, so the reload also has to cope with an
    // index past the end.
    EXPECT_FALSE(previous->isVisible());
    EXPECT_FALSE(next->isVisible());
    delete panel;
}

TEST(PreviewPanelTest, TextWithARunThatCannotBreakWrapsAnywhereOtherTextKeepsItsWords) {
    platform::QtRunLoopAttachment mainQueue;
    testsupport::TempDir dir;
    writeFixtures(dir);
    // One run of 300 * 1024 = 307200 letters with no place to break.
    dir.write("bundle.min.js", "var a=" + std::string(300 * 1024, 'x') + ";\n");
    // The line is 1999 characters long but its runs are only 999 each: the length of a run
    // decides, not that of the line.
    dir.write("spaced.txt", std::string(999, 'y') + " " + std::string(999, 'z') + "\n");
    const struct {
        const char* name;
        QTextOption::WrapMode wrap;
    } cases[] = {
        {"bundle.min.js", QTextOption::WrapAnywhere},
        {"notes.txt", QTextOption::WrapAtWordBoundaryOrAnywhere},
        {"spaced.txt", QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    // One view serves all the cases in turn. The first leaves it wrapping anywhere, so the later
    // ones also show that the mode is set back.
    PreviewContentView view;
    view.resize(480, 360);
    for (const auto& c : cases) {
        view.showFile(dir.str() + "/" + c.name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.content().has_value(); }, 20000)) << c.name;
        ASSERT_EQ(view.content()->kind, PreviewContent::Kind::text) << c.name;
        EXPECT_EQ(view.findChild<QPlainTextEdit*>()->wordWrapMode(), c.wrap) << c.name;
    }
}

// A text shown while the user switches the look takes the new look's ink and paper at once.
TEST(PreviewContentLook, ATextShownWhileTheLookChangesFollowsIt) {
    platform::QtRunLoopAttachment mainQueue;
    testsupport::TempDir dir;
    dir.write("notes.txt", "Shopping\n- bread\n");
    // The service is shared by the whole process, so the mode found here is put back at the end.
    platform::AppearanceService& service = platform::AppearanceService::shared();
    const platform::AppearanceMode before = service.forcedMode();
    service.setForcedMode(platform::AppearanceMode::light);
    PreviewContentView view;
    view.resize(320, 240);
    view.showFile(dir.str() + "/notes.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.content().has_value(); }, 20000));
    // The same text widget is read before and after the switch, so it has to be recoloured in
    // place, not replaced.
    const auto* text = view.findChild<QPlainTextEdit*>();
    const QColor lightPaper = text->palette().color(QPalette::Base);
    const QColor lightInk = text->palette().color(QPalette::Text);

    service.setForcedMode(platform::AppearanceMode::dark);
    // Read with no event loop run in between, so the change must happen within setForcedMode.
    // Lightness goes from 0 to 255.
    EXPECT_LT(text->palette().color(QPalette::Base).lightness(), 60) << "dark paper";
    EXPECT_GT(text->palette().color(QPalette::Text).lightness(), 180) << "light ink";
    service.setForcedMode(platform::AppearanceMode::light);
    EXPECT_EQ(text->palette().color(QPalette::Base), lightPaper);
    EXPECT_EQ(text->palette().color(QPalette::Text), lightInk);
    service.setForcedMode(before);
}
