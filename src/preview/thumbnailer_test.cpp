// Thumbnails the desktop's thumbnailer service makes on request, over a fake service on the test's
// own session bus (the tests run under dbus-run-session): what it is asked, what is shown, and
// what happens when it is absent, silent, failing or writes no image. The fake lives on the main
// thread, so it can answer only while the main thread turns its event loop: answers arriving at
// all show that nothing of the loader waits on the main thread.

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/bundle.h"
#include "platform/qt_run_loop.h"
#include "platform/thumbnailer.h"
#include "preview/preview_content_view.h"
#include "preview/preview_loader.h"
#include "preview/thumbnail.h"
#include "testsupport/temp_home.h"

namespace fs = std::filesystem;

namespace {

const char* const kInterface = "org.freedesktop.thumbnails.Thumbnailer1";
const char* const kPath = "/org/freedesktop/thumbnails/Thumbnailer1";

// The bus name the fake owns: one of this process's own, since ctest runs several test processes
// on one session bus at a time.
QString serviceName() { return QStringLiteral("org.ordwell.test.Thumbnailer.p%1").arg(::getpid()); }

platform::Thumbnailer::Options optionsOfTheFake() {
    platform::Thumbnailer::Options options;
    options.service = serviceName();
    return options;
}

class FakeThumbnailer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.thumbnails.Thumbnailer1")

public:
    enum class Mode { writeImage, error, notAnImage, never };

    FakeThumbnailer(Mode mode, std::int64_t mtime)
        : mode_(mode), mtime_(mtime), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-thumbnailer")) {
        EXPECT_TRUE(bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(bus_.registerService(serviceName()));
    }
    ~FakeThumbnailer() override {
        bus_.unregisterService(serviceName());
        bus_.unregisterObject(kPath);
        // The connection stays for the next fake: dropped, QtDBus would take it down on its own
        // thread while this object goes.
    }

    int queued = 0;
    QString flavor;
    QStringList mimeTypes;

public slots:
    QStringList GetFlavors() { return {"normal", "large", "x-large", "xx-large"}; }

    uint Queue(const QStringList& uris, const QStringList& mimes, const QString& flavorAsked, const QString&, uint) {
        ++queued;
        flavor = flavorAsked;
        mimeTypes = mimes;
        const uint handle = 40 + uint(queued);
        // Answered after the reply, as a service does.
        QMetaObject::invokeMethod(this, [this, handle, uris, flavorAsked] { answer(handle, uris, flavorAsked); },
                                  Qt::QueuedConnection);
        return handle;
    }

private:
    void answer(uint handle, const QStringList& uris, const QString& flavorAsked) {
        if (mode_ == Mode::never) return;
        const std::string uri = uris.front().toStdString();
        const std::string entry = thumbnailCachePath(uri, flavorAsked.toStdString());
        fs::create_directories(fs::path(entry).parent_path());
        if (mode_ == Mode::writeImage) {
            QImage image(512, 288, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.setText("Thumb::URI", uris.front());
            image.setText("Thumb::MTime", QString::number(mtime_));
            image.save(QString::fromStdString(entry), "PNG");
            fs::permissions(entry, fs::perms::owner_read | fs::perms::owner_write);  // as services write them
        } else if (mode_ == Mode::notAnImage) {
            std::ofstream(entry) << "this is no PNG";
        }
        QDBusMessage signal = mode_ == Mode::error
                                  ? QDBusMessage::createSignal(kPath, kInterface, "Error")
                                        << handle << uris << 1 << QStringLiteral("unsupported")
                                  : QDBusMessage::createSignal(kPath, kInterface, "Ready") << handle << uris;
        bus_.send(signal);
        bus_.send(QDBusMessage::createSignal(kPath, kInterface, "Finished") << handle);
    }

    Mode mode_;
    std::int64_t mtime_;
    QDBusConnection bus_;
};

constexpr std::int64_t kMTime = 1'650'000'000;

std::shared_ptr<const VXPreviewItem> itemAt(const std::string& path) {
    auto item = FileSystemItem::initWithPathSize(path, nullptr, 1, std::uint8_t{0}, false, false);
    return FileSystemPreviewItem::make(item);
}

QImage iconImage() {
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::gray);
    return icon;
}

struct Fixture {
    Fixture() {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        EXPECT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session";
    }
    ~Fixture() { platform::Bundle::restoreMainForTesting(); }

    // A file no reader can picture, with the cache's modification time.
    std::string file(const std::string& name, const std::string& contents = "\x01\x02\xfe\xff no frames") {
        const fs::path path = dir.write(name, contents);
        struct utimbuf times {kMTime, kMTime};
        EXPECT_EQ(::utime(path.c_str(), &times), 0);
        return path.string();
    }

    // The loader's answers for one file: the first at once, the second once it comes.
    std::vector<std::optional<QImage>> load(PreviewLoader& loader, const std::string& path) {
        auto answers = std::make_shared<std::vector<std::optional<QImage>>>();
        auto mutex = std::make_shared<std::mutex>();
        loader.loadPreview(itemAt(path), [answers, mutex](std::optional<QImage> image, auto) {
            std::lock_guard lock(*mutex);
            answers->push_back(std::move(image));
        });
        {
            std::lock_guard lock(*mutex);
            // The second may follow at once from the loader's thread when no service is there to ask.
            EXPECT_GE(answers->size(), 1u) << "the icon comes at once; nothing waited for the service";
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                std::lock_guard lock(*mutex);
                return answers->size() == 2;
            },
            10000));
        std::lock_guard lock(*mutex);
        return *answers;
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv cacheHome{"XDG_CACHE_HOME", dir.str() + "/cache"};
};

PreviewLoader loaderOver(platform::Thumbnailer& thumbnailer) {
    return PreviewLoader(
        [&thumbnailer](const std::optional<std::string>& path, QSize size, bool asIcon) {
            return imageWithPreviewOfFileAtUrl(path, size, asIcon, &thumbnailer);
        },
        [](const VXPreviewItem&) { return iconImage(); });
}

TEST(ThumbnailerTest, AMissAsksTheServiceOnceAndShowsWhatItMade) {
    Fixture f;
    const std::string clip = f.file("holiday clip.mp4");
    FakeThumbnailer service(FakeThumbnailer::Mode::writeImage, kMTime);
    platform::Thumbnailer thumbnailer(optionsOfTheFake());
    PreviewLoader loader = loaderOver(thumbnailer);

    const auto answers = f.load(loader, clip);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]->pixelColor(0, 0), QColor(Qt::gray));
    ASSERT_TRUE(answers[1].has_value());
    EXPECT_EQ(answers[1]->pixelColor(answers[1]->width() / 2, answers[1]->height() / 2), QColor(Qt::red));
    EXPECT_LE(answers[1]->width(), 300);
    EXPECT_EQ(service.queued, 1);
    // The size that covers the pictures, and the type from the file's name and content.
    EXPECT_EQ(service.flavor, "x-large");
    EXPECT_EQ(service.mimeTypes, QStringList{"video/mp4"});

    // Another pane (another loader) finds the entry in the desktop's cache: no second request.
    PreviewLoader other = loaderOver(thumbnailer);
    EXPECT_TRUE(f.load(other, clip)[1].has_value());
    EXPECT_EQ(service.queued, 1);
}

TEST(ThumbnailerTest, WithoutAServiceTheFileIsDecodedAsBefore) {
    Fixture f;
    QImage blue(64, 64, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const fs::path picture = f.dir.path() / "photo.png";
    ASSERT_TRUE(blue.save(QString::fromStdString(picture.string()), "PNG"));
    const std::string clip = f.file("clip.mp4");
    platform::Thumbnailer thumbnailer(optionsOfTheFake());  // nobody owns the name on this bus
    PreviewLoader loader = loaderOver(thumbnailer);

    const auto image = f.load(loader, picture.string());
    ASSERT_TRUE(image[1].has_value());
    EXPECT_EQ(image[1]->pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_FALSE(f.load(loader, clip)[1].has_value()) << "no picture: the icon stays";
}

TEST(ThumbnailerTest, AServiceThatIsSilentFailsOrWritesNoImageLeavesTheIcon) {
    const struct Case {
        const char* name;
        FakeThumbnailer::Mode mode;
    } cases[] = {{"never answers", FakeThumbnailer::Mode::never},
                 {"answers with an error", FakeThumbnailer::Mode::error},
                 {"answers with a file that is no image", FakeThumbnailer::Mode::notAnImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const std::string clip = f.file("clip.mp4");
        FakeThumbnailer service(c.mode, kMTime);
        platform::Thumbnailer::Options options = optionsOfTheFake();
        options.timeout = std::chrono::milliseconds(500);
        platform::Thumbnailer thumbnailer(options);
        PreviewLoader loader = loaderOver(thumbnailer);

        const auto answers = f.load(loader, clip);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_FALSE(answers[1].has_value());
        EXPECT_EQ(service.queued, 1);
        // Not asked again for the same file during the run.
        EXPECT_FALSE(f.load(loader, clip)[1].has_value());
        EXPECT_EQ(service.queued, 1);
    }
}

TEST(ThumbnailerTest, OneItemShownByItsFactsTakesTheLoadersThumbnail) {
    Fixture f;
    platform::QtRunLoopAttachment mainQueue;  // the content comes back on the main queue
    const std::string clip = f.file("clip.mp4");
    auto loader = std::make_shared<PreviewLoader>(
        [](const std::optional<std::string>&, QSize, bool) {
            QImage red(300, 170, QImage::Format_RGB32);
            red.fill(Qt::red);
            return std::optional<QImage>(red);
        },
        [](const VXPreviewItem&) { return iconImage(); });
    PreviewContentView view;
    view.resize(400, 400);
    view.setThumbnailLoader(loader);
    view.show();
    view.showFile(clip);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.content().has_value(); }, 20000));
    EXPECT_EQ(view.content()->kind, PreviewContent::Kind::facts);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.factsThumbnail().isNull(); }, 10000));
    // The facts page's picture is the thumbnail now, in place of the type's icon.
    const QLabel* icon = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) icon = label;
    }
    ASSERT_NE(icon, nullptr);
    const QImage shown = icon->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));
}

}  // namespace

#include "thumbnailer_test.moc"
