#include "removal/system_scripts/bsd_process.h"

#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

using testsupport::TempDir;

TEST(BSDProcessTest, TheListHoldsOurOwnProcess) {
    const auto processes = BSDProcess::listKernelProcesses();
    ASSERT_TRUE(processes);
    const auto self = std::find_if(processes->begin(), processes->end(),
                                   [](const KernelProcess& p) { return p.pid == ::getpid(); });
    ASSERT_NE(self, processes->end());
    EXPECT_EQ(self->uid, ::getuid());
    // Longer than the kernel's 15 bytes: completed from the program's own path.
    EXPECT_EQ(self->name, std::filesystem::read_symlink("/proc/self/exe").filename().string());
}

TEST(BSDProcessTest, AFakeProcFolder) {
    TempDir proc("ordwell-proc");
    proc.write("10/status", "Name:\tbash\nUmask:\t0022\nUid:\t1000\t0\t0\t0\nGid:\t1000\t1000\t1000\t1000\n");
    proc.write("10/comm", "bash\n");
    proc.write("12/status", "Uid:\t7\t7\t7\t7\n");
    proc.write("12/comm", "abcdefghijklmno\n");
    proc.write("12/cmdline", std::string("/opt/abcdefghijklmnopq\0--flag\0", 30));
    proc.write("13/status", "Uid:\t7\t7\t7\t7\n");
    proc.write("13/comm", "abcdefghijklmno\n");
    proc.write("13/cmdline", std::string("python3\0x\0", 10));
    proc.write("11/comm", "gone\n");  // ended between the listing and the reading
    proc.write("14/status", "Uid:\tnot a number\n");
    proc.write("14/comm", "odd\n");
    proc.write("self/status", "Uid:\t0\t0\t0\t0\n");
    proc.write("self/comm", "self\n");
    proc.write("uptime", "1 2\n");

    auto processes = BSDProcess::listKernelProcesses(proc.str());
    ASSERT_TRUE(processes);
    std::sort(processes->begin(), processes->end(), [](auto& a, auto& b) { return a.pid < b.pid; });
    ASSERT_EQ(processes->size(), 3u);
    EXPECT_EQ((*processes)[0].pid, 10);
    EXPECT_EQ((*processes)[0].uid, 1000u);
    EXPECT_EQ((*processes)[0].name, "bash");
    EXPECT_EQ((*processes)[1].name, "abcdefghijklmnopq");
    EXPECT_EQ((*processes)[2].name, "abcdefghijklmno");
    EXPECT_EQ((*processes)[2].uid, 7u);

    EXPECT_FALSE(BSDProcess::listKernelProcesses(proc.str() + "/missing"));
    EXPECT_FALSE(BSDProcess::listKernelProcesses(proc.str() + "/uptime"));
}
