// The drag payload: both forms of a list, exact bytes for a name that is not UTF-8, and what a
// reader refuses. The document is checked against text written out by hand, not only by a
// round trip.

#include "foundation/dragged_items.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

namespace {

// The plain text keeps list order and has no final newline. In the document "paths" precedes
// "version" because the JSON library sorts keys.
TEST(DraggedItems, WritesThreePathsInBothForms) {
    const std::vector<std::string> paths = {"/a", "/b/c d", "/\xc3\xa9t\xc3\xa9"};
    QMimeData mime;
    ASSERT_TRUE(dragged_items::write(mime, paths));
    EXPECT_EQ(mime.data("text/plain"), QByteArray("/a\n/b/c d\n/\xc3\xa9t\xc3\xa9"));
    EXPECT_EQ(mime.data(dragged_items::kMimeType),
              QByteArray("{\"paths\":[\"/a\",\"/b/c d\",\"/\xc3\xa9t\xc3\xa9\"],\"version\":1}"));
    EXPECT_EQ(dragged_items::read(mime), paths);
    // plainText() does not ask for absolute paths, so bare labels pass through it.
    EXPECT_EQ(dragged_items::plainText({"a", "b", "c"}), QByteArray("a\nb\nc"));
}

TEST(DraggedItems, AnEmptyListWritesNothing) {
    QMimeData mime;
    EXPECT_FALSE(dragged_items::write(mime, {}));
    EXPECT_TRUE(mime.formats().isEmpty());
    EXPECT_TRUE(dragged_items::encode({}).isEmpty());
    EXPECT_EQ(dragged_items::read(mime), std::nullopt);
}

// A lone \xe9, and \xff or \xfe anywhere, cannot occur in UTF-8, so this entry takes the "bytes"
// form while "/ok" beside it stays a string.
TEST(DraggedItems, KeepsTheBytesOfANameThatIsNotUtf8) {
    const std::string path = "/data/caf\xe9/\xff\xfe";
    const QByteArray document = dragged_items::encode({path, "/ok"});
    // The path has 13 bytes, four groups of three and one left over, hence 20 base64 characters
    // ending in "==".
    EXPECT_EQ(document, QByteArray("{\"paths\":[{\"bytes\":\"L2RhdGEvY2Fm6S///g==\"},\"/ok\"],\"version\":1}"));
    const auto back = dragged_items::decode(document);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0], path);
    QMimeData mime;
    dragged_items::write(mime, {path});
    EXPECT_EQ(mime.data("text/plain").toStdString(), path);
}

// A file manager reads the URLs as Qt does; labels that are no paths give no URL.
TEST(DraggedItems, GivesOtherApplicationsAFileUrlOfEachPath) {
    const std::vector<std::string> entries = {"/b/c d#1", "Hidden item /h", "/\xc3\xa9t\xc3\xa9", "/data/caf\xe9"};
    QMimeData mime;
    ASSERT_TRUE(dragged_items::write(mime, entries));
    // The space and "#" must be escaped, as a bare "#" would start the URL's fragment. The label
    // has no leading slash and is skipped, so four entries give three lines.
    EXPECT_EQ(mime.data("text/uri-list"), QByteArray("file:///b/c%20d%231\r\nfile:///%C3%A9t%C3%A9\r\nfile:///data/caf%E9\r\n"));
    const QList<QUrl> urls = mime.urls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[0].toLocalFile(), QStringLiteral("/b/c d#1"));
    EXPECT_EQ(urls[1].toLocalFile(), QString::fromUtf8("/\xc3\xa9t\xc3\xa9"));
    // Compared through the percent-encoded path, because a QString cannot hold the lone byte \xe9
    // as it stands.
    EXPECT_EQ(QByteArray::fromPercentEncoding(urls[2].path(QUrl::FullyEncoded).toLatin1()).toStdString(), entries[3]);
    EXPECT_TRUE(dragged_items::isOwn(mime));
    QMimeData outside;
    outside.setUrls({QUrl::fromLocalFile("/b")});
    EXPECT_FALSE(dragged_items::isOwn(outside));
}

TEST(DraggedItems, ReadersRefuseWhatIsNotAListOfAbsolutePaths) {
    // The cases move inwards: the document's shape, its version, the "paths" value, then single
    // entries. The NUL is written as a JSON escape so that the C string is not cut short and the
    // byte appears only after parsing.
    const char* refused[] = {
        "",
        "not json",
        "[\"/a\"]",
        "{\"version\":2,\"paths\":[\"/a\"]}",
        "{\"version\":\"1\",\"paths\":[\"/a\"]}",
        "{\"paths\":[\"/a\"]}",
        "{\"version\":1,\"paths\":[]}",
        "{\"version\":1,\"paths\":\"/a\"}",
        "{\"version\":1,\"paths\":[\"/a\",\"relative\"]}",
        "{\"version\":1,\"paths\":[\"Hidden item /a\"]}",
        "{\"version\":1,\"paths\":[\"\"]}",
        "{\"version\":1,\"paths\":[\"/a\\u0000b\"]}",
        "{\"version\":1,\"paths\":[7]}",
        "{\"version\":1,\"paths\":[{\"bytes\":\"not base64!\"}]}",
        "{\"version\":1,\"paths\":[{\"bytes\":\"L2E=\",\"more\":1}]}",
    };
    for (const char* text : refused) EXPECT_EQ(dragged_items::decode(QByteArray(text)), std::nullopt) << text;
    // The same base64 text as in the last refused case, now without the extra key: that key alone
    // caused the refusal.
    EXPECT_EQ(dragged_items::decode("{\"version\":1,\"paths\":[{\"bytes\":\"L2E=\"}]}"),
              (std::vector<std::string>{"/a"}));
}

}  // namespace
