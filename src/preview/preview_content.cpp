/*
 * Turns a file into what the inline preview shows: a picture, the first page of a PDF, text, or a
 * card of plain facts when nothing else works. make() opens the file once and tries these in turn
 * on that one open file, and each attempt that fails gives way to the facts. All sizes are limited
 * before the costly step, be it decoding, parsing or reading. ContentWork counts the works in
 * progress, so that the end of the application can wait a limited time for them.
 */
#include "preview/preview_content.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImageReader>
#include <QLocale>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfDocument>
#include <QStringDecoder>

#include <condition_variable>
#include <mutex>

#include "foundation/display_name_cacher.h"
#include "foundation/size_texts.h"
#include "foundation/string_helpers.h"
#include "platform/plist_value.h"
#include "preview/file_facts.h"
#include "preview/regular_file.h"

namespace {

// A binary property list is read whole to be turned into text; larger ones get their facts.
constexpr qint64 kBinaryPlistLimit = 8 * 1024 * 1024;

// Only ever shrinks. A very flat picture could lose a side to rounding: 5000 by 2 into 500 by 500
// gives 500 by 0, which is raised to 500 by 1.
QSize fitted(QSize size, QSize bounds) {
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) return size;
    return size.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QString decodeText(const QByteArray& bytes) {
    // A stateful decoder holds back a sequence cut at the limit instead of showing it broken.
    QStringDecoder decoder(QStringDecoder::Utf8);
    return decoder(bytes);
}

// Asks by inheritance, so source code and other types derived from text/plain count as text
// without being listed.
bool isTextType(const QMimeType& type) {
    static const char* const kTextTypes[] = {"text/plain", "text/html", "application/xml", "text/xml",
                                             "application/rtf", "text/rtf", "application/x-plist"};
    for (const char* name : kTextTypes)
        if (type.inherits(QString::fromLatin1(name))) return true;
    return false;
}

QString fileName(const std::string& path) { return QString::fromStdString(DisplayNameCacher::systemDisplayName(path)); }

// Fills in what can be learnt and leaves the rest empty: a file whose facts cannot be read still
// has its name. Links are followed, so size and date are those of the target. The size is the
// allocated one, and a folder gets none.
PreviewContent factsOf(const std::string& path, const QMimeType& type) {
    PreviewContent content;
    content.name = fileName(path);
    const auto facts = FileFacts::read(path, FileFacts::Links::follow);
    if (type.isValid() && !type.comment().isEmpty())
        content.kindText = QString::fromStdString(StringExtension::uppercasingFirstLetter(type.comment().toStdString()));
    else if (auto kind = localizedKindDescription(path)) content.kindText = QString::fromStdString(*kind);
    content.isFolder = facts && facts->type == FileFacts::Type::directory;
    if (facts && !content.isFolder)
        content.sizeText = QString::fromStdString(FileSize::itemSizeText(facts->allocated));
    if (facts && facts->modified) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(facts->modified->time_since_epoch());
        content.modifiedText = QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms.count()), QLocale::ShortFormat);
    }
    return content;
}

std::optional<QString> binaryPlistText(RegularFile& file) {
    // Checked before reading, because a list cut at the limit could not be parsed. Exactly 8 MB is
    // still read whole.
    if (file.size() > kBinaryPlistLimit) return std::nullopt;
    const QByteArray bytes = file.readHead(kBinaryPlistLimit);
    auto parsed = platform::PlistValue::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!parsed.value) return std::nullopt;
    return decodeText(QByteArray::fromStdString(parsed.value->toXml()));
}

// The mutex guards both fields; once `ending` is set it is never taken back.
struct Works {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    bool ending = false;
};
// Never destroyed: queue threads may still ask after static destructors began.
Works& works() {
    static Works* shared = new Works;
    return *shared;
}

// `ending` is set under the lock before the wait, so no new work is counted and the number can
// only fall. The wait has a limit: a work stuck on a slow disk does not keep the application from
// ending.
void waitForWorks() {
    Works& w = works();
    std::unique_lock lock(w.mutex);
    w.ending = true;
    w.idle.wait_for(lock, std::chrono::milliseconds(ContentWork::kEndWaitMilliseconds), [&] { return w.running == 0; });
}

}  // namespace

// Does nothing before there is an application object, and may then be called again; the flag keeps
// the routine from being added twice. Qt runs it while the application object is being destroyed.
void ContentWork::watchApplication() {
    static bool registered = false;
    if (registered || !QCoreApplication::instance()) return;
    registered = true;
    qAddPostRoutine(waitForWorks);
}

// A work begun after the end has started is not allowed and not counted, and its destructor then
// leaves the number alone.
ContentWork::ContentWork() {
    Works& w = works();
    std::lock_guard lock(w.mutex);
    allowed_ = !w.ending;
    if (allowed_) ++w.running;
}

ContentWork::~ContentWork() {
    if (!allowed_) return;
    Works& w = works();
    std::lock_guard lock(w.mutex);
    if (--w.running == 0) w.idle.notify_all();
}

std::optional<QImage> PreviewContentMaker::imageOfFile(RegularFile& file, QSize bounds) {
    static std::once_flag limitSet;
    std::call_once(limitSet, [] { QImageReader::setAllocationLimit(kAllocationLimitMB); });
    file.device().seek(0);
    QImageReader reader(&file.device());
    reader.setAutoTransform(true);
    if (reader.format().isEmpty()) return std::nullopt;
    // The header's size is checked before anything is decoded: a few bytes can claim gigapixels.
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty()) return std::nullopt;
    // Multiplied in 64 bits: 50,000 by 50,000 is 2.5 billion, which would overflow an int and
    // could slip under the limit.
    if (static_cast<qint64>(full.width()) * full.height() > kMaxImagePixels) return std::nullopt;
    const QSize target = fitted(full, bounds);
    if (target != full && reader.supportsOption(QImageIOHandler::ScaledSize)) reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    // Needed where the format cannot scale while decoding, and for turned photos, whose size is
    // read before the turn. With bounds of 400 by 300, a 4000 by 2000 photo is decoded at 400 by
    // 200, comes out turned as 200 by 400, and is shrunk here to 150 by 300.
    if (image.width() > bounds.width() || image.height() > bounds.height())
        image = image.scaled(fitted(image.size(), bounds), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QImage> PreviewContentMaker::firstPdfPage(RegularFile& file, QSize bounds) {
    // The header may follow up to a kilobyte of anything.
    if (!file.readHead(1024).contains("%PDF-")) return std::nullopt;
    file.device().seek(0);
    QPdfDocument document;
    document.load(&file.device());
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return std::nullopt;
    const QSizeF points = document.pagePointSize(0);
    if (points.isEmpty()) return std::nullopt;
    // Unlike fitted(), this enlarges too, since a page is drawn at the wanted size: 595 by 842
    // points in 1000 by 1000 gives 707 by 1000.
    const QSize target = points.scaled(QSizeF(bounds), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
    const QImage rendered = document.render(0, target);
    document.close();
    if (rendered.isNull()) return std::nullopt;
    // Pages are transparent where nothing is printed; paper is white.
    QImage page(rendered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, rendered);
    painter.end();
    return page;
}

// Decides by the contents alone and returns nothing where make() would fall back to facts or text.
std::optional<QImage> PreviewContentMaker::pictureOfFile(const std::string& path, QSize bounds) {
    auto file = RegularFile::open(path);
    if (!file) return std::nullopt;
    if (auto image = imageOfFile(*file, bounds)) return image;
    return firstPdfPage(*file, bounds);
}

// The order matters: a PDF that cannot be drawn goes straight to its facts, pictures are
// recognised by their contents whatever the type says, and binary property lists are caught before
// the text check, which would show their raw bytes.
PreviewContent PreviewContentMaker::make(const std::string& path, QSize bounds) {
    auto file = RegularFile::open(path);
    if (!file) return factsOf(path, QMimeType());
    QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFileNameAndData(fileName(path), &file->device());

    PreviewContent content;
    content.name = fileName(path);
    if (type.inherits(QStringLiteral("application/pdf"))) {
        if (auto page = firstPdfPage(*file, bounds)) {
            content.kind = PreviewContent::Kind::pdfPage;
            content.image = std::move(*page);
            return content;
        }
        return factsOf(path, type);
    }
    if (auto image = imageOfFile(*file, bounds)) {
        content.kind = PreviewContent::Kind::image;
        content.image = std::move(*image);
        return content;
    }
    if (file->readHead(8).startsWith("bplist")) {
        if (auto text = binaryPlistText(*file)) {
            content.kind = PreviewContent::Kind::text;
            // Here the limit counts the characters of the converted text, whereas for plain text
            // below it counts bytes of the file.
            content.textCut = text->size() > kTextLimit;
            content.text = text->left(kTextLimit);
            return content;
        }
        return factsOf(path, type);
    }
    if (isTextType(type)) {
        // One byte more than is shown, to tell a file of exactly the limit from a longer one
        // without asking for its size.
        QByteArray head = file->readHead(kTextLimit + 1);
        content.textCut = head.size() > kTextLimit;
        head.truncate(kTextLimit);
        content.kind = PreviewContent::Kind::text;
        content.text = decodeText(head);
        return content;
    }
    return factsOf(path, type);
}
