#include "sidebar/views/folder_open_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
        dialog->setDirectory(QFile::decodeName(QByteArray::fromStdString(folder.parent_path().string())));
        dialog->selectFile(QFile::decodeName(QByteArray::fromStdString(folder.string())));
    }

    testsupport::TempDir dir;
    QWidget window;
    FolderOpenPanel panel{OpenDialogMode::chooseFolder()};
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
    static_cast<QDialog&>(dialog).accept();
    EXPECT_EQ(ended, std::vector<Response>{Response::ok});
    EXPECT_EQ(panel.urls(), std::vector<std::string>{folder.string()});
}

TEST_F(FolderOpenPanelTest, CancellingEndsOnceAndANameThatIsNoUtf8NeverComesBack) {
    const fs::path odd = dir.path() / "caf\xff";
    fs::create_directory(odd);
    fs::create_directory(dir.path() / "caf\xef\xbf\xbd");  // what the dialog shows for it
    openAndPick(odd);
    EXPECT_TRUE(panel.urls().empty()) << "its bytes are lost: never the other folder";
    static_cast<QDialog*>(panel.dialog())->reject();
    static_cast<QDialog*>(panel.dialog())->done(QDialog::Accepted);
    EXPECT_EQ(ended, std::vector<Response>{Response::cancel});
}

TEST(FolderOpenPanelLifeTest, APanelThatGoesReportsNothingAndItsWindowMayGoFirst) {
    std::vector<Response> ended;
    {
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
        window.reset();
        EXPECT_EQ(panel.dialog(), nullptr) << "it went with its window";
        EXPECT_TRUE(panel.urls().empty());
    }
    EXPECT_TRUE(ended.empty());
}

TEST(FolderOpenPanelLifeTest, ASecondPanelWhileTheFirstIsActiveGoesOnTheWindowAndStays) {
    QWidget window;
    window.show();
    ChooseFolderController controller([](const OpenDialogMode& mode) { return std::make_unique<FolderOpenPanel>(mode); });
    std::vector<std::optional<std::string>> got;
    const auto choose = [&] {
        controller.chooseFolderToScanWithCompletion([&](std::optional<std::string> path) { got.push_back(path); });
    };
    choose();
    QFileDialog* first = static_cast<FolderOpenPanel*>(controller.openPanel())->dialog();
    ASSERT_NE(first, nullptr);
    QApplication::setActiveWindow(first);
    choose();
    QFileDialog* second = static_cast<FolderOpenPanel*>(controller.openPanel())->dialog();
    ASSERT_NE(second, nullptr) << "not taken along by the first panel's dialog";
    EXPECT_EQ(second->parentWidget(), &window);
    EXPECT_EQ(got, std::vector<std::optional<std::string>>{std::nullopt}) << "the first one's caller";
    static_cast<QDialog*>(second)->reject();
    EXPECT_EQ(got.size(), 2u);
}

}  // namespace
