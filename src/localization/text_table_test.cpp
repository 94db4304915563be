/*
 * Checks the text table mechanism through three tables and through `format` itself. The first
 * tests walk a hand-written list of members and compare what each returns with its English default
 * or with a translation from a temporary bundle; the later ones try awkward placeholders and the
 * digit grouping of locales. A test that needs its own bundle fills a TestBundle and then installs
 * it, and the program's own main bundle returns when the test ends. Tests without one rely on that
 * main bundle not translating the keys they use.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "localization/common_phrases_localizable.h"
#include "localization/file_size_localizable.h"
#include "localization/radial_controller_localizable.h"
#include "localization/text_table.h"
#include "localization/text_table_test_support.h"

namespace {

struct Entry {
    std::string table;
    std::string key;
    std::string englishDefault;
    // Takes no arguments: a plain member is stored directly, a formatted one inside a lambda that
    // fixes its argument, such as 1 for "1 bytes".
    std::function<std::string()> member;
};

// Written out from the tables' definitions, not derived from the code under test.
const std::vector<Entry>& entries() {
    using C = CommonPhrasesLocalizable;
    using F = FileSizeLocalizable;
    // Built on the first call and shared by later ones. A new member is not covered until it is
    // written in here too.
    static const std::vector<Entry> all = {
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_StopString", "Stop", C::stopString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_RescanString", "Rescan", C::rescanString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_ScanString", "Scan", C::scanString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_SelectFolderToScanString",
         "Select folder to scan", C::selectFolderToScanString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_SelectString", "Select", C::selectString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_DeselectString", "Deselect",
         C::deselectString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_ViewInAppStoreString",
         "View Product Page", C::viewInAppStoreString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_RateTheAppString", "Rate the App",
         C::rateTheAppString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_InaccessibleDiskSpaceString",
         "Inaccessible Disk Space", C::inaccessibleDiskSpaceString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_PurgeableDiskSpaceString",
         "Purgeable Disk Space", C::purgeableDiskSpaceString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_AddString", "Add", C::addString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_ScanPathString", "Scan \"Music\"",
         [] { return C::scanPathStringWithName("Music"); }},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_SearchString", "Search", C::searchString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_SearchInString", "Search in:",
         C::searchInString},
        {"CommonPhrasesLocalizable", "CommonPhrasesLocalizable_OkString", "OK", C::okString},
        {"FileSizeLocalizable", "Byte", "B", F::bLabel},
        {"FileSizeLocalizable", "K Bytes", "KB", F::KBLabel},
        {"FileSizeLocalizable", "M Bytes", "MB", F::MBLabel},
        {"FileSizeLocalizable", "G Bytes", "GB", F::GBLabel},
        {"FileSizeLocalizable", "T Bytes", "TB", F::TBLabel},
        {"FileSizeLocalizable", "P Bytes", "PB", F::PBLabel},
        {"FileSizeLocalizable", "E Bytes", "EB", F::EBLabel},
        {"FileSizeLocalizable", "Z Bytes", "ZB", F::ZBLabel},
        {"FileSizeLocalizable", "Y Bytes", "YB", F::YBLabel},
        {"FileSizeLocalizable", "ZeroBytesLabel", "Zero Bytes", F::zeroBytesLabel},
        {"FileSizeLocalizable", "BytesWordLabel", "bytes", F::bytesWordLabel},
        {"FileSizeLocalizable", "BytesAmountLabel", "1 bytes",
         [] { return F::bytesAmountLabelWithAmount(1); }},
        {"FileSizeLocalizable", "ZeroKBLabel", "Zero KB", F::zeroKBLabel},
        {"RadialControllerLocalizable", "RadialControllerLocalizable_DiagramUnscannedDiskSpaceLabel",
         "Unscanned Disk Space", RadialControllerLocalizable::diagramUnscannedDiskSpaceLabel},
    };
    return all;
}

using localization::test_support::TestBundle;

TEST(TextTable, EveryMemberAnswersItsEnglishDefaultWithoutStringsTables) {
    TestBundle bundle;  // a bundle with no strings tables at all
    bundle.install();
    for (const Entry& entry : entries()) {
        EXPECT_EQ(entry.member(), entry.englishDefault) << entry.key;
    }
}

TEST(TextTable, EveryMemberLooksUpItsOwnKeyInTheTableOfItsClass) {
    // Each key translates to a text naming it, in the table of its class only.
    TestBundle bundle;
    // One strings file per table, gathered line by line because addTable writes a table's file as
    // a whole. The key `Byte` adds the line "Byte" = "<Byte>"; to the text for
    // FileSizeLocalizable.
    std::map<std::string, std::string> tables;
    for (const Entry& entry : entries()) {
        tables[entry.table] += "\"" + entry.key + "\" = \"<" + entry.key + ">\";\n";
    }
    for (const auto& [table, contents] : tables) {
        bundle.addTable(table, contents);
    }
    bundle.install();
    for (const Entry& entry : entries()) {
        if (entry.key == "CommonPhrasesLocalizable_ScanPathString" || entry.key == "BytesAmountLabel") {
            continue;  // formatted: checked below
        }
        // A member with a wrong key or table name would answer its English default or another key
        // in the brackets.
        EXPECT_EQ(entry.member(), "<" + entry.key + ">") << entry.key;
    }
}

TEST(TextTable, TranslationOverridesOneKeyAndOthersKeepTheirDefaults) {
    TestBundle bundle;
    // The quotes round the placeholder are escaped twice, once for C++ and once for the strings
    // file, and the leading comment must be skipped when the file is read.
    bundle.addTable("CommonPhrasesLocalizable",
                    "/* sidebar */\n"
                    "\"CommonPhrasesLocalizable_StopString\" = \"Anhalten\";\n"
                    "\"CommonPhrasesLocalizable_ScanPathString\" = \"\\\"%@\\\" scannen\";\n");
    bundle.addTable("FileSizeLocalizable", "\"BytesAmountLabel\" = \"%d Byte\";\n");
    bundle.install();
    EXPECT_EQ(CommonPhrasesLocalizable::stopString(), "Anhalten");
    EXPECT_EQ(CommonPhrasesLocalizable::rescanString(), "Rescan");
    EXPECT_EQ(CommonPhrasesLocalizable::scanPathStringWithName("Musik"), "\"Musik\" scannen");
    // Zero is written as a count like any other and does not switch to the separate "Zero Bytes"
    // text.
    EXPECT_EQ(FileSizeLocalizable::bytesAmountLabelWithAmount(0), "0 Byte");
    // The same key in another table is not this table's entry.
    EXPECT_EQ(RadialControllerLocalizable::diagramUnscannedDiskSpaceLabel(), "Unscanned Disk Space");
}

TEST(TextTable, InsertedNameIsNeverReadAsAFormat) {
    // The inserted name must not be scanned again, or its "%%" would shrink to one percent sign.
    EXPECT_EQ(CommonPhrasesLocalizable::scanPathStringWithName("100% %@ %d %%"),
              "Scan \"100% %@ %d %%\"");
    // An empty name is still an argument, so the placeholder is replaced by nothing instead of
    // staying.
    EXPECT_EQ(CommonPhrasesLocalizable::scanPathStringWithName(""), "Scan \"\"");
}

TEST(TextTable, FormatFillsPlaceholdersInOrder) {
    using localization::format;
    struct Case {
        std::string format;
        std::string expected;
    };
    // Each format gets the text "Docs" and the count 3. Arguments are taken by position and not by
    // type, so in "%d: %@" the "%d" writes Docs and the "%@" writes 3. In "50% done" the blank
    // after the percent sign keeps it from being a placeholder, although a "d" follows.
    const std::vector<Case> cases = {
        {"%@ has %d items", "Docs has 3 items"},
        {"%@: %d%% done", "Docs: 3% done"},
        // A translation that orders the placeholders the other way still writes each value.
        {"%d: %@", "Docs: 3"},
        {"%@ %@ %@", "Docs 3 %@"},             // a placeholder without an argument stays
        {"50% done, %s %", "50% done, %s %"},  // other sequences and a trailing % stay
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(c.format, {"Docs", std::int64_t{3}}), c.expected) << c.format;
    }
    EXPECT_EQ(FileSizeLocalizable::bytesAmountLabelWithAmount(-42), "-42 bytes");
}

TEST(TextTable, PositionalPlaceholdersNameTheirArgument) {
    using localization::format;
    // The arguments are "a" and "b". After "%2$@" a plain "%@" asks for argument 3 and stays, yet
    // "%1$@" still finds a. A number that names no argument moves nothing, so the plain one after
    // "%0$@" takes a. Twenty nines exceed a 64-bit integer and must count as missing, not wrap
    // round to a valid number.
    struct Case {
        std::string format;
        std::string expected;
    } cases[] = {
        {"%2$@ of %1$@", "b of a"},
        {"%1$@ and %@", "a and b"},        // a plain one goes on after the one named
        {"%2$@, %@, %1$@", "b, %@, a"},    // ... and stays as written past the last argument
        {"%1$@%1$@", "aa"},
        {"%3$@ and %1$@", "%3$@ and a"},   // a missing argument stays as written
        {"%0$@ %@", "%0$@ a"},             // there is no argument 0
        {"%99999999999999999999$@ %@", "%99999999999999999999$@ a"},
        {"%$@ %@", "%$@ a"},               // "$" without digits
        {"%1$s %1$", "%1$s %1$"},          // other sequences stay
        {"100%1$@", "100a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(c.format, {"a", "b"}), c.expected) << c.format;
    }
    EXPECT_EQ(format("%2$d files in %1$@", {"Docs", std::int64_t{7}}), "7 files in Docs");
    EXPECT_EQ(format("%1$@", {}), "%1$@");
}

TEST(TextTable, CountsAreWrittenInTheUserLocale) {
    // A default-constructed QLocale copies the current default, which is shared by the whole
    // process. It is put back at the end so that later tests write their counts as before.
    const QLocale saved;
    QLocale::setDefault(QLocale("en_US"));
    EXPECT_EQ(FileSizeLocalizable::bytesAmountLabelWithAmount(1234567), "1,234,567 bytes");
    QLocale::setDefault(QLocale("de_DE"));
    EXPECT_EQ(FileSizeLocalizable::bytesAmountLabelWithAmount(1234567), "1.234.567 bytes");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FileSizeLocalizable::bytesAmountLabelWithAmount(1234567), "1234567 bytes");
    // Reached even after a failed check, because EXPECT does not leave the test as ASSERT would.
    QLocale::setDefault(saved);
}

}  // namespace
