/*
 * Runs the picture view against a real loader whose two sources are fakes that count their calls
 * and answer in plain colours, so a pixel tells which answer is on show. The view takes answers
 * through the main queue, so a test has to run the main loop before it looks at the picture. One
 * thumbnail can be held back, which lets the tests choose whether a newer item or the end of the
 * view comes before it.
 */
#include "preview/pane/preview_image_view.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "platform/run_loop.h"
#include "preview/preview_loader.h"
#include "scan/tree/folder_system_item.h"

namespace {

QImage filled(Qt::GlobalColor color) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A loader over fake sources: icons are grey, thumbnails red, except for the file named
// "slow.png", whose thumbnail (blue) waits until released.
struct FakeLoader {
    std::atomic<int> icons{0};
    std::atomic<int> thumbnails{0};
    bool thumbnailsExist = true;
    std::mutex mutex;
    std::condition_variable released;
    bool slowReleased = false;

    // Declared last and so destroyed first, while the counters, mutex and condition its sources
    // use still exist.
    PreviewLoader loader{
        [this](const std::optional<std::string>& path, QSize, bool) -> std::optional<QImage> {
            ++thumbnails;
            if (path && path->ends_with("slow.png")) {
                std::unique_lock lock(mutex);
                // The flag is checked before sleeping, so a release that came earlier is not
                // missed. A test that asks for this file must call release before it waits for the
                // loader to be idle.
                released.wait(lock, [this] { return slowReleased; });
                return filled(Qt::blue);
            }
            if (!thumbnailsExist) return std::nullopt;
            return filled(Qt::red);
        },
        [this](const VXPreviewItem&) {
            ++icons;
            return filled(Qt::gray);
        }};

    void release() {
        {
            // The flag changes under the mutex, so the notification cannot fall between a waiter's
            // check and its sleep.
            std::lock_guard lock(mutex);
            slowReleased = true;
        }
        released.notify_all();
    }
};

// The fakes fill their 8 by 8 pictures with one colour, so this pixel stands for the whole. The
// image must not be null, which is why the wait conditions test that first.
QRgb centre(const PreviewImageView& view) { return view.image().pixel(4, 4); }

class PreviewImageViewTest : public ::testing::Test {
protected:
    ItemRef<FolderSystemItem> root = FolderSystemItem::initWithPathSizeNoParent("/pictures", nullptr, 0, 0, false, false);
    ItemRef<FileSystemItem> file(const std::string& name) {
        return FileSystemItem::initWithPathSize(name, root.get(), 100, 0, false, false);
    }
    // Keeps the main loop running while it waits, as the answers arrive there, and gives up after
    // five seconds.
    static bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, platform::Seconds(5));
    }
};

TEST_F(PreviewImageViewTest, TheSameItemTwiceAsksTheLoaderOnce) {
    FakeLoader fake;
    fake.thumbnailsExist = false;  // nothing cached: a second request would ask for the icon again
    PreviewImageView view;
    const auto a = file("a.png");
    view.set(a, fake.loader);
    view.set(a, fake.loader);
    fake.loader.waitUntilIdle();
    EXPECT_EQ(fake.icons, 1);
    EXPECT_EQ(fake.thumbnails, 1);
    EXPECT_TRUE(waitFor([&] { return !view.image().isNull(); }));
}

TEST_F(PreviewImageViewTest, ALateThumbnailOfAnEarlierItemIsDropped) {
    FakeLoader fake;
    PreviewImageView view;
    const auto slow = file("slow.png");
    const auto quick = file("quick.png");
    view.set(slow, fake.loader);
    // The first thumbnail is still held back here, so the second one has to come through while the
    // first waits.
    view.set(quick, fake.loader);
    ASSERT_TRUE(waitFor([&] { return !view.image().isNull() && centre(view) == QColor(Qt::red).rgb(); }));

    fake.release();
    fake.loader.waitUntilIdle();
    // Runs whatever the late answer posted. Without this the check below would pass merely because
    // the blue picture had not been delivered yet.
    platform::RunLoop::main().processPending();
    EXPECT_EQ(centre(view), QColor(Qt::red).rgb());
    EXPECT_EQ(view.item(), quick);
}

TEST_F(PreviewImageViewTest, AnAnswerAfterTheViewIsGoneIsDropped) {
    FakeLoader fake;
    auto view = std::make_unique<PreviewImageView>();
    view->set(file("slow.png"), fake.loader);
    // The view goes before the release, so the thumbnail is certain to arrive after its end.
    view.reset();
    fake.release();
    fake.loader.waitUntilIdle();
    platform::RunLoop::main().processPending();  // must not touch the freed view
    SUCCEED();
}

TEST_F(PreviewImageViewTest, AnApplicationShowsItsIconWithoutTheLoader) {
    FakeLoader fake;
    PreviewImageView view;
    const auto app = FolderSystemItem::initWithPathSize("Tool.app", root.get(), 10, true, 0, false, false);
    view.set(app, fake.loader);
    fake.loader.waitUntilIdle();
    EXPECT_EQ(fake.icons, 0);
    EXPECT_EQ(fake.thumbnails, 0);
    EXPECT_EQ(view.item(), ItemRef<FileSystemItem>(app));
}

TEST_F(PreviewImageViewTest, TheImageIsASquareOfFourFifthsOfTheShorterSideInTheMiddle) {
    EXPECT_EQ(PreviewImageView::imageFrame(QSizeF(100, 60)), QRectF(26, 6, 48, 48));
    EXPECT_EQ(PreviewImageView::imageFrame(QSizeF(50, 200)), QRectF(5, 80, 40, 40));
    PreviewImageView view;
    view.resize(100, 60);
    EXPECT_EQ(view.imageFrame(), QRectF(26, 6, 48, 48));
}

TEST_F(PreviewImageViewTest, ATurnedPictureIsPaintedTurnedAboutItsCentre) {
    FakeLoader fake;
    PreviewImageView view;
    view.resize(200, 200);
    view.set(file("a.png"), fake.loader);
    ASSERT_TRUE(waitFor([&] { return !view.image().isNull() && centre(view) == QColor(Qt::red).rgb(); }));
    const QImage upright = view.grab().toImage();
    view.setAngle(45);
    const QImage turned = view.grab().toImage();
    // Positions are given in the view's 200 units and scaled to the grabbed image: at a pixel
    // ratio of 2 the image is 400 wide and x = 25 reads pixel 50.
    const auto at = [](const QImage& image, int x, int y) { return image.pixelColor(x * image.width() / 200, y * image.height() / 200); };
    // The square spans 20..180; turned by 45° its corners leave the square and its middle edge
    // points reach out to 100 ± 113.
    EXPECT_EQ(at(upright, 25, 25), QColor(Qt::red));
    // This point lies about 106 from the centre along the diagonal, where the turned square ends
    // at 80.
    EXPECT_NE(at(turned, 25, 25), QColor(Qt::red));
    EXPECT_EQ(at(turned, 100, 100), QColor(Qt::red));
    // At 90 above the centre this point is outside the upright square but within the turned one's
    // reach of 113.
    EXPECT_EQ(at(turned, 100, 10), QColor(Qt::red));
}

}  // namespace
