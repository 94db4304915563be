/*
 * Drives the panel through the QFileDialog it exposes and checks the responses it reports and the
 * paths urls() gives back. The fixture opens a panel on a shown window and appends the reported
 * ends to a list, so a second report would show up as an extra entry. One test types a path on a
 * stalled mount and is built only where that mount is available. The life tests destroy panel and
 * window in either order and run two panels through the controller.
 */
#include "sidebar/views/folder_open_panel.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef ORDWELL_HAVE_HANG_FUSE
#include <chrono>
#include <thread>

#include "testsupport/hang_fuse/hang_fuse.h"
#endif

#include "sidebar/folders/choose_folder_controller.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
using Response = OpenPanel::Response;

class FolderOpenPanelTest : public ::testing::Test {
protected:
    FolderOpenPanelTest() { window.show(); }

    // Opens the panel on the window and picks `folder` in it, as the user would.
    void openAndPick(const fs::path& folder) {
        panel.beginSheetModalForWindow(window, [this](Response response) { ended.push_back(response); });
        QFileDialog* dialog = panel.dialog();
        ASSERT_NE(dialog, nullptr);
        // decodeName() turns the file system's bytes into the dialog's text; bytes that are no
        // UTF-8 turn into a replacement character here.
        dialog->setDirectory(QFile::decodeName(QByteArray::fromStdString(folder.parent_path().string())));
        dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(folder.string())));
    }

    testsupport::TempDir dir;
    QWidget window;
    FolderOpenPanel panel{OpenDialogMode::chooseFolder()};
    // Declared after the panel and so destroyed before it, though the panel's callback writes to
    // it. This relies on a panel reporting nothing as it goes.
    std::vector<Response> ended;
};

TEST_F(FolderOpenPanelTest, OneFolderWindowModalOnTheWindowWithTheModesTexts) {
    const fs::path folder = dir.path() / "Music";
    fs::create_directory(folder);
    openAndPick(folder);
    QFileDialog& dialog = *panel.dialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.parentWidget(), &window);
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select folder to scan"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), QStringLiteral("Select"));
    EXPECT_TRUE(ended.empty()) << "open() returns at once";
    // QFileDialog makes accept() protected, while QDialog has it public. The call is virtual, so
    // the panel's own override still runs.
    static_cast<QDialog&>(dialog).accept();
    // The finished signal is delivered directly on this thread, so the response is there as soon
    // as accept() returns.
    EXPECT_EQ(ended, std::vector<Response>{Response::ok});
    EXPECT_EQ(panel.urls(), std::vector<std::string>{folder.string()});
}

TEST_F(FolderOpenPanelTest, CancellingEndsOnceAndANameThatIsNoUtf8NeverComesBack) {
    const fs::path odd = dir.path() / "caf\xff";
    fs::create_directory(odd);
    // A second, real folder: turning the displayed name back into bytes would give an existing
    // path, but not that of the folder picked.
    fs::create_directory(dir.path() / "caf\xef\xbf\xbd");  // what the dialog shows for it
    openAndPick(odd);
    static_cast<QDialog*>(panel.dialog())->reject();
    // Emits finished a second time, now as accepted. The callback was taken out of its holder at
    // the first end, so no ok follows the cancel.
    static_cast<QDialog*>(panel.dialog())->done(QDialog::Accepted);
    EXPECT_EQ(ended, std::vector<Response>{Response::cancel});

    FolderOpenPanel accepted(OpenDialogMode::chooseFolder());
    accepted.beginSheetModalForWindow(window, [this](Response response) { ended.push_back(response); });
    accepted.dialog()->setDirectory(QFile::decodeName(QByteArray::fromStdString(dir.path().string())));
    accepted.dialog()->selectFile(QFile::decodeName(QByteArray::fromStdString(odd.string())));
    static_cast<QDialog*>(accepted.dialog())->accept();
    EXPECT_EQ(ended.back(), Response::ok);
    // The end is still reported as ok and the name is dropped only in urls(), so whoever handles
    // ok must expect an empty list.
    EXPECT_TRUE(accepted.urls().empty()) << "its bytes are lost: never the other folder";
}

#ifdef ORDWELL_HAVE_HANG_FUSE
// A folder typed into the dialog on a mount that stopped answering: Return ends the dialog at
// once with that folder, which the choose-folder controller then looks at off the main thread.
TEST_F(FolderOpenPanelTest, ReturnOnATypedFolderThatDoesNotAnswerEndsTheDialogAtOnce) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    testsupport::TempDir shared("ordwell-panel-stall");
    const std::string flag = (shared.path() / "stalled").string();
    hangfuse::Mount mount({.hangSeconds = 30, .stallFlag = flag});
    ASSERT_TRUE(mount.mounted());
    panel.beginSheetModalForWindow(window, [this](Response response) { ended.push_back(response); });
    QFileDialog* dialog = panel.dialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QApplication::setActiveWindow(dialog);
    // Qt's own widget dialog gives its name field this object name; a native dialog would have no
    // such child.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    const std::string folder = mount.path() + "/ok1";
    QTest::keyClicks(name, QString::fromStdString(folder));
    // Typing may have opened the completion list. It is closed while the mount still answers, so
    // that Return acts on the dialog alone.
    for (QCompleter* completer : dialog->findChildren<QCompleter*>())
        if (completer->popup()) completer->popup()->hide();
    // Stalled only now, since showing the dialog and typing the path may look at the mount too.
    ASSERT_TRUE(hangfuse::Mount::stall(flag, true));
    // Lets an old wait end, so that the test ends either way.
    std::thread goOn([&] {
        std::this_thread::sleep_for(std::chrono::seconds(4));
        hangfuse::Mount::stall(flag, false);
    });
    const auto pressed = std::chrono::steady_clock::now();
    QTest::keyClick(name, Qt::Key_Return);
    const auto took = std::chrono::steady_clock::now() - pressed;
    // Joined before the checks, because destroying a thread that is still joinable ends the
    // program. The time was taken above, so this wait does not count.
    goOn.join();
    // A dialog that waited for the mount would come back only when the stall is lifted, after
    // about 4 seconds; 1 second tells the two apart and leaves room for a slow machine.
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(ended, std::vector<Response>{Response::ok});
    EXPECT_EQ(panel.urls(), std::vector<std::string>{folder});
}
#endif

TEST(FolderOpenPanelLifeTest, APanelThatGoesReportsNothingAndItsWindowMayGoFirst) {
    std::vector<Response> ended;
    {
        // Declared before the panel, so the panel goes first, with its dialog still open.
        QWidget window;
        window.show();
        FolderOpenPanel panel(OpenDialogMode::chooseFolder());
        panel.beginSheetModalForWindow(window, [&](Response response) { ended.push_back(response); });
    }
    {
        auto window = std::make_unique<QWidget>();
        window->show();
        FolderOpenPanel panel(OpenDialogMode::chooseFolder());
        panel.beginSheetModalForWindow(*window, [&](Response response) { ended.push_back(response); });
        // Deletes the dialog as well, which became the window's child when it was opened.
        window.reset();
        EXPECT_EQ(panel.dialog(), nullptr) << "it went with its window";
        EXPECT_TRUE(panel.urls().empty());
    }
    EXPECT_TRUE(ended.empty());
}

TEST(FolderOpenPanelLifeTest, ASecondPanelWhileTheFirstIsActiveGoesOnTheWindowAndStays) {
    QWidget window;
    window.show();
    // The controller is not told about the window; it has to find the one to open on by itself.
    ChooseFolderController controller([](const OpenDialogMode& mode) { return std::make_unique<FolderOpenPanel>(mode); });
    std::vector<std::optional<std::string>> got;
    const auto choose = [&] {
        controller.chooseFolderToScanWithCompletion([&](std::optional<std::string> path) { got.push_back(path); });
    };
    choose();
    QFileDialog* first = static_cast<FolderOpenPanel*>(controller.openPanel())->dialog();
    ASSERT_NE(first, nullptr);
    // With the first dialog active, a controller that opened on the active window would make the
    // second dialog a child of the first and lose it when the first panel goes.
    QApplication::setActiveWindow(first);
    choose();
    QFileDialog* second = static_cast<FolderOpenPanel*>(controller.openPanel())->dialog();
    ASSERT_NE(second, nullptr) << "not taken along by the first panel's dialog";
    EXPECT_EQ(second->parentWidget(), &window);
    EXPECT_EQ(got, std::vector<std::optional<std::string>>{std::nullopt}) << "the first one's caller";
    static_cast<QDialog*>(second)->reject();
    // One answer for each of the two calls: the first came when its panel was replaced, the second
    // from this rejection.
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
