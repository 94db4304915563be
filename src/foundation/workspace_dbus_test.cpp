// The real launcher against a session bus of the test's own (tools/test runs the suite under
// dbus-run-session): without a file manager, or with one that does not answer, the folder opens
// through xdg-open; with one that answers, the items go to it over org.freedesktop.FileManager1.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "foundation/workspace_helpers.h"
#include "testsupport/temp_home.h"

// Answers on a thread of its own: the caller blocks its thread until the reply.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }

public slots:
    void ShowItems(const QStringList& uris, const QString&) { record(uris); }
    void ShowFolders(const QStringList& uris, const QString&) { record(uris); }

private:
    void record(const QStringList& uris) {
        std::lock_guard lock(mutex_);
        shown_ += uris;
    }
    mutable std::mutex mutex_;
    QStringList shown_;
};

namespace {

TEST(WorkspaceDBusTest, FallsBackToXdgOpenUnlessTheFileManagerAnswers) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no session bus (tools/test provides one)";
    if (bus.interface()->isServiceRegistered("org.freedesktop.FileManager1"))
        GTEST_SKIP() << "a real file manager owns the name on this bus";

    testsupport::TempDir dir;
    const std::string item = dir.write("folder/item.txt", "").string();
    const auto out = dir.path() / "args";
    dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + out.string() + "\"\n");
    std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
    testsupport::ScopedEnv path("PATH", dir.str() + "/bin");
    QObject window;
    VXWorkspace::setLauncherForTesting(nullptr);
    auto openedFolder = [&] {
        for (int i = 0; i < 500 && testsupport::readFile(out).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string opened = testsupport::readFile(out);
        std::filesystem::remove(out);
        return opened;
    };

    // No file manager at all.
    VXWorkspace::revealInFinderUrl(item, &window);
    EXPECT_EQ(openedFolder(), dir.str() + "/folder");

    // One that owns the name but serves nothing there: the call fails, the folder opens.
    QDBusConnection serviceSide = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-file-manager");
    ASSERT_TRUE(serviceSide.registerService("org.freedesktop.FileManager1"));
    VXWorkspace::revealInFinderUrl(item, &window);
    EXPECT_EQ(openedFolder(), dir.str() + "/folder");

    // One that answers.
    QThread thread;
    FakeFileManager fake;
    fake.moveToThread(&thread);
    thread.start();
    ASSERT_TRUE(serviceSide.registerObject("/org/freedesktop/FileManager1", &fake, QDBusConnection::ExportAllSlots));
    VXWorkspace::revealInFinderUrl(item, &window);
    EXPECT_EQ(fake.shown(), QStringList{QString::fromStdString("file://" + item)});
    EXPECT_FALSE(std::filesystem::exists(out));

    serviceSide.unregisterObject("/org/freedesktop/FileManager1");
    serviceSide.unregisterService("org.freedesktop.FileManager1");
    QDBusConnection::disconnectFromBus("fake-file-manager");
    thread.quit();
    thread.wait();
}

}  // namespace

#include "workspace_dbus_test.moc"
