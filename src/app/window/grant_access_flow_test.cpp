// After a scan that could not read a user folder: the not-scanned sheet, "Grant Access" opening
// the preferences on their disk-access pane, and the do-not-show-again box keeping the next scan
// quiet. The walk's file system refuses ~/Downloads; full disk access answers "denied".

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <span>

#include "VXAlert/vx_alert_default.h"
#include "VXAlert/vx_alerts_manager.h"
#include "app/controller/rq_tree_controller.h"
#include "app/preferences/preferences_grant_access_view.h"
#include "app/preferences/preferences_wc.h"
#include "app/window/main_window.h"
#include "foundation/appearance.h"
#include "foundation/cached_settings.h"
#include "foundation/permission_state.h"
#include "foundation/vx_alert_protocol.h"
#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/user_defaults.h"
#include "scan/walk/walker_file_system.h"
#include "testsupport/screenshot.h"
#include "testsupport/temp_home.h"
#include "widgets/alerts_styles_applyer.h"

namespace {

// The system's file system, except that one folder cannot be opened.
class RefusingFileSystem final : public TWalkerFileSystem {
public:
    explicit RefusingFileSystem(std::string refused) : refused_(std::move(refused)) {}
    int openFolder(int parentFd, const std::string& name, const std::string& path, bool followLink) override {
        if (path == refused_) {
            errno = EACCES;
            return -1;
        }
        return system_->openFolder(parentFd, name, path, followLink);
    }
    int readEntries(int fd, platform::BulkDirectoryReader& reader,
                    std::span<const platform::DirectoryEntry>& entries) override {
        return system_->readEntries(fd, reader, entries);
    }
    int closeFolder(int fd) override { return system_->closeFolder(fd); }

private:
    std::string refused_;
    std::shared_ptr<TWalkerFileSystem> system_ = systemWalkerFileSystem();
};

// The package's alert, shown for real; the test answers for the user.
class AnsweredAlert final : public VXAlertProtocol {
public:
    explicit AnsweredAlert(std::shared_ptr<VXAlertProtocol> shown) : shown_(std::move(shown)) {}
    void addButtonWithTitle(const std::string& title) override { shown_->addButtonWithTitle(title); }
    std::string messageText() const override { return message; }
    void setMessageText(const std::string& text) override { message = text, shown_->setMessageText(text); }
    std::string informativeText() const override { return informative; }
    void setInformativeText(const std::string& text) override { informative = text, shown_->setInformativeText(text); }
    bool showsSuppressionButton() const override { return shown_->showsSuppressionButton(); }
    void setShowsSuppressionButton(bool shows) override { shown_->setShowsSuppressionButton(shows); }
    void setAccessibilityIdentifiers(std::string_view w, std::string_view b) override {
        shown_->setAccessibilityIdentifiers(w, b);
    }
    VXAlertSuppressionButton* suppressionButton() override { return shown_->suppressionButton(); }
    void beginSheetModalForWindow(QObject* window, Handler handler) override {
        handler_ = std::move(handler);
        shown_->beginSheetModalForWindow(window, [](long) {});
    }
    void endSheetModal() override { shown_->endSheetModal(); }

    bool isShown() const { return bool(handler_); }
    void answer(long response) {
        shown_->endSheetModal();
        std::exchange(handler_, nullptr)(response);
    }
    const std::shared_ptr<VXAlertProtocol>& shown() const { return shown_; }

    std::string message, informative;

private:
    std::shared_ptr<VXAlertProtocol> shown_;
    Handler handler_;
};

class GrantAccessFlowTest : public ::testing::Test {
protected:
    GrantAccessFlowTest() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        platform::UserDefaults::resetForTesting();
        resetCachedSettingsForTesting();
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, false);
        AlertsStylesApplyer().applyStylesToAlers();
        VXAlertFactory::setMaker([this] {
            alerts.push_back(std::make_shared<AnsweredAlert>(VXAlertPackage::makeAlert(VXAlertsManager::shared())));
            return alerts.back();
        });
        for (const char* folder : {"Downloads", "Documents", "Music"}) {
            std::filesystem::create_directories(home.home() / folder);
        }
        writeFile("Downloads/setup.iso", 40000);
        writeFile("Documents/letter.txt", 3000);
        window = std::make_unique<MainWindow>(
            MainWindow::Options{home.home().string(), std::make_shared<RefusingFileSystem>((home.home() / "Downloads").string())});
        window->resize(1100, 700);
        window->show();
    }
    ~GrantAccessFlowTest() override {
        for (auto& alert : alerts)
            if (alert->isShown()) alert->answer(0);
        window.reset();
        PreferencesWC::resetSharedForTesting();
        VXAlertFactory::setMaker(nullptr);
        SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
        resetCachedSettingsForTesting();
        platform::UserDefaults::resetForTesting();
        platform::Bundle::restoreMainForTesting();
    }
    void writeFile(const std::string& relative, std::size_t size) const {
        std::FILE* file = std::fopen((home.home() / relative).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::string bytes(size, 'x');
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // Scans the home folder to its end.
    void scanHome() {
        RQTreeController& controller = window->treeController();
        controller.doScanFolder(home.home().string());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isProcessing(); }, 10000) || !alerts.empty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isProcessing(); }, 30000));
        QTest::qWait(300);
    }
    std::shared_ptr<AnsweredAlert> shownAlert() const {
        for (const auto& alert : alerts)
            if (alert->isShown()) return alert;
        return nullptr;
    }

    testsupport::ScopedHome home;
    std::vector<std::shared_ptr<AnsweredAlert>> alerts;
    // The main queue runs from the Qt event loop.
    platform::QtRunLoopAttachment attachment;
    std::unique_ptr<MainWindow> window;
};

TEST_F(GrantAccessFlowTest, aRefusedDownloadsFolderAsksForAccessOpensTheDiskAccessPaneAndTheBoxQuietsTheRescan) {
    scanHome();
    std::shared_ptr<AnsweredAlert> alert = shownAlert();
    ASSERT_NE(alert, nullptr) << "the walk's end asks for access";
    EXPECT_EQ(alert->message, "Folder was not scanned due to lack of access");
    EXPECT_NE(alert->informative.find("\n~/Downloads\n"), std::string::npos) << alert->informative;
    ASSERT_TRUE(alert->showsSuppressionButton());
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance appearance(look.appearance);
        QApplication::processEvents();
        QWidget* sheet = QApplication::activeModalWidget();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == QLatin1String("grantAccess.window")) sheet = top;
        ASSERT_NE(sheet, nullptr);
        sheet->update();
        EXPECT_TRUE(saveScreenshot(sheet->grab().toImage(), "access/not-scanned-sheet", look.suffix));
    }

    // The box ticked, "Grant Access".
    alert->suppressionButton()->setState(1);
    alert->answer(VXAlertProtocol::kFirstButtonReturn);
    ASSERT_TRUE(QTest::qWaitFor([] { return PreferencesWC::isVisible(); }, 5000));
    PreferencesMainView& preferences = *PreferencesWC::shared().mainView();
    EXPECT_EQ(preferences.selectedTab(), PreferencesMainViewTab::grantAccess);
    VXDiskAccessVC* pane = preferences.grantAccessView()->contentVC();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->configurator()->isDiskAccessGranted);
    EXPECT_TRUE(suppressSomeFoldersNotScannedAlert());
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance appearance(look.appearance);
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(PreferencesWC::shared().window()->grab().toImage(), "access/preferences-disk-access",
                                   look.suffix));
    }

    // The next scan of the same folder shows nothing.
    const std::size_t before = alerts.size();
    scanHome();
    EXPECT_EQ(shownAlert(), nullptr);
    EXPECT_EQ(alerts.size(), before);
}

}  // namespace
