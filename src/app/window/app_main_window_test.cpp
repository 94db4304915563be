/*
 * Drives the main window with synthetic key and mouse events and checks what comes out: which keys
 * reach the listener or the base class, who holds the focus, where the title band's parts lie, and
 * what a drag or double click does. Each test builds its own Window, which is shown and active
 * before the test body starts. The title bar layout, the window mover and the forced appearance
 * are process-wide, so a value set in one test would be seen by the next.
 */
#include "app/window/app_main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <string>
#include <vector>

#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "platform/title_bar_layout.h"
#include "testsupport/screenshot.h"
#include "widgets/views/app_main_window_listener.h"
#include "widgets/views/path_controls.h"

namespace {

// Records the keys that reach the base window (its modifier handling is what it does with them).
class RecordingWindow : public AppMainWindow {
public:
    std::vector<int> keysAtBase;

protected:
    // The key is noted before it is passed on, so the base class still acts on it as in the plain
    // window.
    void flagsChanged(QKeyEvent* event) override {
        keysAtBase.push_back(event->key());
        AppMainWindow::flagsChanged(event);
    }
};

struct Listener : AppMainWindowListener {
    bool handles = true;
    std::vector<int> keys;
    // The key is recorded whatever the answer, so a test can tell a listener that declined from
    // one that was not asked.
    bool appMainWindowWithHandle(QKeyEvent* event) override {
        keys.push_back(event->key());
        return handles;
    }
};

// The window's button images come from the kit's bundle in the built application.
struct BuiltBundle {
    // This is a base of Window rather than a member because bases are constructed before members:
    // the bundle is set by the time the window is built.
    BuiltBundle() { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
};

// A window with a line edit and a path bar in its content view.
struct Window : BuiltBundle {
    Window() {
        auto* content = new MainWindowContentView;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(40, 70, 40, 40);
        edit = new QLineEdit("Search");
        path = new VXPathControl;
        path->setURL("/home/user/Documents");
        layout->addWidget(edit);
        layout->addWidget(path);
        layout->addStretch();
        window.setContentView(content);
        window.resize(480, 300);
        window.show();
        window.activateWindow();
        // The fatal ASSERT macros return from the function and cannot be used in a constructor, so
        // a failure here is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    // The cast holds because the constructor installs a MainWindowContentView; a test that sets
    // another kind of content view must not call this.
    MainWindowContentView* content() const { return static_cast<MainWindowContentView*>(window.contentView()); }
    RecordingWindow window;
    // Both pointers are non-owning: the layout makes the widgets children of the content view,
    // which deletes them.
    QLineEdit* edit;
    VXPathControl* path;
};

}  // namespace

TEST(AppMainWindow, KeysTheFocusLeavesGoToTheListenerFirst) {
    Window w;
    auto listener = std::make_shared<Listener>();

    // No listener: the base gets the key.
    QTest::keyClick(w.edit, Qt::Key_Shift);
    // A click is a press and a release, yet one entry is expected for it.
    EXPECT_EQ(w.window.keysAtBase, (std::vector<int>{Qt::Key_Shift}));

    w.window.setListener(listener);
    QTest::keyClick(w.edit, Qt::Key_Shift);
    QTest::keyClick(w.edit, Qt::Key_A);  // the line edit takes it itself
    EXPECT_EQ(listener->keys, (std::vector<int>{Qt::Key_Shift})) << "only what the focused widget left";
    EXPECT_EQ(w.window.keysAtBase.size(), 1u) << "a handled key never reaches the base";

    // The listener is still asked but answers false, so the base's count goes from 1 to 2. Once
    // the listener is gone the key goes straight to the base, and the count becomes 3.
    listener->handles = false;
    QTest::keyClick(w.edit, Qt::Key_Shift);
    EXPECT_EQ(w.window.keysAtBase.size(), 2u) << "a declined key goes on";

    listener.reset();  // held weakly
    QTest::keyClick(w.edit, Qt::Key_Shift);
    EXPECT_EQ(w.window.keysAtBase.size(), 3u);
}

TEST(AppMainWindow, TheFullScreenItemSaysWhereTheWindowWillGo) {
    Window w;
    QAction item;
    // Disabled first, so that the check below passes only if validation itself enables the item.
    item.setEnabled(false);
    w.window.validateFullScreenItem(&item);
    EXPECT_EQ(item.text(), "Enter Full Screen");
    EXPECT_TRUE(item.isEnabled());
    w.window.customToggleFullScreen(&item);
    // The switch may finish after the call returns, and the second title means nothing until it
    // has.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window.isFullScreen(); }));
    w.window.validateFullScreenItem(&item);
    EXPECT_EQ(item.text(), "Exit Full Screen");
}

TEST(AppMainWindow, ThePathBarNeverTakesTheFocus) {
    Window w;
    // If the edit did not start with the focus, the comparisons below would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), w.edit);
    QTest::mouseClick(w.path, Qt::LeftButton, {}, QPoint(10, w.path->height() / 2));
    EXPECT_EQ(QApplication::focusWidget(), w.edit) << "a click keeps the focus where it was";
    w.path->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), w.edit) << "nor does a direct request move it";
    // A view that refuses the focus gives false and leaves the focus alone, while a null view
    // clears it and gives true.
    EXPECT_FALSE(w.window.makeFirstResponder(w.path));
    EXPECT_EQ(QApplication::focusWidget(), w.edit);
    EXPECT_TRUE(w.window.makeFirstResponder(nullptr));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

TEST(AppMainWindow, TheControlsAreModernAndTheBorderFollowsTheScreensDensity) {
    Window w;
    EXPECT_EQ(w.window.controlsType(), ControlsType::modern);
    EXPECT_EQ(w.window.controlsLeading(), 26);
    EXPECT_EQ(w.window.controlsTop(), 26);
    EXPECT_TRUE(w.window.canBecomeMainWindow());

    // The border is one device pixel expressed in points: 1 / 2.0 = 0.5 on a dense screen. An
    // unknown density is treated like 2.0.
    EXPECT_EQ(MainWindowContentView::borderWidthFor(1.0), 1);
    EXPECT_EQ(MainWindowContentView::borderWidthFor(2.0), 0.5);
    EXPECT_EQ(MainWindowContentView::borderWidthFor(std::nullopt), 0.5);
    EXPECT_EQ(w.content()->borderWidth(), 1) << "the offscreen screen has one pixel per point";
}

TEST(AppMainWindow, TheTitleBandHoldsTheMenuTheSupportButtonsAndTheWindowsButtonsInARow) {
    Window w;
    const QRect support = w.window.supportBtnsContainer()->geometry();
    // The row is mapped into window coordinates so that it can be compared with the support
    // buttons and the window's width.
    const QRect buttons(w.window.stackView()->mapTo(&w.window, QPoint()), w.window.stackView()->size());
    EXPECT_EQ(support.size(), AppMainWindow::kSupportButtonsSize);
    // QRect::right() is the last column inside the rectangle, hence the + 1. For a width of 480
    // the row ends at 480 - 26 - 7 + 12 = 459.
    EXPECT_EQ(buttons.right() + 1, w.window.width() - 26 - 7 + 12) << "the buttons end the band";
    EXPECT_LT(support.right(), buttons.left());
    EXPECT_LE(support.bottom(), AppMainWindow::kTitleBandHeight);
    EXPECT_LE(buttons.bottom(), AppMainWindow::kTitleBandHeight);
    // Centres are whole pixels, so items of odd and even height may differ by one.
    EXPECT_LE(std::abs(support.center().y() - buttons.center().y()), 1);
    if (!w.window.menuBar()->isNativeMenuBar()) {
        EXPECT_EQ(w.window.menuBar()->geometry().left(), 26) << "the menu stays at the left";
        EXPECT_LT(w.window.menuBar()->geometry().right(), support.left());
    }
    // The column the support buttons end; a press in it still moves the window.
    QWidget* trailing = w.window.trailingTitleBarContainer();
    EXPECT_EQ(trailing->geometry().right() + 1, w.window.width() - 26);
    EXPECT_EQ(trailing->width(), AppMainWindow::kTrailingTitleBarWidth);
    EXPECT_TRUE(trailing->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A layout the desktop publishes later takes the row's room from the support buttons' side.
    platform::TitleBarLayoutSource::setSharedForTesting(platform::parseTitleBarLayout("appmenu:close"));
    const QRect alone(w.window.stackView()->mapTo(&w.window, QPoint()), w.window.stackView()->size());
    EXPECT_EQ(alone.right(), buttons.right());
    const QRect supportNow = w.window.supportBtnsContainer()->geometry();
    EXPECT_GT(supportNow.left(), support.left());
    // The gap excludes both edge columns: if one part ends at column 149 and the next starts at
    // 160, it is 160 - 149 - 1 = 10.
    EXPECT_EQ(alone.left() - supportNow.right() - 1, buttons.left() - support.right() - 1) << "the same gap";
    platform::TitleBarLayoutSource::setSharedForTesting(std::nullopt);
}

// Level with the menu titles, the band is the window's handle like the rest of it: a drag there
// moves the window and a double click maximises it, except on a title, which opens its menu.
TEST(AppMainWindow, TheWholeTitleBandLevelWithTheMenuMovesAndMaximisesTheWindow) {
    int moves = 0;
    // Counts the requests to move the window in place of carrying them out.
    setWindowMoverForTesting([&](QWindow*) { ++moves; });
    Window w;
    QMenuBar* bar = w.window.menuBar();
    if (bar->isNativeMenuBar()) GTEST_SKIP() << "the desktop shows the menu itself";
    QMenu* file = bar->addMenu("File");
    file->addAction("Rescan");
    bar->addMenu("Edit");
    w.window.resize(640, 300);
    // Lets the resize and the new titles be laid out before positions are read.
    QCoreApplication::processEvents();
    const int level = bar->geometry().center().y();
    // actionGeometry() answers in the menu bar's coordinates, so the bar's position is added.
    const QRect lastTitle = bar->actionGeometry(bar->actions().back()).translated(bar->pos());
    const QRect support = w.window.supportBtnsContainer()->geometry();
    // Well past the drag threshold: with a distance of 10 the pointer goes 30, then 60, and the
    // two steps must still count as one move.
    const int far = 3 * QApplication::startDragDistance();
    // Events go to the native window, so Qt itself picks the widget under the pointer, passing
    // over those transparent to the mouse.
    QWindow* handle = w.window.windowHandle();

    // Beyond the last title, just inside the menu bar's right end, and on either side of the
    // support buttons.
    for (const QPoint at : {QPoint(lastTitle.right() + 40, level), QPoint(bar->geometry().right() - 2, level),
                            QPoint(support.left() - 6, level), QPoint(support.right() + 6, level)}) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        ASSERT_FALSE(w.window.isMaximized());
        const int before = moves;
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseMove(handle, at + QPoint(far, 0));
        QTest::mouseMove(handle, at + QPoint(2 * far, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(2 * far, 0));
        EXPECT_EQ(moves, before + 1) << "a drag moves the window";
        QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
        EXPECT_TRUE(w.window.isMaximized()) << "a double click maximises it";
        w.window.showNormal();
        QTRY_VERIFY(!w.window.isMaximized());
        // The same band for the next place, whatever size the restore gave.
        w.window.resize(640, 300);
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget()) << "no menu opened";
    }

    const int before = moves;
    // The same kind of press as above, but on a title: the menu must open and the count of moves
    // must stay.
    const QPoint onFile = bar->actionGeometry(bar->actions().front()).center() + bar->pos();
    QTest::mousePress(handle, Qt::LeftButton, {}, onFile);
    QTRY_VERIFY(file->isVisible());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, onFile);
    EXPECT_EQ(moves, before) << "a title is a control";
    file->close();
    setWindowMoverForTesting(nullptr);
}

TEST(AppMainWindow, Pictures) {
    for (const auto& look : kScreenshotLooks) {
        // The look is forced before the window is built, so that it is painted in that look from
        // the start.
        platform::AppearanceService::shared().setForcedMode(
            look.appearance == Appearance::dark ? platform::AppearanceMode::dark : platform::AppearanceMode::light);
        Window w;
        for (const char* title : {"File", "Edit", "View", "Window", "Help"}) w.window.menuBar()->addMenu(title);
        w.window.resize(640, 300);
        w.window.update();
        const QImage picture = w.window.grab().toImage();
        EXPECT_TRUE(saveScreenshot(picture, "app/main_window", look.suffix));
        // The title band, twice enlarged, to see the symbols' pixels.
        const QImage band = picture.copy(0, 0, picture.width(), AppMainWindow::kTitleBandHeight);
        // scaled() does not smooth by default, so each pixel becomes a plain block of two by two.
        EXPECT_TRUE(saveScreenshot(band.scaled(band.size() * 2), "app/main_window-title-band", look.suffix));
    }
    platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light);
}
