// The real launcher against a session bus of the test's own (tools/test runs the suite under
// dbus-run-session): without a file manager the folder opens through xdg-open; with one, the
// items go to it over org.freedesktop.FileManager1.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "foundation/workspace_helpers.h"
#include "testsupport/temp_home.h"

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public slots:
    void ShowItems(const QStringList& uris, const QString&) { shown += uris; }
    void ShowFolders(const QStringList& uris, const QString&) { shown += uris; }
};

namespace {

TEST(WorkspaceDBusTest, FallsBackToXdgOpenThenUsesTheFileManager) {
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
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.str() + "/bin").c_str(), 1);
    QObject window;
    VXWorkspace::setLauncherForTesting(nullptr);
    VXWorkspace::revealInFinderUrl(item, &window);
    for (int i = 0; i < 500 && testsupport::readFile(out).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_EQ(testsupport::readFile(out), dir.str() + "/folder");

    QDBusConnection serviceSide = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-file-manager");
    FakeFileManager fake;
    ASSERT_TRUE(serviceSide.registerObject("/org/freedesktop/FileManager1", &fake, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceSide.registerService("org.freedesktop.FileManager1"));
    VXWorkspace::revealInFinderUrl(item, &window);
    QElapsedTimer timer;
    timer.start();
    while (fake.shown.isEmpty() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(fake.shown, QStringList{QString::fromStdString("file://" + item)});
    serviceSide.unregisterService("org.freedesktop.FileManager1");
    QDBusConnection::disconnectFromBus("fake-file-manager");
}

}  // namespace

#include "workspace_dbus_test.moc"
