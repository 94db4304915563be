// A signal while a copy or an export writes to a slow disk ends the program within moments: the
// work stops, what it made in the chosen folder goes (no hidden name stays), and stderr says what
// was stopped. The program is this executable run again as a child, making the launch main()
// makes and ending the way main() ends; the parent mounts the slow disk and sends the signal once
// the work's hidden file is there.

#include <gtest/gtest.h>

#if defined(ORDWELL_HAVE_HANG_FUSE)

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/launch/launch_test_support.h"
#include "app/window/termination.h"
#include "collection/collection_test_support.h"
#include "collection/transfer_performer.h"
#include "scan/report/base_report.h"
#include "testsupport/hang_fuse/hang_fuse.h"
#include "testsupport/hang_fuse/slow_mount.h"
#include "testsupport/window_events.h"

namespace {

namespace fs = std::filesystem;
using launchtest::runUntil;

constexpr const char* kWorkVariable = "ORDWELL_END_DURING_WORK";
constexpr const char* kSlowFolderVariable = "ORDWELL_END_DURING_WORK_FOLDER";
constexpr const char* kWorkingMark = "ordwell-end-test: working";

// The hidden names in a folder.
std::vector<std::string> hiddenIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
    return names;
}

class EndDuringWorkChild : public launchtest::LaunchOnMachine {
protected:
    // Says "working" once the work's hidden file in the slow folder holds some bytes, then runs
    // the loop main() runs and ends as main() ends.
    [[noreturn]] void tellWhenWritingAndEnd(const fs::path& backing) {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, qApp, [poll, backing] {
            for (const auto& name : hiddenIn(backing)) {
                std::error_code ec;
                if (fs::is_directory(backing / name, ec) ? fs::file_size(backing / name / "big", ec) > 0 && !ec
                                                         : fs::file_size(backing / name, ec) > 0 && !ec) {
                    poll->stop();
                    poll->deleteLater();
                    std::fprintf(stdout, "%s\n", kWorkingMark);
                    std::fflush(stdout);
                    return;
                }
            }
        });
        poll->start(20);
        const int status = launch->finishRun(QApplication::exec());
        launch.reset();
        std::exit(status);
    }
};

TEST_F(EndDuringWorkChild, DISABLED_Run) {
    const std::string work = std::getenv(kWorkVariable) ? std::getenv(kWorkVariable) : "";
    const char* given = std::getenv(kSlowFolderVariable);
    ASSERT_TRUE(given);
    // "<seen>\n<backing>": where the program writes, and where the test looks without the delay.
    const std::string both = given;
    const fs::path slow = both.substr(0, both.find('\n')), backing = both.substr(both.find('\n') + 1);
    installTerminationHandler(*qApp);
    if (work == "copy") {
        const std::string big = home + "/Album/big";
        file(big, 64u << 20);
        launchApp({});
        ASSERT_TRUE(runUntil([&] { return window().isVisible(); }, 10));
        static std::shared_ptr<TransferPerformer> performer = CopyPerformer::make(slow.string());
        performer->start({collectiontest::itemAt(home + "/Album")}, {});
        tellWhenWritingAndEnd(backing);
    }
    if (work == "export") {
        for (int f = 0; f < 60; ++f)
            for (int i = 0; i < 100; ++i)
                file(volume + "/folder " + std::to_string(f) + "/a file with a rather long name " + std::to_string(i) + ".txt",
                     10);
        ASSERT_TRUE(launchAndScan());
        BaseReport::setSavePanel([slow](const ReportSavePanelRequest&) { return (slow / "report.csv").string(); });
        QApplication::setActiveWindow(&window());
        QTimer::singleShot(0, &window(), [this] { testsupport::keyClick(&window(), Qt::Key_E, Qt::ControlModifier); });
        tellWhenWritingAndEnd(backing);
    }
    FAIL() << "no work given in " << kWorkVariable;
}

struct Row {
    const char* work;
    double bytesPerSecond;  // of the slow disk: the work would go on for seconds
    const char* said;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.work; }

class EndDuringWork : public ::testing::TestWithParam<Row> {};

TEST_P(EndDuringWork, ASignalEndsTheProgramSoonAndLeavesNothingHidden) {
    if (auto why = hangfuse::Mount::unavailableReason()) GTEST_SKIP() << *why;
    const Row row = GetParam();
    hangfuse::SlowMount disk(row.bytesPerSecond);
    ASSERT_TRUE(disk.mounted());
    ::setenv(kSlowFolderVariable, (disk.path() + "\n" + disk.backing()).c_str(), 1);
    const launchtest::ChildEnding ending =
        launchtest::runTimedChild("EndDuringWorkChild.DISABLED_Run", kWorkVariable, row.work, kWorkingMark,
                                  [](QProcess& child) { ::kill(static_cast<pid_t>(child.processId()), SIGTERM); });
    ::unsetenv(kSlowFolderVariable);
    ASSERT_TRUE(ending.marked) << ending.output;
    ASSERT_TRUE(ending.ended) << "still running 30 s after SIGTERM\n" << ending.output;
    EXPECT_EQ(ending.exitStatus, QProcess::NormalExit) << ending.output;
    EXPECT_EQ(ending.exitCode, 0) << ending.output;
    // The bound for the end; the work alone would take many seconds more.
    EXPECT_LT(ending.millisecondsAfterMark, 2000) << ending.output;
    EXPECT_EQ(hiddenIn(disk.backing()), std::vector<std::string>{}) << ending.output;
    EXPECT_NE(ending.output.find(row.said), std::string::npos) << ending.output;
}

INSTANTIATE_TEST_SUITE_P(
    OnASlowDisk, EndDuringWork,
    ::testing::Values(Row{"copy", 4 << 20, "the copy of \u201C"},
                      Row{"export", 128 << 10, "ordwell: the report \u201C"}),
    [](const auto& info) { return std::string(info.param.work); });

}  // namespace

#endif  // ORDWELL_HAVE_HANG_FUSE
