// The first main window of a first launch: the consent window first, then, accepted with a
// click, the main window at its full width with the sidebar's entries readable and the selected
// location's overview shown at once; the sidebar's first selection reaches the window's
// controller. The Choose Folder panel and the preferences window open where a user expects them.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/launch/launch_test_support.h"
#include "app/preferences/preferences_wc.h"
#include "app/right_panel/right_panel_presenter.h"
#include "app/state/scanning_state_observer.h"
#include "sidebar/panel/volumes_sidebar_panel.h"
#include "sidebar/views/choose_other_folder_button.h"
#include "sidebar/views/folder_open_panel.h"
#include "sidebar/views/volumes_table_view.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace fs = std::filesystem;
using launchtest::pump;
using launchtest::runUntil;

class FirstWindowTest : public launchtest::LaunchOnMachine {
protected:
    FirstWindowTest() { file(volume + "/folder/a", 4096); }
    // The shared preferences window goes with the test, not after the application.
    ~FirstWindowTest() override { PreferencesWC::resetSharedForTesting(); }

    // The stored settings without the consent; the downloads still go nowhere.
    void forgetConsent() {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(config && *config);
        const fs::path plist = fs::path(config) / "com.velmora.ordwell" / "com.velmora.ordwell.plist";
        std::ofstream(plist, std::ios::trunc)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "\t<key>VelmoraDownloadServerHost</key>\n\t<string>127.0.0.1:9</string>\n</dict>\n</plist>\n";
        platform::UserDefaults::resetForTesting();
    }
    QWidget* visibleTopLevel(const QString& name) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == name) return top;
        return nullptr;
    }
};

TEST_F(FirstWindowTest, AfterConsentTheMainWindowIsLaidOutAndShowsTheSelectedLocation) {
    forgetConsent();
    if (HasFatalFailure()) return;
    launchApp({});
    ASSERT_TRUE(runUntil([&] { return visibleTopLevel(QStringLiteral("LegalWindow")) != nullptr; }, 10));
    EXPECT_FALSE(window().isVisible()) << "the consent window stands in for the main window";
    QWidget* legal = visibleTopLevel(QStringLiteral("LegalWindow"));
    QWidget* accept = testsupport::findControl(legal, QStringLiteral("LegalWindow.AcceptButton"));
    ASSERT_NE(accept, nullptr);
    testsupport::click(accept);
    ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    pump(0.5);

    // Its own size, not a squeezed one, without a resize by anybody.
    EXPECT_GE(window().width(), 1100);
    VolumesSidebarPanel* sidebar = window().sidebarView();
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ(sidebar->width(), 204) << "the sidebar at its expanded width";
    // Its rows and its Choose Folder button span it, so their names are readable.
    EXPECT_GE(sidebar->disksTableList()->width(), sidebar->width() - 16);
    EXPECT_GE(sidebar->chooseOtherFolderBtn()->width(), sidebar->width() - 48);
    // The first selection reached the controller: the scanning state knows the selected path,
    // and the overview of that location fills the right panel.
    const std::string selected = window().sidebar().getSelectedVolume();
    EXPECT_FALSE(selected.empty());
    EXPECT_EQ(window().treeController().scanningStateObserver()->selectedVolumePath(), std::optional<std::string>(selected));
    QWidget* panel = window().rightPanel().view();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->width(), 500);
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/first_window_after_consent")));
}

TEST_F(FirstWindowTest, ChooseFolderOpensInTheHomeFolderThenTheLastChosenAndLeavesNoCompletionList) {
    launchApp({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    const fs::path chosen = fs::path(QDir::homePath().toStdString()) / "Projects";
    fs::create_directories(chosen / "Plans");
    fs::create_directories(chosen.parent_path() / "Pictures");
    auto openPanel = [&]() -> QFileDialog* {
        window().treeController().actionScanFolder();
        QFileDialog* shown = nullptr;
        runUntil([&] {
            for (QFileDialog* dialog : window().findChildren<QFileDialog*>())
                if (dialog->isVisible()) shown = dialog;
            return shown != nullptr;
        }, 5);
        return shown;
    };
    QFileDialog* dialog = openPanel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(fs::canonical(dialog->directory().absolutePath().toStdString()), fs::canonical(QDir::homePath().toStdString()));

    // The user types the start of a name, the completion list shows, and Return confirms.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Pro"));
    pump(0.5);
    QTest::keyClicks(name, QStringLiteral("jects"));
    pump(0.3);
    for (int attempt = 0; attempt < 3 && dialog->isVisible(); ++attempt) {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : static_cast<QWidget*>(name), Qt::Key_Return);
        pump(0.2);
    }
    ASSERT_TRUE(runUntil([&] { return !dialog->isVisible(); }, 5));
    pump(0.3);
    for (QCompleter* completer : dialog->findChildren<QCompleter*>())
        EXPECT_FALSE(completer->popup() && completer->popup()->isVisible()) << "the completion list stays on screen";
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && qobject_cast<QAbstractItemView*>(top)) << "a completion list over the window";
    EXPECT_TRUE(runUntil([&] { return window().sidebar().getSelectedVolume() == chosen.string(); }, 5));

    // The next panel opens in the folder chosen last.
    FolderOpenPanel again(OpenDialogMode::chooseFolder());
    EXPECT_EQ(fs::canonical(again.dialog()->directory().absolutePath().toStdString()), fs::canonical(chosen));
}

TEST_F(FirstWindowTest, ThePreferencesWindowOpensOverTheMainWindow) {
    launchApp({});
    window().move(300, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    testsupport::keyClick(&window(), Qt::Key_Comma, Qt::ControlModifier);
    QWidget* preferences = nullptr;
    ASSERT_TRUE(runUntil([&] { return (preferences = PreferencesWC::shared().window()) && preferences->isVisible(); }, 5));
    const QPoint offset = preferences->frameGeometry().center() - window().frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << "centred over the main window";
    preferences->hide();
}

}  // namespace
