// Placing windows on screens and over other windows, presenting them, starting applications by
// their identifier and the icons of files.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>

#include "VXCocoaPackage/windows/window_placement.h"
#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCocoaPackage/windows/workspace_apps.h"
#include "foundation/workspace_helpers.h"
#include "platform/system_version.h"
#include "testsupport/temp_home.h"

namespace {

// Frameless, so the window's frame equals its geometry and the expected numbers need no allowance
// for a title bar. It starts hidden, and a hidden window may be moved on its own screen.
std::unique_ptr<QWidget> window(int width, int height) {
    auto made = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    made->setGeometry(0, 0, width, height);
    return made;
}

TEST(WindowPlacement, centresAndPlacesOnTheVisibleFrameWithoutChangingTheSize) {
    ScopedScreens screens;
    auto hidden = window(400, 300);
    vxPositionCenterOnActiveScreen(hidden.get());
    // The visible frame spans 1440 across and y 25 to 875, so centring gives x (1440 - 400) / 2 =
    // 520 and y 25 + (850 - 300) / 2 = 300.
    EXPECT_EQ(windowFrame(hidden.get()), QRectF(520, 300, 400, 300));
    // y-up (520, 300) on a 900-high screen is Qt's top left (520, 900 - 300 - 300).
    EXPECT_EQ(hidden->geometry(), QRect(520, 300, 400, 300));

    // A custom origin counts from the visible frame's corner, not the screen's: 25 + 10 puts the
    // window's bottom at y-up 35, and its Qt top at 900 - 35 - 300 = 565.
    vxPositionCustomTo(hidden.get(), 10, 10);
    EXPECT_EQ(hidden->geometry(), QRect(10, 900 - 35 - 300, 400, 300)) << "10 above the visible frame's bottom";

    // Far past the visible frame: not clamped.
    vxPositionCustomTo(hidden.get(), 2000, 10);
    // In a y-up rectangle topLeft() is the corner with the smallest y, so this reads the window's
    // bottom left.
    EXPECT_EQ(windowFrame(hidden.get()).topLeft(), QPointF(2000, 35));

    screens.fake.all.push_back({&FakeScreens::kSecond, QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1050)});
    vxPositionCenterOnScreen(hidden.get(), screens.fake.all[1]);
    // x is 1440 + (1920 - 400) / 2 = 2200, and y is (1050 - 300) / 2 = 375, taken from the visible
    // height rather than the full 1080.
    EXPECT_EQ(windowFrame(hidden.get()).topLeft(), QPointF(1440 + 760, 375));
}

TEST(WindowPlacement, aVisibleWindowStaysOnItsScreenAndNoScreenMeansNothing) {
    ScopedScreens screens;
    auto visible = window(400, 300);
    visible->move(33, 44);
    visible->show();
    // The window has to be up before the placement calls, because the rule under test applies to
    // visible windows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(visible.get()));
    vxPositionCenterOnActiveScreen(visible.get());
    vxPositionCustomTo(visible.get(), 10, 10);
    // Neither the centre nor the custom point moved it: it was already on the target screen.
    EXPECT_EQ(visible->pos(), QPoint(33, 44));

    screens.fake.all.push_back({&FakeScreens::kSecond, QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080)});
    // The target is now a screen the window is not on, so even a visible window moves: 1440 + 10
    // across and 0 + 10 up.
    vxPositionCustomTo(visible.get(), 10, 10, screens.fake.all[1]);
    EXPECT_EQ(windowFrame(visible.get()).topLeft(), QPointF(1450, 10)) << "another screen";

    // Without a main screen the first one serves; without any screen nothing moves.
    auto hidden = window(400, 300);
    // Two screens are still listed. The expected (0, 25) is the first one's visible origin, which
    // shows the fallback goes by list order.
    screens.fake.main.reset();
    vxPositionCustomTo(hidden.get(), 0, 0);
    EXPECT_EQ(windowFrame(hidden.get()).topLeft(), QPointF(0, 25));
    screens.fake.all.clear();
    // An origin that neither placement would produce, so an unwanted move would show.
    hidden->move(7, 8);
    vxPositionCenterOnActiveScreen(hidden.get());
    vxPositionCustomTo(hidden.get(), 10, 10);
    EXPECT_EQ(hidden->pos(), QPoint(7, 8));
    vxPositionCenterOnActiveScreen(nullptr);
}

TEST(WindowPlacement, centresOverAnotherWindowAndPresentsOnce) {
    ScopedScreens screens;
    auto parent = window(800, 600);
    parent->move(100, 50);
    auto dialog = window(400, 200);
    placeInTheCenterOfTheWindow(dialog.get(), parent.get());
    // The parent's centre is (100 + 400, 50 + 300) = (500, 350). Half the dialog's size back from
    // there gives (300, 250).
    EXPECT_EQ(dialog->geometry(), QRect(300, 250, 400, 200));
    placeInTheCenterOfTheWindow(nullptr, parent.get());

    int handled = 0;
    auto handler = [&] { ++handled; };
    // The dialog is still hidden here, so this call shows it and runs the handler once. The second
    // call finds it visible and must leave the count alone.
    vxPresentWithAlreadyOpenedHandler(dialog.get(), handler);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(handled, 1);
    vxPresentWithAlreadyOpenedHandler(dialog.get(), handler);
    EXPECT_EQ(handled, 1) << "already open: brought to the front only";
    vxPresentWithAlreadyOpenedHandler(nullptr, handler);
    EXPECT_EQ(handled, 1);

    auto other = window(200, 100);
    showWindowInTheCenter(other.get(), parent.get());
    EXPECT_TRUE(other->isVisible());
    // The same parent centre (500, 350), less half of 200 by 100.
    EXPECT_EQ(other->geometry(), QRect(400, 300, 200, 100));
}

// Records each command line and starts nothing. It answers true so that the caller sees a
// successful launch.
struct RecordingLauncher : WorkspaceLauncher {
    std::vector<std::vector<std::string>> started;
    bool spawnDetached(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return true;
    }
};

TEST(OpenAppWithBundleId, startsTheDesktopEntryOfThatIdentifierOnly) {
    testsupport::ScopedHome home;
    testsupport::TempDir system("ordwell-apps");
    // Points the system-wide data directories at a temporary folder, so applications installed on
    // the machine cannot affect the lookup.
    const testsupport::ScopedEnv dataDirs("XDG_DATA_DIRS", system.str());
    const std::string mine = home.dataHome() / "applications/com.velmora.Ostrel.desktop";
    const auto write = [](const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        FILE* file = std::fopen(path.c_str(), "w");
        // A failed assertion returns from this lambda only, and needs it to return void.
        ASSERT_TRUE(file);
        std::fputs("[Desktop Entry]\nType=Application\nName=Ostrel\nExec=ostrel\n", file);
        std::fclose(file);
    };
    write(mine);
    write(system.path() / "applications/com.velmora.Ostrel.desktop");
    write(system.path() / "applications/com.velmora.Gemmorin.desktop");
    // This entry exists below a subfolder, so "com.velmora/Halvik" is refused further down for its
    // form and not because the file is absent.
    write(home.dataHome() / "applications/com.velmora/Halvik.desktop");

    auto launcher = std::make_shared<RecordingLauncher>();
    setAppLauncherForTesting(launcher);
    EXPECT_TRUE(openAppWithBundleId("com.velmora.Ostrel"));
    EXPECT_TRUE(openAppWithBundleId("com.velmora.Gemmorin"));
    // Fatal on a mismatch, since the next checks index both entries.
    ASSERT_EQ(launcher->started.size(), 2u);
    EXPECT_EQ(launcher->started[0], (std::vector<std::string>{"gio", "launch", mine})) << "the user's own entry first";
    EXPECT_EQ(launcher->started[1],
              (std::vector<std::string>{"gio", "launch", system.path() / "applications/com.velmora.Gemmorin.desktop"}));

    for (const char* refused : {"com.velmora.NoSuchApp", "com.velmora/Halvik", "../applications/com.velmora.Ostrel",
                                "", ".", ".."}) {
        EXPECT_FALSE(openAppWithBundleId(refused)) << refused;
    }
    EXPECT_EQ(launcher->started.size(), 2u) << "nothing else started";
    // The launcher is installed outside this test's scope, so the recorder is taken out again
    // before the test ends.
    setAppLauncherForTesting(nullptr);
}

// Folders red, everything else blue.
struct TwoIcons : QAbstractFileIconProvider {
    static QIcon filled(Qt::GlobalColor colour) {
        QPixmap pixmap(16, 16);
        pixmap.fill(colour);
        return QIcon(pixmap);
    }
    // The file overload below answers blue even for a directory, so a red result proves that the
    // generic folder icon was requested by type.
    QIcon icon(IconType type) const override { return filled(type == Folder ? Qt::red : Qt::blue); }
    QIcon icon(const QFileInfo&) const override { return filled(Qt::blue); }
};

// Samples the middle of the rendered icon, away from any edge effects.
QColor colourOf(const Image& image) { return image.render(QSize(16, 16)).pixelColor(8, 8); }

TEST(VXIconForFile, aUsersTrashAndDropBoxTakeThePlainFolderIconFromVersion26) {
    testsupport::ScopedHome home;
    // The parent of the temporary home plays the folder that holds all users' homes.
    const std::string users = home.home().parent_path().string();
    const TwoIcons icons;
    // The paths match without regard to case, must sit directly in a user's folder, and must be
    // the folder itself: something inside the trash, or a trash with no user above it, keeps its
    // ordinary icon.
    const struct {
        std::string path;
        bool plainFolder;
    } cases[] = {
        {users + "/u/.Trash", true},
        {users + "/U/.TRASH", true},
        {users + "/u/Public/Drop Box", true},
        {users + "/u/public/drop box", true},
        {users + "/u/Documents", false},
        {users + "/u/.Trash/inside", false},
        {users + "/.Trash", false},
        {"/elsewhere/u/.Trash", false},
        {users + "/u/Private/Drop Box", false},
    };
    // The version is set beyond this test's scope. The checks that follow are non-fatal, so the
    // reset below is reached even when one fails.
    platform::SystemVersion::set("26.0");
    for (const auto& c : cases) {
        EXPECT_EQ(colourOf(vxIconForFile(c.path, &icons)), QColor(c.plainFolder ? Qt::red : Qt::blue)) << c.path;
    }
    platform::SystemVersion::set("15.7");
    EXPECT_EQ(colourOf(vxIconForFile(users + "/u/.Trash", &icons)), QColor(Qt::blue)) << "before 26";
    platform::SystemVersion::reset();

    // The desktop's own icons: some image for every path, even one that does not exist.
    EXPECT_FALSE(vxIconForFile("/no/such/file.txt").isNull());
    EXPECT_FALSE(vxIconForFile(home.home().string()).isNull());
}

}  // namespace
