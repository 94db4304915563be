// Quitting while work runs, as a user quits: Ctrl+Q on the shown window during a scan, a download
// and a removal. The program is this executable run again as a child, making the launch main()
// makes and ending the way main() ends; the parent times the child's end from the quit and reads
// what it wrote (a sanitizer's report among it). In the sanitizer builds the child is built with
// them too.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "app/launch/launch_test_support.h"
#include "lists/files/file_cell_view.h"
#include "lists/outline/outline_cells.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;

constexpr const char* kRoleVariable = "ORDWELL_QUIT_WHILE";
constexpr const char* kQuitMark = "ordwell-quit-test: quitting now";

// A download server that takes every connection and never answers (the downloads are https: it
// holds them in their handshake) until it goes.
class SilentServer {
public:
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("SilentServer: no loopback socket");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            std::vector<int> held;
            while (!stopping_) {
                pollfd waiting{listener_, POLLIN, 0};
                if (::poll(&waiting, 1, 10) <= 0) continue;
                const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0) continue;
                held.push_back(connection);
                ++connections_;
            }
            for (int connection : held) ::close(connection);
        });
    }
    ~SilentServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    int connections() const { return connections_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
};

// The child's side: the launch main() makes, some work started, then Ctrl+Q on the window and the
// end main() makes. Runs only when the parent asks for it.
class QuitChild : public launchtest::LaunchOnMachine {
protected:
    QuitChild() {
        for (int f = 0; f < 40; ++f)
            file(volume + "/folder" + std::to_string(f) + "/file", 4096u * static_cast<std::size_t>(f + 1));
    }


    // Ctrl+Q on the window from inside the event loop, then what main() does after it; the child
    // exits with main()'s status once its statics are gone.
    [[noreturn]] void quitAndEnd() {
        QTimer::singleShot(0, &window(), [this] {
            std::fprintf(stdout, "%s\n", kQuitMark);
            std::fflush(stdout);
            ev::keyClick(&window(), Qt::Key_Q, Qt::ControlModifier);
        });
        const int status = launch->finishRun(QApplication::exec());
        launch.reset();
        std::exit(status);
    }
};

TEST_F(QuitChild, DISABLED_Run) {
    const std::string role = std::getenv(kRoleVariable) ? std::getenv(kRoleVariable) : "";
    if (role == "scan") {
        // Each folder's read takes a while: the scan is still going when the user quits.
        files->readDelay = std::chrono::milliseconds(100);
        launchApp({"pathToScan:" + volume});
        ASSERT_TRUE(launchtest::runUntil([&] { return window().treeController().isProcessing(); }, 10));
        ASSERT_TRUE(activateWindow());
        launchtest::pump(0.3);
        ASSERT_TRUE(window().treeController().isProcessing()) << "the scan ended before the quit";
        quitAndEnd();
    }
    if (role == "download") {
        SilentServer server;
        platform::UserDefaults::standard()->setObject(platform::PlistValue(server.host()),
                                                       VelmoraSite::kDownloadServerHostKey);
        launchApp({});
        ASSERT_TRUE(launchtest::runUntil([&] { return server.connections() > 0; }, 20)) << "nothing was downloaded";
        ASSERT_TRUE(activateWindow());
        quitAndEnd();
    }
    if (role == "removal") {
        ASSERT_TRUE(launchAndScan());
        ASSERT_TRUE(activateWindow());
        QAbstractItemView* outline =
            qobject_cast<QAbstractItemView*>(ev::findControl(&window(), "outlineList.outline.table"));
        ASSERT_TRUE(outline);
        const QModelIndex first = outline->model()->index(0, 0);
        auto* cell = qobject_cast<OutlineFileCellView*>(outline->itemDelegateForIndex(first));
        ASSERT_TRUE(cell);
        const auto look = cell->lookAt(first, false);
        ASSERT_TRUE(look);
        ev::click(outline->viewport(), fileCellGeometry(*look, outline->visualRect(first)).checkbox.center().toPoint());
        launchtest::pump(0.3);
        ev::click(ev::findControl(&window(), "doCollection.action.button"));
        ASSERT_TRUE(launchtest::runUntil([&] { return ev::findControl(&window(), "removeList.remove.button"); }, 5));
        launchtest::pump(0.6);
        // The quit comes while the removal's work runs.
        ev::click(ev::findControl(&window(), "removeList.remove.button"));
        quitAndEnd();
    }
    FAIL() << "no role given in " << kRoleVariable;
}

// An exit that waits on work takes seconds, not this, in the sanitized builds too.
constexpr qint64 kQuitBudgetMilliseconds = 1000;

class QuitWhileWorking : public ::testing::TestWithParam<const char*> {};

TEST_P(QuitWhileWorking, TheProgramEndsSoonAfterCtrlQCleanlyAndWithNothingReported) {
    const launchtest::ChildEnding ending =
        launchtest::runTimedChild("QuitChild.DISABLED_Run", kRoleVariable, GetParam(), kQuitMark);
    ASSERT_TRUE(ending.marked) << ending.output;
    ASSERT_TRUE(ending.ended) << "still running 30 s after the quit\n" << ending.output;
    EXPECT_EQ(ending.exitStatus, QProcess::NormalExit) << ending.output;
    EXPECT_EQ(ending.exitCode, 0) << ending.output;
    EXPECT_LT(ending.millisecondsAfterMark, kQuitBudgetMilliseconds) << ending.output;
    for (const char* report : {"Sanitizer", "runtime error:", "LeakSanitizer", "QObject::", "QThread:"})
        EXPECT_EQ(ending.output.find(report), std::string::npos) << ending.output;
}

INSTANTIATE_TEST_SUITE_P(DuringWork, QuitWhileWorking, ::testing::Values("scan", "download", "removal"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
