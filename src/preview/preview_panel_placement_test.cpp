// Where the preview panel opens: its saved place, else beside the main window, always on a screen;
// and the panel itself opening there, light and dark pictures of it beside its main window.

#include "preview/preview_panel_placement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "foundation/appearance.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "preview/preview_panel.h"
#include "preview/quick_look_controller.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"

namespace {

// Two screens side by side, each with a 30 high top bar.
const std::vector<QRect> kScreens{QRect(0, 30, 1440, 870), QRect(1440, 30, 1280, 994)};
// Fits on either screen, so the cases below turn on the room beside the main window and not on
// shrinking.
const QSize kPanel(640, 560);

// Each case passes no saved frame, so the main window alone decides. For the left one, the right
// side would end at 1372 + 639 = 2011, past 1439, while the left side starts at 760 - 12 - 640 =
// 108, still on the screen.
TEST(PreviewPanelPlacement, BesideTheMainWindowOnItsScreenElseOverIt) {
    struct Case {
        const char* what;
        QRect mainWindow;
        QRect expected;
    };
    const Case cases[] = {
        {"right of it", QRect(100, 100, 600, 500), QRect(712, 100, 640, 560)},
        {"left of it, with no room on the right", QRect(760, 200, 600, 500), QRect(108, 200, 640, 560)},
        {"over it, centred, with room on neither side", QRect(300, 60, 800, 700), QRect(380, 130, 640, 560)},
        {"level with its top, yet kept above the screen's lower edge", QRect(100, 600, 600, 290),
         QRect(712, 340, 640, 560)},
        {"on the second screen, where most of the window is", QRect(1400, 100, 600, 500),
         QRect(2012, 100, 640, 560)},
        {"below the top bar", QRect(100, 0, 600, 500), QRect(712, 30, 640, 560)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(previewPanelFrame(kPanel, std::nullopt, c.mainWindow, kScreens), c.expected) << c.what;
    }
    // The free area's centre is (719, 464), and moveCenter puts the corner (639 / 2, 559 / 2) =
    // (319, 279) before it, in whole numbers: (400, 185).
    EXPECT_EQ(previewPanelFrame(kPanel, std::nullopt, std::nullopt, kScreens), QRect(400, 185, 640, 560))
        << "no main window: the first screen's centre";
    // Cut to 1440 x 870, the panel fits on neither side, is centred over the window and then
    // clamped to the one place left for it.
    EXPECT_EQ(previewPanelFrame(QSize(2000, 1200), std::nullopt, QRect(100, 100, 600, 500), kScreens),
              QRect(0, 30, 1440, 870))
        << "larger than the screen: as large as its free area";
    // With no area to keep it in, the panel takes the main window's own corner, with neither gap
    // nor clamp.
    EXPECT_EQ(previewPanelFrame(kPanel, std::nullopt, QRect(5, 6, 7, 8), {}), QRect(QPoint(5, 6), kPanel))
        << "no screen known";
}

// The main window leaves room on its right in each case, so a result at x = 712 would show that
// the saved frame was passed over.
TEST(PreviewPanelPlacement, ItsSavedPlaceWinsWhileItIsOnAScreen) {
    const QRect mainWindow(100, 100, 600, 500);
    struct Case {
        const char* what;
        QRect saved;
        QRect expected;
    };
    // The 1600 x 1000 frame touches both screens: 1440 x 870 of it lies on the first and only 160
    // x 970 on the second, so it is shrunk to the first.
    const Case cases[] = {
        {"as saved", QRect(900, 400, 500, 300), QRect(900, 400, 500, 300)},
        {"on the second screen", QRect(2000, 500, 500, 300), QRect(2000, 500, 500, 300)},
        {"partly past the right edge: moved in", QRect(2500, 500, 500, 300), QRect(2220, 500, 500, 300)},
        {"partly under the top bar: moved down", QRect(200, 10, 500, 300), QRect(200, 30, 500, 300)},
        {"larger than its screen: shrunk", QRect(0, 0, 1600, 1000), QRect(0, 30, 1440, 870)},
        {"on no screen (one unplugged): beside the main window", QRect(4000, 100, 500, 300),
         QRect(712, 100, 500, 300)},
    };
    // The saved size is passed as the panel's size too, so the frame that lies on no screen still
    // comes out 500 x 300 beside the main window.
    for (const Case& c : cases) {
        EXPECT_EQ(previewPanelFrame(c.saved.size(), c.saved, mainWindow, kScreens), c.expected) << c.what;
    }
}

// A negative x must survive the round trip, as a screen may lie left of the primary one; only
// width and height have to be above 0.
TEST(PreviewPanelPlacement, TheSavedTextReadsBack) {
    const QRect frame(-40, 25, 640, 560);
    EXPECT_EQ(previewPanelFrameFromText(previewPanelFrameText(frame)), frame);
    for (const char* bad : {"", "1 2 3", "1 2 3 4 5", "a b c d", "1 2 0 4", "1 2 3 -4", "1.5 2 3 4"}) {
        EXPECT_EQ(previewPanelFrameFromText(QString::fromLatin1(bad)), std::nullopt) << bad;
    }
}

// A plain main window: a frameless offscreen window has the frame it is given.
class Main : public QWidget {
public:
    // Bears the object name the controller looks for by default, though the fixture hands the
    // window over directly.
    Main() {
        setObjectName(QStringLiteral("MainWindow"));
        auto* layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Main window"));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        setGeometry(20, 30, 300, 200);
    }
    QLabel* label;
};

// Starts and ends each test without a panel and without a saved place, since both are shared by
// the whole process. The controller is declared after the window, so it is destroyed first.
class PreviewPanelOpening : public ::testing::Test {
protected:
    PreviewPanelOpening() {
        // Deleting null does nothing, so this also holds when no panel is left over. The panel
        // goes before the key is removed, so that a place stored as it goes cannot stay behind.
        delete PreviewPanel::existingPreviewPanel();
        defaults()->removeObjectForKey(PreviewPanel::kFrameKey);
        // Set before the first show, because the controller calls it there to find the panel's
        // parent.
        controller.mainWindow = [this] { return &main; };
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    ~PreviewPanelOpening() override {
        // Runs before the members are destroyed, so the panel is gone while its parent window and
        // its controller still exist.
        delete PreviewPanel::existingPreviewPanel();
        defaults()->removeObjectForKey(PreviewPanel::kFrameKey);
    }
    static std::shared_ptr<platform::UserDefaults> defaults() { return platform::UserDefaults::standard(); }
    // The panel at the size it is given, opened by its controller.
    PreviewPanel* open(QSize size = QSize(320, 260)) {
        // Makes the panel ahead of the controller, which then gets this same one; that leaves a
        // moment to size it before it is placed.
        PreviewPanel* panel = PreviewPanel::sharedPreviewPanel(&main);
        // Only a hidden panel is resized. When a place is saved, the saved size replaces this one
        // on opening.
        if (!panel->isVisible()) panel->resize(size);
        controller.showPreviewPanel();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
        return panel;
    }

    Main main;
    QuickLookController controller;
};

TEST_F(PreviewPanelOpening, ItOpensBesideTheMainWindowThenWhereItWasClosed) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Computed afresh at each call, because the main window moves during the test.
    const auto besideMain = [this] {
        return QPoint(main.frameGeometry().right() + 1 + kPreviewPanelGap, main.frameGeometry().top());
    };
    PreviewPanel* panel = open();
    EXPECT_EQ(panel->frameGeometry().topLeft(), besideMain()) << "right of the main window";
    EXPECT_TRUE(screen.contains(panel->frameGeometry()));

    // Moved by hand to a place that is not beside the main window, so the next opening can tell a
    // restored place from a computed one. The main window then moves as well, for the same reason.
    panel->move(200, 250);
    controller.closePreviewPanel();
    main.move(300, 300);
    EXPECT_EQ(open()->frameGeometry().topLeft(), QPoint(200, 250)) << "where it was closed, not beside the main window";

    delete PreviewPanel::existingPreviewPanel();  // the end of a run: open, it keeps its place
    EXPECT_EQ(open()->frameGeometry().topLeft(), QPoint(200, 250)) << "a new run";

    // Closed before the key is written, since closing stores the panel's own place under that key
    // and would replace the made-up one.
    controller.closePreviewPanel();
    defaults()->setObject(platform::PlistValue(std::string("9000 9000 320 260")), PreviewPanel::kFrameKey);
    main.move(20, 30);
    EXPECT_EQ(open()->frameGeometry().topLeft(), besideMain()) << "a saved place on no screen";
}

TEST_F(PreviewPanelOpening, ALargePanelBesideNoRoomLiesOverTheMainWindowOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Leaves 100 pixels free on each side, less the gap of 12, while the panel is half the screen
    // wide; so it fits neither right nor left.
    main.setGeometry(screen.left() + 100, screen.top() + 80, screen.width() - 200, screen.height() - 160);
    PreviewPanel* panel = open(QSize(screen.width() / 2, screen.height() / 2));
    EXPECT_TRUE(screen.contains(panel->frameGeometry()));
    // The window system's frame around the panel is known only once it has shown.
    const QPoint off = panel->frameGeometry().center() - main.frameGeometry().center();
    // The allowance is twice what the window frame adds to the width. Without a window frame it is
    // 0 and the centres must agree exactly.
    EXPECT_LE(off.manhattanLength(), 2 * (panel->frameGeometry().width() - panel->width())) << "centred over it";
}

// Closed with Escape, it opens again exactly where it was, also when its first place had to keep
// it on the screen: its frame, known only once shown, counts from the first opening on.
TEST_F(PreviewPanelOpening, ClosedWithEscapeItOpensAgainExactlyWhereItWas) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the screen high, so beside the window in the second case, whose top is 150 above the
    // screen's bottom, it has to be moved up. The third window leaves only 10 pixels at each side,
    // so there the panel lies over it.
    const QSize panelSize(screen.width() / 3, screen.height() / 2);
    const struct {
        const char* where;
        QRect mainWindow;
    } cases[] = {
        {"beside the main window", QRect(screen.left() + 20, screen.top() + 30, 300, 200)},
        {"kept above the screen's bottom", QRect(screen.left() + 20, screen.bottom() - 150, 300, 140)},
        {"over a wide main window", QRect(screen.left() + 10, screen.top() + 10, screen.width() - 20, screen.height() - 20)},
    };
    for (const auto& c : cases) {
        // Each case needs a first opening, so neither the panel nor the place saved by the case
        // before may remain.
        delete PreviewPanel::existingPreviewPanel();
        defaults()->removeObjectForKey(PreviewPanel::kFrameKey);
        main.setGeometry(c.mainWindow);
        PreviewPanel* panel = open(panelSize);
        // The panel may be placed a second time once its window frame is known, so its frame is
        // read only after events have run for a moment.
        QTest::qWait(20);
        const QRect first = panel->frameGeometry();
        EXPECT_TRUE(screen.contains(first)) << c.where;
        // Sent to the native window, so the key takes the way a real one does, through Qt's own
        // event delivery.
        QTest::keyClick(panel->windowHandle(), Qt::Key_Escape);
        ASSERT_FALSE(panel->isVisible()) << c.where;
        // Asks for the default size, not panelSize: the frames agree only if the saved size wins
        // as well as the saved corner.
        panel = open();
        QTest::qWait(20);
        EXPECT_EQ(panel->frameGeometry(), first) << c.where;
        controller.closePreviewPanel();
    }
}

// The screen with the main window and the panel beside it, light and dark.
TEST_F(PreviewPanelOpening, PicturesOfThePanelBesideItsMainWindow) {
    platform::QtRunLoopAttachment mainQueue;  // the content comes back on the main queue
    testsupport::TempDir dir;
    const auto notes = dir.write("notes.txt", "Shopping\n- bread\n- beans\n\nThe disk was full again.\n");
    controller.setFileItemByPath(notes.string());
    for (const auto& look : kScreenshotLooks) {
        ScopedScreenshotLook current(look.appearance);
        const bool dark = look.appearance == Appearance::dark;
        QPalette palette = main.palette();
        palette.setColor(QPalette::Window, dark ? QColor(0x26, 0x28, 0x2d) : QColor(0xf5, 0xf5, 0xf7));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xe6, 0xe6, 0xe6) : QColor(0x1d, 0x1d, 0x1f));
        main.setPalette(palette);
        main.setAutoFillBackground(true);
        PreviewPanel* panel = open();
        // A fixed wait gives the text time to arrive; the test itself checks only that the picture
        // is saved.
        QTest::qWait(200);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QImage picture(screen.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(dark ? QColor(0x11, 0x12, 0x16) : QColor(0xc9, 0xd3, 0xde));
        QPainter painter(&picture);
        // The panel is drawn last, so it lies on top where the two overlap. Taking off the
        // screen's corner turns global positions into pixels of the picture.
        for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(panel)}) {
            painter.drawPixmap(window->frameGeometry().topLeft() - screen.topLeft(), window->grab());
        }
        painter.end();
        EXPECT_TRUE(saveScreenshot(picture, QStringLiteral("preview/panel_beside_main_window"), look.suffix));
        controller.closePreviewPanel();
        // Closing has just stored the panel's place; without this the next look would open there
        // and not beside the main window.
        defaults()->removeObjectForKey(PreviewPanel::kFrameKey);
    }
}

}  // namespace
