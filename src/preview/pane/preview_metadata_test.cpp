/*
 * Checks how file facts and kinds become the rows of the metadata box. The fixture answers from a
 * map in memory; rows() passes those answers through queryPreviewFiles() into
 * PreviewPatemetersList and returns the display items. The rows come in a fixed order of kind,
 * size, created, modified, last opened and path, which is why tests pick them by index 0 to 5. A
 * "-" and an absent text are different results: the dash is shown as a value, while an absent text
 * stands for a row without one.
 */
#include "preview/pane/preview_metadata.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "scan/tree/cut_items.h"
#include "scan/tree/folder_system_item.h"

namespace {

using Type = PreviewMetadataType;
using Clock = std::chrono::system_clock;
using Row = PreviewPatemetersList::DisplayItem;

// Gives midnight UTC at the start of that day.
Clock::time_point day(int year, unsigned month, unsigned dayOfMonth) {
    return std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(dayOfMonth));
}

class PreviewRowsTest : public ::testing::Test {
protected:
    // The expected texts, such as "Jan 5, 2026" and "1.23 MB", depend on the default locale. It is
    // global to the process, so TearDown() sets the system's one again.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Files by path; a path not listed has vanished.
    std::map<std::string, FileFacts> files;
    // Counts the questions put to facts, which shows how far a walk over the paths went.
    std::atomic<int> factQuestions{0};
    // Captures the fixture, so entries a test adds to files later are seen. The count goes up
    // before the lookup, so a vanished path counts as a question too.
    FileFactsSource facts = [this](const std::string& path) -> std::optional<FileFacts> {
        ++factQuestions;
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
    // Answers by the path's ending alone and never looks in files, so a path can have a kind
    // without facts, or facts without a kind.
    PreviewKindSource kind = [](const std::string& path) -> std::optional<std::string> {
        if (path.ends_with(".png")) return "PNG image";
        if (path.ends_with("/Photos")) return "Folder";
        return std::nullopt;
    };

    // The list gets the answers by pointer; they live in this function until displayItems() has
    // returned its rows.
    std::vector<Row> rows(const std::vector<PreviewRowsItem>& items) {
        std::vector<std::string> paths;
        for (const auto& item : items) paths.push_back(item.path);
        const PreviewFileAnswers answers = queryPreviewFiles(paths, facts, kind);
        return PreviewPatemetersList(items, &answers).displayItems();
    }
};

FileFacts dated(std::optional<Clock::time_point> created, std::optional<Clock::time_point> modified,
                std::optional<Clock::time_point> accessed, std::optional<Clock::time_point> changed = std::nullopt) {
    FileFacts file;
    file.type = FileFacts::Type::regular;
    file.created = created;
    file.modified = modified;
    file.accessed = accessed;
    file.changed = changed;
    return file;
}

TEST_F(PreviewRowsTest, NoItemsGiveNoRows) {
    EXPECT_TRUE(rows({}).empty());
    // A null pointer means that no answers have come yet, which with no items still gives no rows.
    EXPECT_TRUE(PreviewPatemetersList({}, nullptr).displayItems().empty());
}

TEST_F(PreviewRowsTest, OneFileShowsItsKindSizeDatesAndPath) {
    files["/home/a/shot.png"] = dated(day(2026, 1, 5), day(2026, 2, 6), day(2026, 3, 7));
    // The fields are path, directory flag and size in bytes. Sizes use decimal units: 1,234,567
    // bytes are 1.234567 million, shown as 1.23 MB.
    const std::vector<PreviewRowsItem> items = {{"/home/a/shot.png", false, 1'234'567}};

    EXPECT_EQ(rows(items), (std::vector<Row>{{Type::kind, "PNG image"},
                                             {Type::size, "1.23 MB"},
                                             {Type::creationDate, "Jan 5, 2026"},
                                             {Type::modificationDate, "Feb 6, 2026"},
                                             {Type::lastOpenDate, "Mar 7, 2026"},
                                             {Type::path, "/home/a/shot.png"}}));
    // Until the file answers: the tree's size and path at once, "-" for what the file says.
    EXPECT_EQ(PreviewPatemetersList(items, nullptr).displayItems(),
              (std::vector<Row>{{Type::kind, "-"},
                                {Type::size, "1.23 MB"},
                                {Type::creationDate, "-"},
                                {Type::modificationDate, "-"},
                                {Type::lastOpenDate, "-"},
                                {Type::path, "/home/a/shot.png"}}));
}

TEST_F(PreviewRowsTest, OneFolderShowsItsKindTextAndAnUndescribedFileHidesTheKindRow) {
    files["/home/a/Photos"] = dated(std::nullopt, day(2026, 2, 6), day(2026, 3, 7));
    EXPECT_EQ(rows({{"/home/a/Photos", true, 10}}).front(), (Row{Type::kind, "Folder"}));
    // The kind source has answered here and knows nothing, so the text is absent; "-" would mean
    // the answer is still awaited.
    EXPECT_EQ(rows({{"/home/a/unknown.bin", false, 10}}).front(), (Row{Type::kind, std::nullopt}));
}

TEST_F(PreviewRowsTest, AVanishedFileReadsDashes) {
    // The path is not in files, so facts returns nullopt and no date is collected from it.
    const auto shown = rows({{"/gone/file.txt", false, 0}});
    EXPECT_EQ(shown[2], (Row{Type::creationDate, "-"}));
    EXPECT_EQ(shown[3], (Row{Type::modificationDate, "-"}));
    EXPECT_EQ(shown[4], (Row{Type::lastOpenDate, "-"}));
}

TEST_F(PreviewRowsTest, SeveralItemsAreCountedWithoutPathAndDatesOnlyWhenOneHasThem) {
    struct Case {
        const char* name;
        int files;
        int folders;
        const char* kind;
    };
    // Each round adds its paths to files and takes the expected text from the counts: three files
    // and two folders give "3 documents, 2 folders".
    for (const Case& c : {Case{"documents", 3, 0, "3 documents"}, Case{"folders", 0, 2, "2 folders"},
                          Case{"both", 3, 2, "3 documents, 2 folders"}}) {
        std::vector<PreviewRowsItem> items;
        for (int i = 0; i < c.files; ++i) items.push_back({"/f" + std::to_string(i), false, 1000});
        for (int i = 0; i < c.folders; ++i) items.push_back({"/d" + std::to_string(i), true, 1000});
        for (const auto& item : items) files[item.path] = dated(day(2026, 1, 5), day(2026, 1, 6), day(2026, 1, 7));
        const auto shown = rows(items);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown[0], (Row{Type::kind, c.kind}));
        // Several items have a creation date here, so no single one can be shown.
        EXPECT_EQ(shown[2], (Row{Type::creationDate, "-"}));
        // Several items have no common path, so the row's text is absent and not a dash.
        EXPECT_EQ(shown[5], (Row{Type::path, std::nullopt}));
    }

    files.clear();
    files["/one"] = dated(day(2026, 1, 5), day(2026, 1, 6), day(2026, 1, 7));
    // Only "/one" has a creation date, so that date is shown. Both files have the same
    // modification day and the row still reads "-": the number of dates decides, not whether they
    // are equal.
    files["/two"] = dated(std::nullopt, day(2026, 1, 6), day(2026, 1, 7));
    const auto shown = rows({{"/one", false, 1}, {"/two", false, 1}});
    EXPECT_EQ(shown[2], (Row{Type::creationDate, "Jan 5, 2026"}));
    EXPECT_EQ(shown[3], (Row{Type::modificationDate, "-"}));
}

TEST_F(PreviewRowsTest, LastOpenedFallsBackToTheStatusChangeTime) {
    // No access time but a status change on April 1: the row takes that one and not the
    // modification time of January 6.
    files["/f"] = dated(std::nullopt, day(2026, 1, 6), std::nullopt, day(2026, 4, 1));
    EXPECT_EQ(rows({{"/f", false, 1}})[4], (Row{Type::lastOpenDate, "Apr 1, 2026"}));
}

TEST_F(PreviewRowsTest, TheWalkStopsOnceEveryDateListHoldsTwo) {
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i) {
        paths.push_back("/f" + std::to_string(i));
        files[paths.back()] = dated(day(2026, 1, 5), day(2026, 1, 6), day(2026, 1, 7));
    }
    const PreviewFileAnswers answers = queryPreviewFiles(paths, facts, kind);
    // Two dates of a sort are enough to settle on "-". Every file here has all three dates, so the
    // lists are full after the second of the 1000 paths.
    EXPECT_EQ(factQuestions, 2);
    EXPECT_EQ(answers.created.size(), 2u);

    // The count is kept across calls, so it starts again for the second walk.
    factQuestions = 0;
    bool newer = false;
    queryPreviewFiles(paths, [&](const std::string& path) {
        newer = true;  // a newer request arrives while the first file is read
        return facts(path);
    }, kind, [&] { return newer; });
    // The flag turns true during the first question, so the stop callback has to be asked again
    // before the second file is read.
    EXPECT_EQ(factQuestions, 1);
}

TEST(PreviewRowsItemTest, PackagesAreDocumentsAndCutItemsWeighNothing) {
    const auto root = FolderSystemItem::initWithPathSizeNoParent("/data", nullptr, 0, 0, false, false);
    const auto folder = FolderSystemItem::initWithPathSize("Photos", root.get(), 0, 0, false, false);
    const auto package = FolderSystemItem::initWithPathSize("Tool.app", root.get(), 5000, true, 0, false, false);
    const auto cut = FileSystemCutItem::initWithPathSize("old.bin", root.get(), 7000, 0, false, false);

    EXPECT_TRUE(PreviewRowsItem::of(*folder).isDirectory);
    EXPECT_FALSE(PreviewRowsItem::of(*package).isDirectory);
    EXPECT_EQ(PreviewRowsItem::of(*package).path, "/data/Tool.app");
    // The cut item was made with 7000 bytes but counts as 0, so the total below is 0 + 5000 + 0,
    // shown as "5 KB".
    EXPECT_EQ(PreviewRowsItem::of(*cut).size, 0);

    const std::vector<PreviewRowsItem> items = {PreviewRowsItem::of(*folder), PreviewRowsItem::of(*package),
                                                PreviewRowsItem::of(*cut)};
    const auto shown = PreviewPatemetersList(items, nullptr).displayItems();
    // The package and the cut item are the two documents; only the plain folder counts as a
    // folder.
    EXPECT_EQ(shown[0], (Row{Type::kind, "2 documents, 1 folders"}));
    EXPECT_EQ(shown[1], (Row{Type::size, "5 KB"}));
}

TEST(PreviewMetadataTypeTest, RawValuesAndLabels) {
    EXPECT_EQ(previewMetadataTypeFromRaw(0), Type::kind);
    EXPECT_EQ(previewMetadataTypeFromRaw(5), Type::path);
    // Valid raw values run from 0 to 5; the numbers just outside on either side give no type.
    EXPECT_FALSE(previewMetadataTypeFromRaw(6));
    EXPECT_FALSE(previewMetadataTypeFromRaw(-1));
    std::vector<std::string> labels;
    for (Type type : kAllPreviewMetadataTypes) labels.push_back(previewMetadataLabel(type));
    // The labels are compared in the order of kAllPreviewMetadataTypes, so a reordering fails here
    // as well as a changed text.
    EXPECT_EQ(labels, (std::vector<std::string>{"Kind", "Size", "Created", "Modified", "Last opened", "Path"}));
}

}  // namespace
