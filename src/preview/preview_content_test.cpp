// The content maker over good files of each kind and over hostile ones: a truncated PNG, a header
// that claims 30000 by 30000 pixels, a sparse 2 GB text, corrupt and encrypted PDFs, a FIFO and a
// vanished file. Each gives a bounded picture or text or its facts, at once, and writes nothing.

#include "preview/preview_content.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <future>

#include "foundation/size_texts.h"
#include "preview/thumbnail.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;
using Kind = PreviewContent::Kind;

namespace {

// The box is square, so the wide photo is bound by its width and the upright page by its height.
const QSize kBounds(600, 600);

// Encoded in memory, so a test can also cut the bytes short before writing them.
std::string pngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A PNG that is only its signature and a header claiming `side` by `side` pixels.
std::string pngHeaderOnly(quint32 side) {
    // The chunk is gathered without its length because the checksum below covers only the type and
    // the data.
    std::string chunk = "IHDR";
    // Width, then height, each as four bytes with the highest first, as PNG stores its integers.
    for (quint32 v : {side, side})
        for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>((v >> shift) & 0xff);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    // Twelve bytes are the signature (8) and the chunk's length (4). That length is 13: two sizes
    // of 4 bytes and the 5 bytes after them, without the type.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0d", 12);
    png += chunk;
    for (int shift : {24, 16, 8, 0}) png += static_cast<char>((crc >> shift) & 0xff);
    return png;
}

// A one-page PDF written by hand, optionally behind the standard security handler with a user
// password that the empty one does not open.
std::string handWrittenPdf(bool encrypted) {
    // An object's number is its place here plus one, and the references inside the texts (2 0 R, 3
    // 0 R) rely on that order.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>",
    };
    // 64 hex digits make the 32 bytes that each of the /O and /U entries needs.
    const std::string hex32(64, 'A');
    // It must come fourth, since the trailer names it as 4 0 R.
    if (encrypted) objects.push_back("<< /Filter /Standard /V 1 /R 2 /O <" + hex32 + "> /U <" + hex32 + "> /P -4 >>");
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the object's own
        // number.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The count is one above the number of objects, because entry 0 heads the list of free ones: 3
    // objects give "0 4".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        // A cross-reference entry is exactly 20 bytes (10 digits, space, 5 digits, space, n,
        // space, newline); the 21st holds the terminating null.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R";
    if (encrypted) pdf += " /Encrypt 4 0 R /ID [<" + std::string(32, '1') + "> <" + std::string(32, '1') + ">]";
    // A reader starts from the end of the file, so this number has to be the offset at which the
    // word xref begins.
    pdf += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string writtenPdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    QPainter painter(&writer);
    // Only the top third is filled, so the test can tell the top of the rendered page from the
    // bottom.
    painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 3), Qt::darkBlue);
    // Ending the painter completes the document; the bytes may be taken only after that.
    painter.end();
    return bytes.toStdString();
}

// plistlib.dumps({"Name": "Ordwell", "Count": 3, "List": [True, "x"]}, fmt=FMT_BINARY)
const char kBinaryPlist[] =
    "\x62\x70\x6c\x69\x73\x74\x30\x30\xd3\x01\x02\x03\x04\x05\x08\x55\x43\x6f\x75\x6e\x74\x54\x4c\x69\x73\x74\x54"
    "\x4e\x61\x6d\x65\x10\x03\xa2\x06\x07\x09\x51\x78\x57\x4f\x72\x64\x77\x65\x6c\x6c\x08\x0f\x15\x1a\x1f\x21\x24"
    "\x25\x27\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x2f";

// Runs the maker on a thread of its own, as its contract asks, and records a failure with the path
// when 30 seconds pass. The lambda may hold `path` by reference because get() waits for the task
// to end.
PreviewContent makeSoon(const std::string& path) {
    auto made = std::async(std::launch::async, [&] { return PreviewContentMaker::make(path, kBounds); });
    EXPECT_EQ(made.wait_for(std::chrono::seconds(30)), std::future_status::ready) << path;
    return made.get();
}

}  // namespace

TEST(PreviewContentTest, EachKindOfFileAndEachHostileOne) {
    testsupport::TempDir dir;
    QImage photo(1600, 900, QImage::Format_RGB32);
    photo.fill(QColor(30, 120, 200));
    const std::string png = pngOf(photo);
    dir.write("photo.png", png);
    // Half the bytes still hold the signature and the header, so the file looks like a PNG until
    // its pixel data runs out.
    dir.write("truncated.png", png.substr(0, png.size() / 2));
    // 30000 by 30000 is 900,000,000 pixels, far above kMaxImagePixels (67,108,864), while the file
    // itself has only a few dozen bytes.
    dir.write("huge.png", pngHeaderOnly(30000));
    dir.write("page.pdf", writtenPdf());
    dir.write("hand.pdf", handWrittenPdf(false));
    dir.write("locked.pdf", handWrittenPdf(true));
    dir.write("corrupt.pdf", "%PDF-1.7\n1 0 obj << /Kids [ 9 9 R >> garbage\n");
    dir.write("notes.txt", "caf\xc3\xa9 au lait\n");
    dir.write("page.html", "<html><body><script>alert(1)</script>hi</body></html>\n");
    // One less than sizeof leaves out the null that ends the literal; the zeros inside belong to
    // the data.
    dir.write("settings.plist", std::string(kBinaryPlist, sizeof kBinaryPlist - 1));
    // The literal is split after \x7f because E is a hex digit and would be taken into the escape.
    dir.write("tool.bin", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16));
    fs::create_directory(dir.path() / "folder");
    // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here.
    // The .txt name makes it look like text to anything that goes by extension.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);
    {
        // 2 GB of which only the first 300 KB hold anything (sparse): text that runs past the limit.
        const fs::path big = dir.write("big.txt", std::string(300 * 1024, 'a') + "\n");
        // Growing a file by truncate adds a hole that reads as zeros, so the 2 GB take almost no
        // disk.
        ASSERT_EQ(::truncate(big.c_str(), 2LL * 1024 * 1024 * 1024), 0);
    }
    // Counted once all the files exist, so that a difference at the end can only come from the
    // calls under test.
    const auto before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());

    struct Case {
        const char* name;
        Kind kind;
    } cases[] = {
        {"photo.png", Kind::image},    {"truncated.png", Kind::facts}, {"huge.png", Kind::facts},
        {"page.pdf", Kind::pdfPage},   {"hand.pdf", Kind::pdfPage},    {"locked.pdf", Kind::facts},
        {"corrupt.pdf", Kind::facts},  {"notes.txt", Kind::text},      {"page.html", Kind::text},
        {"settings.plist", Kind::text}, {"tool.bin", Kind::facts},     {"folder", Kind::facts},
        {"pipe.txt", Kind::facts},     {"vanished.txt", Kind::facts},  {"big.txt", Kind::text},
    };
    for (const auto& c : cases) {
        const PreviewContent content = makeSoon(dir.str() + "/" + c.name);
        EXPECT_EQ(content.kind, c.kind) << c.name;
        // The name is expected for vanished.txt too, so it cannot depend on the file being there.
        EXPECT_EQ(content.name, QString::fromUtf8(c.name)) << c.name;
        if (c.kind == Kind::image || c.kind == Kind::pdfPage) {
            EXPECT_FALSE(content.image.isNull()) << c.name;
            EXPECT_LE(content.image.width(), kBounds.width()) << c.name;
            EXPECT_LE(content.image.height(), kBounds.height()) << c.name;
        }
        // The limit is in bytes and the size in UTF-16 units; decoding UTF-8 never gives more
        // units than it had bytes.
        EXPECT_LE(content.text.size(), PreviewContentMaker::kTextLimit) << c.name;
    }

    const auto photoContent = makeSoon(dir.str() + "/photo.png");
    // 1600 by 900 scaled to a width of 600 gives a height of 337.5, and the fraction is dropped.
    EXPECT_EQ(photoContent.image.size(), QSize(600, 337));
    EXPECT_EQ(photoContent.image.pixelColor(300, 160), QColor(30, 120, 200));
    // The written page is blue at the top and white paper below.
    const auto page = makeSoon(dir.str() + "/page.pdf");
    EXPECT_EQ(page.image.height(), 600);
    // Dark blue has a blue part of 128 and white has 255, so anything under 200 is the filled
    // band.
    EXPECT_LT(page.image.pixelColor(page.image.width() / 2, 20).blue(), 200);
    EXPECT_EQ(page.image.pixelColor(page.image.width() / 2, 580), QColor(Qt::white));

    EXPECT_EQ(makeSoon(dir.str() + "/notes.txt").text, QString::fromUtf8("caf\xc3\xa9 au lait\n"));
    EXPECT_FALSE(makeSoon(dir.str() + "/notes.txt").textCut);
    // Markup is shown as its source.
    EXPECT_TRUE(makeSoon(dir.str() + "/page.html").text.startsWith(QStringLiteral("<html><body><script>")));
    const auto plist = makeSoon(dir.str() + "/settings.plist");
    // The file on disk is a binary property list; what is shown must be its XML form.
    EXPECT_TRUE(plist.text.contains(QStringLiteral("<key>Name</key>"))) << plist.text.toStdString();
    EXPECT_TRUE(plist.text.contains(QStringLiteral("<string>Ordwell</string>")));
    const auto big = makeSoon(dir.str() + "/big.txt");
    // Every character read is a one-byte 'a', so bytes and units agree: 262,144 of the 307,200
    // letters are shown.
    EXPECT_EQ(big.text.size(), PreviewContentMaker::kTextLimit);
    EXPECT_TRUE(big.textCut);

    const auto folder = makeSoon(dir.str() + "/folder");
    EXPECT_TRUE(folder.isFolder);
    EXPECT_EQ(folder.kindText, QStringLiteral("Folder"));
    EXPECT_TRUE(folder.sizeText.isEmpty());
    EXPECT_FALSE(folder.modifiedText.isEmpty());
    const auto tool = makeSoon(dir.str() + "/tool.bin");
    // The figure the lists and the pane's size row show: what the file takes on disk.
    struct stat st {};
    ASSERT_EQ(::stat((dir.str() + "/tool.bin").c_str(), &st), 0);
    // st_blocks counts units of 512 bytes whatever the block size of the file system.
    EXPECT_EQ(tool.sizeText.toStdString(), FileSize::itemSizeText(static_cast<std::int64_t>(st.st_blocks) * 512));
    EXPECT_FALSE(tool.kindText.isEmpty());
    const auto vanished = makeSoon(dir.str() + "/vanished.txt");
    EXPECT_TRUE(vanished.sizeText.isEmpty());
    EXPECT_TRUE(vanished.modifiedText.isEmpty());

    // Thumbnails of the same files: pictures only; text and the rest give none.
    EXPECT_EQ(imageWithPreviewOfFileAtUrl(dir.str() + "/photo.png", QSize(150, 150), false)->size(), QSize(300, 168));
    EXPECT_TRUE(imageWithPreviewOfFileAtUrl(dir.str() + "/page.pdf", QSize(150, 150), false).has_value());
    EXPECT_FALSE(imageWithPreviewOfFileAtUrl(dir.str() + "/notes.txt", QSize(150, 150), false).has_value());
    EXPECT_FALSE(imageWithPreviewOfFileAtUrl(dir.str() + "/huge.png", QSize(150, 150), false).has_value());
    EXPECT_FALSE(imageWithPreviewOfFileAtUrl(dir.str() + "/pipe.txt", QSize(150, 150), false).has_value());

    // Nothing was written beside the files.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), before);
}
