// The real launcher against a session bus of the test's own (tools/test runs the suite under
// dbus-run-session): without a file manager, or with one that does not answer, the folder opens
// through xdg-open; with one that answers, the items go to it over org.freedesktop.FileManager1,
// and so do the items whose properties are asked for.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "foundation/workspace_helpers.h"
#include "testsupport/temp_home.h"

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // "method uri" per item.
    QStringList shown;

signals:
    void called();

public slots:
    void ShowItems(const QStringList& uris, const QString&) { record("ShowItems", uris); }
    void ShowFolders(const QStringList& uris, const QString&) { record("ShowFolders", uris); }
    void ShowItemProperties(const QStringList& uris, const QString&) { record("ShowItemProperties", uris); }

private:
    void record(const QString& method, const QStringList& uris) {
        for (const QString& uri : uris) shown += method + ' ' + uri;
        emit called();
    }
};

namespace {

constexpr const char* kFileManager = "org.freedesktop.FileManager1";
constexpr const char* kOutVariable = "ORDWELL_TEST_FAKE_FILE_MANAGER_OUT";

std::unique_ptr<QCoreApplication> ensureApplication() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The file manager that answers, in a process of its own (the caller blocks on its reply):
// serves one call, writes the URIs it was given to the file named by kOutVariable, and ends.
TEST(WorkspaceDBusChildProcess, AnswersAsTheFileManager) {
    const char* out = std::getenv(kOutVariable);
    if (!out) GTEST_SKIP() << "only run as a child process";
    auto app = ensureApplication();
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeFileManager fake;
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/FileManager1", &fake, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kFileManager));
    QEventLoop loop;
    QObject::connect(&fake, &FakeFileManager::called, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    // A call on the same connection goes out after the reply, so the reply has left.
    bus.unregisterService(kFileManager);
    std::ofstream(out) << fake.shown.join('\n').toStdString();
}

// Runs the call while the answering file manager of the child process serves it; what the file
// manager was given goes to the file shown. Answers the child's exit status.
int withAnsweringFileManager(QDBusConnection& bus, const std::filesystem::path& shown, const std::function<void()>& call) {
    int childStatus = -1;
    std::thread child([&] {
        childStatus = testsupport::runTestInChildProcess(std::filesystem::read_symlink("/proc/self/exe").string(),
                                                         "WorkspaceDBusChildProcess.AnswersAsTheFileManager",
                                                         std::string(kOutVariable) + "=" + shown.string());
    });
    QElapsedTimer waited;
    waited.start();
    while (!bus.interface()->isServiceRegistered(kFileManager) && waited.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    call();
    child.join();
    return childStatus;
}

// One test for the whole bus: test processes run side by side, and two fake file managers would
// take the name from each other.
TEST(WorkspaceDBusTest, FallsBackToXdgOpenUnlessTheFileManagerAnswers) {
    auto app = ensureApplication();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no session bus (tools/test provides one)";
    if (bus.interface()->isServiceRegistered(kFileManager))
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
    {
        QDBusConnection silent = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "silent-file-manager");
        ASSERT_TRUE(silent.registerService(kFileManager));
        VXWorkspace::revealInFinderUrl(item, &window);
        EXPECT_EQ(openedFolder(), dir.str() + "/folder");
        silent.unregisterService(kFileManager);
    }
    QDBusConnection::disconnectFromBus("silent-file-manager");

    // One that answers.
    const auto shown = dir.path() / "shown";
    EXPECT_EQ(withAnsweringFileManager(bus, shown, [&] { VXWorkspace::revealInFinderUrl(item, &window); }), 0);
    EXPECT_EQ(testsupport::readFile(shown), "ShowItems file://" + item);
    EXPECT_FALSE(std::filesystem::exists(out));

    // The properties window: the answering one gets the items, nobody answers false.
    WorkspaceLauncher launcher;
    EXPECT_FALSE(launcher.showItemProperties({"file:///tmp/x"}));
    std::filesystem::remove(shown);
    bool answered = false;
    EXPECT_EQ(withAnsweringFileManager(bus, shown, [&] {
                  answered = launcher.showItemProperties({"file:///tmp/a%20b", "file:///tmp/c"});
              }),
              0);
    EXPECT_TRUE(answered);
    EXPECT_EQ(testsupport::readFile(shown), "ShowItemProperties file:///tmp/a%20b\nShowItemProperties file:///tmp/c");
}

}  // namespace

#include "workspace_dbus_test.moc"
