#pragma once

// What the panel, the inline view and the thumbnails show of a file, made on a queue thread.
//
// Bounded in every way a file can be hostile: only regular files are opened (never a FIFO or a
// device), read-only; an image is decoded only after its header's size passed the pixel limit,
// under Qt's allocation limit, and scaled while decoding; a PDF gives its first page, rendered to
// the bounds; text is at most kTextLimit bytes of the file. Nothing runs, nothing reaches the
// network, nothing is written, and no other program is handed the file. What cannot be shown
// this way gets its facts (name, kind, size, modified) beside its icon.

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

class RegularFile;

struct PreviewContent {
    enum class Kind { image, pdfPage, text, facts };
    Kind kind = Kind::facts;
    QImage image;          // the picture or the first page
    QString text;          // the text shown
    bool textCut = false;  // the file goes on past the text
    // The facts, each a finished text ("" when unknown).
    QString name, kindText, sizeText, modifiedText;
    bool isFolder = false;
};

// Work of a queue thread inside Qt's global readers (types, image formats, PDF). As the
// application ends it waits a little (at most kEndWait) for such work, so none is still inside
// those readers when the process takes them down; work not yet begun then never begins.
class ContentWork {
public:
    static constexpr int kEndWaitMilliseconds = 3000;

    // Registers the wait with the running application; main thread, any number of times.
    static void watchApplication();

    // A scope of such work; `allowed()` is false once the application is ending.
    ContentWork();
    ~ContentWork();
    ContentWork(const ContentWork&) = delete;
    ContentWork& operator=(const ContentWork&) = delete;
    bool allowed() const { return allowed_; }

private:
    bool allowed_;
};

class PreviewContentMaker {
public:
    static constexpr qint64 kTextLimit = 256 * 1024;
    static constexpr qint64 kMaxImagePixels = 64LL * 1024 * 1024;
    static constexpr int kAllocationLimitMB = 256;

    // The content of the file at `path` fitted into `bounds` (device pixels). May block on the
    // file system: queue threads only.
    static PreviewContent make(const std::string& path, QSize bounds);

    // The file read as an image scaled to fit `bounds`; none when it is not an image the readers
    // know, is too large, truncated or corrupt.
    static std::optional<QImage> imageOfFile(RegularFile& file, QSize bounds);
    // Its first PDF page rendered to fit `bounds`; none when it is no PDF, or corrupt or locked.
    static std::optional<QImage> firstPdfPage(RegularFile& file, QSize bounds);
    // Either of the two, image first.
    static std::optional<QImage> pictureOfFile(const std::string& path, QSize bounds);
};
