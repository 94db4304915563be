/*
 * Tests the exported text and the saving around it. Some tests run generateReportStreamTo against
 * a handle that records in memory; others save through BaseReport into temporary folders and check
 * the files, their permissions and the result handed to the completion. The last report path, the
 * save panel, the file opener and the default locale belong to the whole process, so the fixture
 * sets them before each test. Completions arrive on the main queue, so a saving test has to run
 * the main run loop until its flag or outcome is set, and keep the captured locals alive until
 * then.
 */
#include "scan/report/results_report.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/vx_paths_manager.h"
#include "platform/run_loop.h"
#include "scan/tree/special_system_item.h"
#include "scan/tree/volume_system_item.h"
#include "testsupport/as_user.h"
#include "testsupport/temp_home.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;

const fs::path kGolden = fs::path(ORDWELL_TESTDATA_DIR) / "results_report_golden.csv";
// What a report without a usable root consists of, and the start of every expected text below. The
// escape \xBF ends before the "P" because P is no hexadecimal digit.
const std::string kHeaderOnly = "\xEF\xBB\xBFPath\tName\tExtension\tType\tSize\tDepth\tTreeID\tParentID\n";

// Collects what a report writes, one string per write.
class RecordingHandle : public ReportFileHandle {
public:
    // Keeps each write apart so that tests can count batches; it always succeeds and leaves the
    // error alone.
    bool write(std::string_view bytes, std::optional<VXError>&) override {
        writes.emplace_back(bytes);
        return true;
    }
    std::string all() const {
        std::string text;
        for (const auto& w : writes) text += w;
        return text;
    }
    std::vector<std::string> writes;
};

// Callers such as goldenTree drop the returned reference, relying on the parent to keep the new
// item. With no parent the item is a root, and its name is its whole path.
ItemRef<FileSystemItem> file(FolderSystemItem* parent, std::string_view name, std::int64_t size) {
    return FileSystemItem::initWithPathSize(name, parent, size, 0, false, false);
}

// `pack` makes the folder a package, which the report lists as a bundle.
ItemRef<FolderSystemItem> folder(FolderSystemItem* parent, std::string_view name, bool pack = false) {
    return FolderSystemItem::initWithPathSize(name, parent, 0, pack, 0, false, false);
}

// The tree of the golden file: a volume at "/" with files and folders in no particular order,
// a package, two pseudo-items and a name holding a quote and a tab.
ItemRef<VolumeSystemItem> goldenTree() {
    ItemRef<VolumeSystemItem> root = VolumeSystemItem::initWithPath("/", 500000, 100000);
    file(root.get(), "B.txt", 10);
    // "A" is added after "B.txt" and before "a.txt", so the report has to move it behind both
    // files.
    ItemRef<FolderSystemItem> a = folder(root.get(), "A");
    file(a.get(), "x", 5);
    file(a.get(), "Say \"hi\"\tnow.txt", 3);
    file(root.get(), "a.txt", 20);
    ItemRef<FolderSystemItem> photos = folder(root.get(), "Photos.app", true);
    photos->addFileSizeForAll(30);
    // A folder with a dot in its name and, inside it, a file whose name starts with one: both put
    // the Extension column to the test.
    ItemRef<FolderSystemItem> backup = folder(root.get(), "Backup.2020");
    folder(backup.get(), "empty");
    file(backup.get(), ".profile", 7);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Purgeable, root.get(), "Purgeable", 40);
    SpecialSystemItem::initWithType(SpecialSystemItemType::Inaccessible, root.get(), "Inaccessible", 50);
    // The report copies sizes and sums nothing itself, so folder sizes have to be worked out
    // first. Without this call a folder row shows 0, as TakenNamesGetTheNextCounter expects for
    // its root.
    root->calctotalsize();
    return root;
}

// Answers the whole text; a caller that also cares how it was split into writes passes its own
// handle. The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
std::string generate(ResultsReport& report, RecordingHandle* handle = nullptr) {
    RecordingHandle own;
    RecordingHandle& h = handle ? *handle : own;
    std::optional<VXError> error;
    EXPECT_TRUE(report.generateReportStreamTo(h, error));
    EXPECT_FALSE(error.has_value());
    return h.all();
}

class ResultsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The report sorts names with a collator for the default locale, so a fixed one keeps the
        // row order the same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A path left by an earlier test would send saves without a panel to that test's folder.
        BaseReport::setLastSavedReportPath(std::nullopt);
        BaseReport::setSavePanel(nullptr);
        BaseReport::setFileOpener(nullptr);
    }
    void TearDown() override {
        // Panels and openers installed by tests often capture locals by reference, so they must
        // not stay installed once the test body has ended.
        BaseReport::setSavePanel(nullptr);
        BaseReport::setFileOpener(nullptr);
        QLocale::setDefault(QLocale::system());
    }

    // Saves without the panel into `folder` and answers what the completion was given.
    static std::optional<BaseReport::SaveResult> saveInto(const std::shared_ptr<BaseReport>& report,
                                                          const std::string& folder, bool shouldOpen = false) {
        report->setDefaultFolderToSave(folder);
        // Filled by the completion, which can run only while the run loop below is turning. After
        // a timeout it is answered empty, which is why callers test it before reading the result.
        std::optional<BaseReport::SaveResult> outcome;
        report->saveWithShouldOpen(shouldOpen, false, [&](const BaseReport::SaveResult& r) {
            EXPECT_TRUE(platform::RunLoop::isMainThread());
            outcome = r;
        });
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(20)));
        return outcome;
    }

    // Sorted, because a directory iterator gives no fixed order. Hidden entries are listed too, so
    // a temporary file left behind would show up in the comparisons.
    static std::vector<std::string> filesIn(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A one-folder report saved with Replace under the name the panel answers; it must succeed.
    static void replaceThroughThePanel(const fs::path& chosen) {
        // The report holds its root weakly, so this reference must last until the copy has been
        // taken.
        ItemRef<FolderSystemItem> tree = folder(nullptr, "/r");
        // `chosen` is captured by value because the panel stays installed after this helper
        // returns.
        BaseReport::setSavePanel([chosen](const ReportSavePanelRequest&) { return std::optional<std::string>(chosen); });
        auto report = fixedClockReport(tree.get());
        std::optional<BaseReport::SaveResult> outcome;
        report->saveWithShouldOpen(false, true, [&](const BaseReport::SaveResult& result) { outcome = result; });
        // A failed ASSERT ends just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(20)));
        ASSERT_TRUE(outcome->isSucceeded()) << outcome->error().localizedDescription();
    }
    static std::shared_ptr<ResultsReport> fixedClockReport(FileSystemItem* root) {
        // Made as a std::shared_ptr because saving calls shared_from_this or hands work to a queue
        // that outlasts the call.
        auto report = std::make_shared<ResultsReport>();
        report->configureWithRoot(root);
        // 2024-03-05 14:07:09 local time
        std::tm tm{};
        // Years count from 1900 and months from 0, so 124 is 2024 and 2 is March.
        tm.tm_year = 124;
        tm.tm_mon = 2;
        tm.tm_mday = 5;
        tm.tm_hour = 14;
        tm.tm_min = 7;
        tm.tm_sec = 9;
        // Lets mktime find out whether daylight saving applies. Both mktime and the file name use
        // local time, so the name ends in 20240305-140709 in any time zone.
        tm.tm_isdst = -1;
        const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&tm));
        report->setClock([moment] { return moment; });
        return report;
    }
};

TEST_F(ResultsReportTest, GoldenTreeMatchesByteForByte) {
    const std::string golden = readFile(kGolden);
    // Stops here with the file's path when the golden text is empty, instead of printing a long
    // mismatch.
    ASSERT_FALSE(golden.empty()) << kGolden;
    ItemRef<VolumeSystemItem> root = goldenTree();
    // A report on the stack will do, since generate never saves and so needs no std::shared_ptr.
    ResultsReport report;
    report.configureWithRoot(root.get());
    EXPECT_EQ(generate(report), golden);
}

TEST_F(ResultsReportTest, SavedFileIsTheGoldenOneEvenWhenTheTreeChangesMeanwhile) {
    TempDir dir;
    ItemRef<VolumeSystemItem> root = goldenTree();
    auto report = fixedClockReport(root.get());
    report->setDefaultFolderToSave(dir.str());
    bool done = false;
    // The copy of the tree is taken inside this call, before it returns; nothing done to the tree
    // afterwards may show in the file.
    report->saveWithShouldOpen(false, false, [&](const BaseReport::SaveResult&) { done = true; });
    // The main thread goes on changing and then dropping the tree while the writer works.
    for (int i = 0; i < 2000; ++i) file(root.get(), "late" + std::to_string(i), 1);
    while (root->numberOfChildren() > 0) root->removeChild(root->childAtIndex(0));
    // Drops the test's last reference to the tree, so a writer that still went back to the root
    // would find it gone.
    root = nullptr;
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done; }, std::chrono::seconds(20)));

    const fs::path written = dir.path() / "ORXScannedResults-20240305-140709.csv";
    // Comparing the whole listing also proves that no temporary file is left beside the report.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{written.filename()});
    EXPECT_EQ(readFile(written), readFile(kGolden));
    EXPECT_EQ(BaseReport::lastSavedReportPath(), written.string());
}

TEST_F(ResultsReportTest, FolderRootNamesAndPaths) {
    ItemRef<FolderSystemItem> root = folder(nullptr, "/data/scan");
    file(root.get(), "b", 1);
    ItemRef<FolderSystemItem> sub = folder(root.get(), "sub");
    file(sub.get(), "c.tar.gz", 2);
    root->calctotalsize();
    ResultsReport report;
    report.configureWithRoot(root.get());
    // The root's path is its own name, and its Name column is the last part of it. Its size is 1 +
    // 2 = 3, and "c.tar.gz" has the extension "gz", the part after the last dot.
    EXPECT_EQ(generate(report), kHeaderOnly +
                                    "\"/data/scan\"\t\"scan\"\t\tdir\t3\t0\t1\t0\n"
                                    "\"/data/scan/b\"\t\"b\"\t\tfile\t1\t1\t1.1\t1\n"
                                    "\"/data/scan/sub\"\t\"sub\"\t\tdir\t2\t1\t1.2\t1\n"
                                    "\"/data/scan/sub/c.tar.gz\"\t\"c.tar.gz\"\tgz\tfile\t2\t2\t1.2.1\t1.2\n");
}

TEST_F(ResultsReportTest, SkippedNamesLeaveTheirSubtreeOutAndNoGapInTheIDs) {
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    ItemRef<FolderSystemItem> hidden = folder(root.get(), "secret");
    file(hidden.get(), "inside", 4);
    file(root.get(), "a", 1);
    folder(root.get(), "z");
    root->calctotalsize();
    ResultsReport report;
    report.setSkipList({"secret"});
    report.configureWithRoot(root.get());
    // The root still counts the skipped folder's content, 4 + 1 = 5. Positions are given after
    // skipping, so "z" is 1.2; with "secret" kept it would be 1.3.
    EXPECT_EQ(generate(report), kHeaderOnly +
                                    "\"/r\"\t\"r\"\t\tdir\t5\t0\t1\t0\n"
                                    "\"/r/a\"\t\"a\"\t\tfile\t1\t1\t1.1\t1\n"
                                    "\"/r/z\"\t\"z\"\t\tdir\t0\t1\t1.2\t1\n");
}

TEST_F(ResultsReportTest, ExtensionThatWouldBreakTheColumnsIsQuoted) {
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    file(root.get(), "odd.a\tb", 1);
    ResultsReport report;
    report.configureWithRoot(root.get());
    // Path and Name are quoted in any case; the tab matters for Extension, which is quoted here
    // because it holds one. The search ends after the type, so sizes play no part.
    EXPECT_NE(generate(report).find("\"/r/odd.a\tb\"\t\"odd.a\tb\"\t\"a\tb\"\tfile\t"), std::string::npos);
}

TEST_F(ResultsReportTest, WithoutAFolderRootOnlyTheHeaderIsWritten) {
    ItemRef<FileSystemItem> lone = file(nullptr, "/a/file", 5);
    // A file is an item but no folder, so configureWithRoot keeps nothing.
    ItemRef<FolderSystemItem> unnamed = folder(nullptr, "");
    // The child shows that the empty path of its folder is what stops the rows, not a lack of
    // content.
    file(unnamed.get(), "child", 1);
    ItemRef<FolderSystemItem> released = folder(nullptr, "/gone");
    for (FileSystemItem* root : {static_cast<FileSystemItem*>(nullptr), lone.get(),
                                 static_cast<FileSystemItem*>(unnamed.get()),
                                 static_cast<FileSystemItem*>(released.get())}) {
        ResultsReport report;
        report.configureWithRoot(root);
        // Only the weak reference inside the report is left now, and it must answer nothing.
        if (root == released.get()) released = nullptr;  // the tree goes before the save
        RecordingHandle handle;
        EXPECT_EQ(generate(report, &handle), kHeaderOnly);
        // The header alone, with no empty batch after it.
        EXPECT_EQ(handle.writes.size(), 1u);
    }
}

TEST_F(ResultsReportTest, RowsAreWrittenInBatchesOfTenThousand) {
    struct Case {
        // The root takes a row as well: 9999 files make exactly 10000 rows.
        int files;
        std::vector<std::size_t> rowsPerWrite;  // after the header
    };
    // The first case fills one batch and must not be followed by an empty write; the second has
    // 10001 rows, so the last one goes out alone.
    for (const Case& c : {Case{9999, {10000}}, Case{10000, {10000, 1}}}) {
        ItemRef<FolderSystemItem> root = folder(nullptr, "/big");
        for (int i = 0; i < c.files; ++i) file(root.get(), "f" + std::to_string(i), i);
        ResultsReport report;
        report.configureWithRoot(root.get());
        RecordingHandle handle;
        generate(report, &handle);
        ASSERT_EQ(handle.writes.size(), c.rowsPerWrite.size() + 1) << c.files;
        EXPECT_EQ(handle.writes[0], kHeaderOnly);
        for (std::size_t i = 0; i < c.rowsPerWrite.size(); ++i) {
            const std::string& w = handle.writes[i + 1];
            // No name in this tree holds a line feed, so counting them counts the rows.
            EXPECT_EQ(static_cast<std::size_t>(std::count(w.begin(), w.end(), '\n')), c.rowsPerWrite[i]);
        }
    }
}

TEST_F(ResultsReportTest, TakenNamesGetTheNextCounter) {
    TempDir dir;
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    const std::string name = "ORXScannedResults-20240305-140709";
    // Occupies the first counter, so a save that finds the plain name taken has to step over this
    // one too.
    dir.write(name + "-1.csv", "keep me");
    file(root.get(), "child", 3);
    // One report saved twice in the same second, the second save started before the first
    // ended: one takes the name, the other "-2" past the taken "-1".
    auto report = fixedClockReport(root.get());
    report->setDefaultFolderToSave(dir.str());
    int done = 0;
    // Each save takes its own copy and writes on its own queue, so the two may overlap and compete
    // for the same name.
    report->saveWithShouldOpen(false, false, [&](const BaseReport::SaveResult&) { ++done; });
    report->saveWithShouldOpen(false, false, [&](const BaseReport::SaveResult&) { ++done; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return done == 2; }, std::chrono::seconds(20)));
    // "-" sorts before ".", which puts the names with a counter ahead of the plain one.
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{name + "-1.csv", name + "-2.csv", name + ".csv"}));
    EXPECT_EQ(readFile(dir.path() / (name + "-1.csv")), "keep me");
    // The root's size is 0 although the child has 3, because calctotalsize was not called.
    const std::string expected = kHeaderOnly + "\"/r\"\t\"r\"\t\tdir\t0\t0\t1\t0\n" +
                                 "\"/r/child\"\t\"child\"\t\tfile\t3\t1\t1.1\t1\n";
    EXPECT_EQ(readFile(dir.path() / (name + ".csv")), expected);
    EXPECT_EQ(readFile(dir.path() / (name + "-2.csv")), expected);
    const auto last = BaseReport::lastSavedReportPath();
    // Either save may finish last, so both names are accepted.
    EXPECT_TRUE(last == (dir.path() / (name + ".csv")).string() ||
                last == (dir.path() / (name + "-2.csv")).string());
}

TEST_F(ResultsReportTest, SaveWithoutPanelGoesToTheLastReportsFolderElseTheDefault) {
    TempDir first;
    TempDir other;
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    // With no last report yet, this save uses the default folder and, by succeeding, makes it the
    // last report's folder.
    saveInto(fixedClockReport(root.get()), first.str());
    ASSERT_EQ(filesIn(first.path()).size(), 1u);
    // The default folder is now passed over for the last report's folder.
    saveInto(fixedClockReport(root.get()), other.str());
    EXPECT_TRUE(fs::is_empty(other.path()));
    // The fixed clock gives both saves the same name, so the second file is there under a counter.
    EXPECT_EQ(filesIn(first.path()).size(), 2u);
}

TEST_F(ResultsReportTest, DefaultFolderIsTheDesktop) {
    EXPECT_EQ(ResultsReport().defaultFolderToSave(), VXPathsManager::shared().systemDesktopFolder());
}

TEST_F(ResultsReportTest, UnwritableFolderGivesTheErrorAndLeavesNothing) {
    TempDir dir;
    // A plain file in place of the folder makes the save fail with ENOTDIR even for root, whom
    // missing permission bits would not stop.
    const fs::path notAFolder = dir.write("plain-file", "x");
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    testing::internal::CaptureStdout();
    const auto outcome = saveInto(fixedClockReport(root.get()), notAFolder.string());
    const std::string out = testing::internal::GetCapturedStdout();
    // rfind with position 0 matches at the very start or not at all, so the prefix must open the
    // output.
    EXPECT_EQ(out.rfind("Error writing report: ", 0), 0u) << out;
    EXPECT_NE(out.find("Not a directory"), std::string::npos) << out;
    // The caller learns of it too, to show it.
    ASSERT_TRUE(outcome && outcome->isFailed());
    // The error's code is the errno of the failed call, so a caller can tell the reasons apart
    // without reading the text.
    EXPECT_EQ(outcome->error().code(), ENOTDIR);
    EXPECT_NE(outcome->error().localizedDescription().find("Not a directory"), std::string::npos);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"plain-file"});
    EXPECT_FALSE(BaseReport::lastSavedReportPath().has_value());
}

// A report whose generation fails halfway, as on a full disk.
class FailingReport : public BaseReport, public StreamableReport {
public:
    bool generateReportStreamTo(ReportFileHandle& handle, std::optional<VXError>& error) override {
        // Writes something first, so that there is a partly written file for the save to clear
        // away.
        handle.write("half of it", error);
        error = VXError::make(28, "No space left on device");
        return false;
    }
};

TEST_F(ResultsReportTest, FailedGenerationLeavesNoHalfFile) {
    TempDir dir;
    auto report = std::make_shared<FailingReport>();
    testing::internal::CaptureStdout();
    const auto outcome = saveInto(report, dir.str());
    const std::string out = testing::internal::GetCapturedStdout();
    // The whole output is compared: one line, with the report's own reason passed on unchanged.
    EXPECT_EQ(out, "Error writing report: No space left on device\n");
    ASSERT_TRUE(outcome && outcome->isFailed());
    EXPECT_EQ(outcome->error().localizedDescription(), "No space left on device");
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_FALSE(BaseReport::lastSavedReportPath().has_value());
}

// Writes a file until its file system has no room left.
void fillUp(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::string block(4096, 'f');
    // A short write still counts as progress, so the loop ends only when write returns 0 or fails.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // errno is read before close, which could overwrite it.
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

TEST_F(ResultsReportTest, AFullDiskGivesItsReasonAndLeavesNothingUnderTheChosenName) {
    // Some 200 kB of rows, for a real file system of 64 kB: empty, or already full.
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    // Each row holds the long name twice, in Path and in Name. The 2001 rows stay below one batch,
    // so after the header they go out in a single write, larger than the file system.
    for (int i = 0; i < 2000; ++i) file(root.get(), "a file with a long enough name " + std::to_string(i) + ".bin", i);
    root->calctotalsize();
    struct Case {
        const char* name;
        bool fullBefore;
    };
    for (const Case& c : {Case{"room for part of the report", false}, Case{"no room at all", true}}) {
        SCOPED_TRACE(c.name);
        // A new file system for each case, so the second does not start with remains of the first.
        testsupport::MountedTmpfs disk("size=64k,mode=0755");
        // Skips the test where the mount is not possible, since nothing else here would fill up.
        if (!disk.mounted()) GTEST_SKIP() << "a full disk needs a small tmpfs: " << disk.why();
        if (c.fullBefore) fillUp(disk.path() / "filler");
        const std::string chosen = (disk.path() / "scan.csv").string();
        BaseReport::setSavePanel([&](const ReportSavePanelRequest&) { return std::optional<std::string>(chosen); });
        auto report = fixedClockReport(root.get());
        std::optional<BaseReport::SaveResult> outcome;
        testing::internal::CaptureStdout();
        report->saveWithShouldOpen(false, true, [&](const BaseReport::SaveResult& r) { outcome = r; });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(20)));
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(outcome->isFailed());
        // The reason must come through as ENOSPC itself, not as a general failure.
        EXPECT_EQ(outcome->error().code(), ENOSPC);
        EXPECT_NE(outcome->error().localizedDescription().find("No space left on device"), std::string::npos)
            << outcome->error().localizedDescription();
        EXPECT_NE(out.find("Error writing report: "), std::string::npos) << out;
        // Neither the chosen name nor the temporary one is left; what was there stays.
        EXPECT_EQ(filesIn(disk.path()), c.fullBefore ? std::vector<std::string>{"filler"} : std::vector<std::string>{});
        EXPECT_FALSE(BaseReport::lastSavedReportPath().has_value());
    }
}

// Is no StreamableReport, so a save has to take its text from reportContent.
class TextReport : public BaseReport {
public:
    std::string reportContent() const override { return "plain text\n"; }
};

TEST_F(ResultsReportTest, ReportWithoutStreamWritesItsContentAndOpensWhenAsked) {
    TempDir dir;
    std::vector<std::string> opened;
    // Records the path instead of starting a desktop application.
    BaseReport::setFileOpener([&](const std::string& path) {
        EXPECT_TRUE(platform::RunLoop::isMainThread());
        opened.push_back(path);
    });
    auto report = std::make_shared<TextReport>();
    const auto outcome = saveInto(report, dir.str(), true);
    // Waits for the opener apart from the completion, because the test does not count on either
    // coming first.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !opened.empty(); }, std::chrono::seconds(5)));
    const auto files = filesIn(dir.path());
    ASSERT_EQ(files.size(), 1u);
    // The clock is not fixed here, so the name is checked by its start and its length; the
    // pattern's letters take as many places as the digits they stand for.
    EXPECT_EQ(files[0].rfind("Report-", 0), 0u);
    EXPECT_EQ(files[0].size(), std::string("Report-yyyyMMdd-HHmmss.csv").size());
    EXPECT_EQ(opened, std::vector<std::string>{(dir.path() / files[0]).string()});
    ASSERT_TRUE(outcome && outcome->isSucceeded());
    EXPECT_EQ(outcome->value(), opened[0]);
    EXPECT_EQ(readFile(opened[0]), "plain text\n");
    struct stat st {};
    ASSERT_EQ(::stat(opened[0].c_str(), &st), 0);
    // 0044 are the read bits of the group and of others. A temporary file made with 0600 and moved
    // as it is would have neither.
    EXPECT_NE(st.st_mode & 0044, 0u);  // the usual permissions, not a private temporary's
}

TEST_F(ResultsReportTest, SavePanelChoosesThePlaceAndCancelWritesNothing) {
    TempDir dir;
    ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
    std::vector<ReportSavePanelRequest> asked;
    // Read afresh at each request: empty at first, which cancels, then a path for the second save.
    std::optional<std::string> answer;
    BaseReport::setSavePanel([&](const ReportSavePanelRequest& request) {
        asked.push_back(request);
        return answer;
    });
    // A last report elsewhere does not move the panel's folder.
    BaseReport::setLastSavedReportPath("/elsewhere/old.csv");

    auto report = fixedClockReport(root.get());
    report->setDefaultFolderToSave(dir.str());
    bool called = false;
    report->saveWithShouldOpen(false, true, [&](const BaseReport::SaveResult&) { called = true; });
    // The condition never holds, so the loop runs for the full 200 ms and gives a wrongly sent
    // completion time to arrive.
    platform::RunLoop::main().runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(called);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    // Checked before asked[0] is read; it also shows that a cancelled panel is not shown again.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].allowedFileType, "csv");
    EXPECT_EQ(asked[0].proposedName, "ORXScannedResults-20240305-140709.csv");
    EXPECT_EQ(asked[0].folder, dir.str());

    answer = (dir.path() / "chosen.csv").string();
    // The same report saves again after the cancelled attempt, which must leave no trace in it.
    report->saveWithShouldOpen(false, true, [&](const BaseReport::SaveResult&) { called = true; });
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return called; }, std::chrono::seconds(20)));
    EXPECT_EQ(readFile(dir.path() / "chosen.csv"), kHeaderOnly + "\"/r\"\t\"r\"\t\tdir\t0\t0\t1\t0\n");
}

// The user confirmed the panel's question about a taken name: that entry is replaced, whatever
// it was, and nothing else in the folder changes.
TEST_F(ResultsReportTest, SavePanelReplacesTheChosenNameNeverWritingThroughALink) {
    const std::string written = kHeaderOnly + "\"/r\"\t\"r\"\t\tdir\t0\t0\t1\t0\n";
    // `before` sets up the folder, `replaced` says whether the save succeeds, and `after` is the
    // full sorted listing expected at the end.
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> before;
        bool replaced;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"a file", [](const fs::path& dir) { std::ofstream(dir / "chosen.csv") << "old report"; }, true, {"chosen.csv"}},
        {"a link to a file elsewhere",
         [](const fs::path& dir) {
             std::ofstream(dir / "target.txt") << "not a report";
             // The move takes the place of the link itself; opening the chosen name for writing
             // would have changed target.txt instead.
             fs::create_symlink(dir / "target.txt", dir / "chosen.csv");
         },
         true, {"chosen.csv", "target.txt"}},
        {"a folder", [](const fs::path& dir) { fs::create_directory(dir / "chosen.csv"); }, false, {"chosen.csv"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.before(dir.path());
        ItemRef<FolderSystemItem> root = folder(nullptr, "/r");
        BaseReport::setSavePanel([&](const ReportSavePanelRequest&) { return (dir.path() / "chosen.csv").string(); });
        auto report = fixedClockReport(root.get());
        std::optional<BaseReport::SaveResult> outcome;
        report->saveWithShouldOpen(false, true, [&](const BaseReport::SaveResult& result) { outcome = result; });
        ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(20)));
        EXPECT_EQ(filesIn(dir.path()), c.after) << "no X-1 beside it, no temporary";
        if (c.replaced) {
            ASSERT_TRUE(outcome->isSucceeded()) << outcome->error().localizedDescription();
            EXPECT_EQ(outcome->value(), (dir.path() / "chosen.csv").string());
            // Needed beside the content check, since reading through a surviving link would show
            // the same text.
            EXPECT_FALSE(fs::is_symlink(dir.path() / "chosen.csv"));
            EXPECT_EQ(readFile(dir.path() / "chosen.csv"), written);
        } else {
            ASSERT_TRUE(outcome->isFailed());
            EXPECT_NE(outcome->error().localizedDescription().find("Cannot replace"), std::string::npos);
            // A folder cannot be replaced by a file, so the save fails and the folder stays.
            EXPECT_TRUE(fs::is_directory(dir.path() / "chosen.csv"));
        }
        // Exists in the link case alone: the link's target must keep its text.
        if (fs::exists(dir.path() / "target.txt")) {
            EXPECT_EQ(readFile(dir.path() / "target.txt"), "not a report");
        }
    }
}

// A replaced report keeps who may read it; a new one gets the usual permissions.
TEST_F(ResultsReportTest, ReplaceKeepsTheReplacedFilesPermissionsAndGroupANewFileGetsTheUsualOnes) {
    // Giving a file to an arbitrary group takes root, so that part of the second case is checked
    // only then.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::optional<mode_t> before;  // none: nothing under the name
        mode_t after;
        bool otherGroup = false;
    };
    // The read-only case works because a move needs write permission on the folder, not on the
    // file it replaces. The last case comes to 0666 & ~022 = 0644.
    const Case cases[] = {
        {"a private report", 0600, 0600},
        {"a report the group may read", 0640, 0640, root},
        {"a read-only report", 0444, 0444},
        {"a new name", std::nullopt, 0666 & ~022},
    };
    // The umask belongs to the whole process; it is fixed so that the mode of a new file can be
    // foretold, and put back at the end.
    const mode_t umaskBefore = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path chosen = dir.path() / "scan.csv";
        constexpr gid_t kOtherGroup = 65534;
        if (c.before) {
            std::ofstream(chosen) << "old report";
            // Set explicitly, because the umask has already cut down the mode the stream created
            // the file with.
            ASSERT_EQ(::chmod(chosen.c_str(), *c.before), 0);
            if (c.otherGroup) {
                // The user id -1 leaves the owner as it is and changes the group alone.
                ASSERT_EQ(::chown(chosen.c_str(), static_cast<uid_t>(-1), kOtherGroup), 0);
            }
        }
        ASSERT_NO_FATAL_FAILURE(replaceThroughThePanel(chosen));
        struct stat st {};
        ASSERT_EQ(::stat(chosen.c_str(), &st), 0);
        // The mask 07777 drops the file type and keeps the permission bits with setuid, setgid and
        // sticky.
        EXPECT_EQ(st.st_mode & 07777, c.after);
        if (c.otherGroup) {
            EXPECT_EQ(st.st_gid, kOtherGroup);
        }
        // Without this a save that wrote nothing would pass too, since the old file has the
        // expected bits already.
        EXPECT_NE(readFile(chosen), "old report");
    }
    ::umask(umaskBefore);
}

// In a folder anyone may write, Replace over another user's file makes the report the saver's
// own: the other user's bits are not taken over, so she can neither read nor append to it.
TEST_F(ResultsReportTest, ReplaceOverAnotherUsersFileInASharedFolderGivesTheUsualPermissions) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t kOther = 65533;
    const mode_t umaskBefore = ::umask(022);
    // Both modes let everyone write, which is what must not carry over to the new report.
    for (const mode_t before : {mode_t(0666), mode_t(0777)}) {
        SCOPED_TRACE(before);
        TempDir dir;
        // Lets the second user create a file in a folder that belongs to the first.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
        const fs::path chosen = dir.path() / "scan.csv";
        ASSERT_EQ(testsupport::asUser(kOther, kOther, [&] {
                      // O_EXCL makes sure this user creates the file and so owns it. The mode is
                      // set by fchmod afterwards because open's own is cut by the umask: 0666
                      // would become 0644.
                      const int fd = ::open(chosen.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                      const bool made = fd >= 0 && ::write(fd, "hers", 4) == 4 && ::fchmod(fd, before) == 0;
                      if (fd >= 0) ::close(fd);
                      // Answering text instead of a flag puts the system's reason into the failure
                      // message.
                      return std::string(made ? "made" : std::strerror(errno));
                  }),
                  "made");
        ASSERT_NO_FATAL_FAILURE(replaceThroughThePanel(chosen));
        struct stat st {};
        // lstat looks at the entry itself, so a link would not pass for the report.
        ASSERT_EQ(::lstat(chosen.c_str(), &st), 0);
        // The file moved into place was created by the saving user, so the owner changes with it.
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        // Tried for real as the other user: 0644 has no write bit for others, so opening for
        // append must fail.
        EXPECT_EQ(testsupport::asUser(kOther, kOther, [&] {
                      const int fd = ::open(chosen.c_str(), O_WRONLY | O_APPEND);
                      if (fd >= 0) ::close(fd);
                      return std::string(fd >= 0 ? "appended" : "refused");
                  }),
                  "refused");
    }
    ::umask(umaskBefore);
}

// Reads the folder it is written into while it is written: what the temporary name is.
class ListingReport : public BaseReport, public StreamableReport {
public:
    std::string folder;
    // reportForWriting is not overridden, so the queue fills this very object. The test reads it
    // after the completion, when the writing is over.
    std::vector<std::string> namesWhileWriting;
    bool generateReportStreamTo(ReportFileHandle& handle, std::optional<VXError>& error) override {
        // The temporary file must already exist when generation starts, or the listing would miss
        // it.
        for (const auto& entry : fs::directory_iterator(folder)) namesWhileWriting.push_back(entry.path().filename());
        return handle.write("a report\n", error);
    }
};

// Any name the panel takes can be replaced: the temporary one beside it fits in a file name and
// stays valid UTF-8.
TEST_F(ResultsReportTest, ReplaceTakesAChosenNameOfUpTo255BytesInAnyScript) {
    // Adds whole letters only and may stop short: three-byte letters in 250 bytes give 83 of them,
    // 249 bytes.
    auto repeat = [](const std::string& letter, std::size_t bytes) {
        std::string name;
        while (name.size() + letter.size() <= bytes) name += letter;
        return name;
    };
    // A temporary name of the chosen one and 14 bytes more fits a chosen name of up to 241 bytes.
    const std::string names[] = {
        repeat("r", 237) + ".csv",
        repeat("r", 238) + ".csv",
        repeat("r", 251) + ".csv",
        repeat("\xC3\xA9", 250) + ".csv",          // "é"
        repeat("\xE2\x82\xAC", 250) + ".csv",      // "€"
        repeat("\xF0\x9F\x93\x81", 251) + ".csv",  // a folder's emoji
    };
    // With ".csv" the lengths are 241, 242, 255, 254, 253 and 252 bytes: the last that fits with
    // 14 bytes more, the first that does not, the longest name allowed, and letters of two, three
    // and four bytes that a cut could split.
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        ASSERT_LE(name.size(), 255u);
        TempDir dir;
        // The first pass saves under a free name, the second over a file already there.
        for (bool taken : {false, true}) {
            // Overwrites the first pass's report, so the content check below proves that the
            // second save really replaced it.
            if (taken) std::ofstream(dir.path() / name) << "old report";
            auto report = std::make_shared<ListingReport>();
            report->folder = dir.str();
            BaseReport::setSavePanel([&](const ReportSavePanelRequest&) { return (dir.path() / name).string(); });
            std::optional<BaseReport::SaveResult> outcome;
            report->saveWithShouldOpen(false, true, [&](const BaseReport::SaveResult& result) { outcome = result; });
            ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return outcome.has_value(); }, std::chrono::seconds(20)));
            ASSERT_TRUE(outcome->isSucceeded()) << outcome->error().localizedDescription();
            EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{name});
            EXPECT_EQ(readFile(dir.path() / name), "a report\n");
            for (const std::string& seen : report->namesWhileWriting) {
                // On the second pass the old file is listed as well; the rules below are for the
                // temporary one.
                if (seen == name) continue;
                EXPECT_LE(seen.size(), 255u);
                // Decoding turns a letter cut in half into a replacement character, so the text
                // would not come back the same.
                EXPECT_EQ(QString::fromUtf8(seen).toUtf8().toStdString(), seen) << "cut inside a letter";
                EXPECT_EQ(seen.front(), '.');
                EXPECT_EQ(seen.substr(seen.size() - 4), ".tmp");
            }
            // The temporary file alone, or with the old report, which therefore stays in place
            // until the new one is complete.
            EXPECT_EQ(report->namesWhileWriting.size(), taken ? 2u : 1u);
        }
    }
}

// Does without the fixture, since it neither saves nor sorts anything.
TEST(ResultsReportNames, FileNameAndQueue) {
    ResultsReport report;
    report.setClock([] { return std::chrono::system_clock::from_time_t(0); });
    const std::string name = report.reportFileName();
    EXPECT_EQ(name.rfind("ORXScannedResults-19", 0), 0u);  // 1969 or 1970 by the time zone
    EXPECT_EQ(report.reportQueue().label(), "com.velmora.ResultsReport");
    // Two calls must give two different queues, though both carry the same label.
    EXPECT_FALSE(report.reportQueue() == report.reportQueue());
    EXPECT_EQ(BaseReport().reportQueue().label(), "com.velmora.Report");
}

}  // namespace
