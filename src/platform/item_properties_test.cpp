// Against a session bus of the test's own (tools/test runs the suite under dbus-run-session):
// without a file manager the call answers false; with a fake one in a child process, the URIs
// reach its ShowItemProperties.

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
#include <memory>
#include <thread>

#include "platform/item_properties.h"
#include "testsupport/temp_home.h"

// Stands in for the file manager: it records the URIs and answers with an empty reply. The class
// info sets the interface its slots are exported under, which must equal the one
// showItemProperties() calls.
class FakePropertiesFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

signals:
    void called();

public slots:
    void ShowItemProperties(const QStringList& uris, const QString&) {
        shown += uris;
        emit called();
    }
};

namespace {

constexpr const char* kFileManager = "org.freedesktop.FileManager1";
constexpr const char* kOutVariable = "ORDWELL_TEST_FAKE_PROPERTIES_OUT";

// Returns null when an application already exists, so a caller never owns one it did not make. The
// arguments are static because QCoreApplication keeps referring to them for as long as it lives.
std::unique_ptr<QCoreApplication> ensureApplication() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

// The file manager, in a process of its own: serves one call, writes the URIs to the file named
// by kOutVariable, and ends.
TEST(ItemPropertiesChildProcess, AnswersAsTheFileManager) {
    const char* out = std::getenv(kOutVariable);
    if (!out) GTEST_SKIP() << "only run as a child process";
    auto app = ensureApplication();
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePropertiesFileManager fake;
    // The object goes up before the name: the parent test calls as soon as it sees the name, and
    // must find the object there.
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/FileManager1", &fake, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService(kFileManager));
    QEventLoop loop;
    // Queued, so the loop ends on a later turn, once the slot has returned, rather than from
    // inside the call being served.
    QObject::connect(&fake, &FakePropertiesFileManager::called, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // Ends the child even if no call comes; the file is then written empty and the parent's
    // comparison fails.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    bus.unregisterService(kFileManager);
    std::ofstream(out) << fake.shown.join('\n').toStdString();
}

TEST(ItemPropertiesTest, ReachesTheFileManagerOrAnswersFalse) {
    auto app = ensureApplication();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) GTEST_SKIP() << "no session bus (tools/test provides one)";
    if (bus.interface()->isServiceRegistered(kFileManager))
        GTEST_SKIP() << "a real file manager owns the name on this bus";

    EXPECT_FALSE(showItemProperties({"file:///tmp/x"}));
    EXPECT_FALSE(showItemProperties({}));

    testsupport::TempDir dir;
    const auto shown = dir.path() / "shown";
    int childStatus = -1;
    // The child test runs from a second thread, as this one has to make the call while the child
    // is serving. childStatus is read only after join(), which also keeps the folder alive until
    // the child has written to it.
    std::thread child([&] {
        childStatus = testsupport::runTestInChildProcess(std::filesystem::read_symlink("/proc/self/exe").string(),
                                                         "ItemPropertiesChildProcess.AnswersAsTheFileManager",
                                                         std::string(kOutVariable) + "=" + shown.string());
    });
    // The child needs time to start and claim the name. After 20 seconds the test goes on
    // regardless, and the expectations below report the failure.
    QElapsedTimer waited;
    waited.start();
    while (!bus.interface()->isServiceRegistered(kFileManager) && waited.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(showItemProperties({"file:///tmp/a%20b", "file:///tmp/c"}));
    child.join();
    EXPECT_EQ(childStatus, 0);
    // One URI per line with no newline at the end, and "%20" still escaped: the URIs arrive
    // unchanged and in order.
    EXPECT_EQ(testsupport::readFile(shown), "file:///tmp/a%20b\nfile:///tmp/c");
}

}  // namespace

#include "item_properties_test.moc"
