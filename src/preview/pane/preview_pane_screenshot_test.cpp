/*
 * Renders the preview pane in a real window and saves pictures of it in each screenshot look. Test
 * pictures are drawn into a temporary folder, wrapped as tree items and handed to a ShownPane,
 * which builds the window and waits for the row queries. Previews arrive later through the event
 * loop, so tests poll with serviceUntil() before they grab the window. The narrow pane test also
 * measures the toolbar's buttons and captions at falling widths.
 */
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "platform/bundle.h"
#include "platform/run_loop.h"
#include "platform/system_version.h"
#include "preview/pane/preview_image_view.h"
#include "preview/pane/preview_view_controller.h"
#include "preview/preview_content_view.h"
#include "preview/preview_loader.h"
#include "preview/simple_quick_look_preview_view.h"
#include "scan/tree/folder_system_item.h"
#include "testsupport/screenshot.h"

namespace {

void writePicture(const QString& path, QColor from, QColor to) {
    // A new QImage has undefined pixels; the gradient fill covers its whole area before anything
    // else is drawn.
    QImage image(360, 240, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 360, 240);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QPointF(180, 120), 70, 70);
    // Painting has to end before the image is saved, while the painter is still in scope.
    painter.end();
    ASSERT_TRUE(image.save(path));
}

// Each poll first drains the platform run loop's queue and then asks the condition, while
// qWaitFor() runs Qt's events in between. Returns false if the condition still fails after 5000
// ms.
bool serviceUntil(const std::function<bool()>& condition) {
    return QTest::qWaitFor(
        [&] {
            platform::RunLoop::main().processPending();
            return condition();
        },
        5000);
}

// Runs the main loop and its queue for a while, for answers that may still come.
void serviceFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        platform::RunLoop::main().processPending();
        // Runs Qt's own events and keeps the loop from spinning without a pause.
        QTest::qWait(10);
    }
}

// The pane in a shown window of the lists' ground in `look`, given `items`, its rows' queries done.
struct ShownPane {
    // The look is entered in the initializer list, before the body reads the ground colour. The
    // view is placed in the window before the items are set, so the pane has its real width when
    // it builds its rows.
    ShownPane(Appearance look, int width, const std::vector<ItemRef<FileSystemItem>>& items) : current(look) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, FigmaColor::varCentalsidebarBg.color().qColor());
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(width, 560);
        pane.view()->setParent(&window);
        pane.view()->setGeometry(window.rect());
        window.show();
        pane.configureWithItems(items, false);
        pane.waitForRowQueries();
    }
    // The order of these members matters. The look is built first and destroyed last, so window
    // and pane live entirely within it, and the pane goes before the window that holds its view.
    ScopedScreenshotLook current;
    QWidget window;
    PreviewViewController pane;
};

class PreviewPaneScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
        ASSERT_TRUE(folder.isValid());
        // The root has the temporary folder's path, so an item named below it stands for the file
        // of that name on disk.
        root = FolderSystemItem::initWithPathSizeNoParent(folder.path().toStdString(), nullptr, 0, 0, false, false);
    }
    // The bundle and the system version are state of the whole process, so they are put back for
    // the tests that follow.
    void TearDown() override {
        platform::SystemVersion::reset();
        platform::Bundle::restoreMainForTesting();
    }

    // The file is written first, because the item's size is read from it on disk.
    ItemRef<FileSystemItem> picture(const QString& name, QColor from, QColor to) {
        writePicture(folder.filePath(name), from, to);
        return FileSystemItem::initWithPathSize(name.toStdString(), root.get(), QFileInfo(folder.filePath(name)).size(),
                                                0, false, false);
    }

    // The pane in a window of the lists' ground, once its rows and pictures have arrived.
    void shoot(const std::vector<ItemRef<FileSystemItem>>& items, const std::function<bool(PreviewViewController&)>& ready,
               const QString& name) {
        for (const auto& look : kScreenshotLooks) {
            // Each look gets a new window and pane, so nothing drawn in one look carries over to
            // the next.
            ShownPane shown(look.appearance, 300, items);
            // The condition comes first: it proves the previews have arrived, and the waits after
            // it only catch late changes.
            ASSERT_TRUE(serviceUntil([&] { return ready(shown.pane); })) << name.toStdString();
            shown.pane.loader().waitUntilIdle();
            // This waits the full time for each look, so every further look or call of shoot()
            // adds five seconds.
            serviceFor(5000);  // late answers (none expected to change the look)
            EXPECT_TRUE(saveScreenshot(shown.window.grab().toImage(), name, look.suffix));
        }
    }

    QTemporaryDir folder;
    ItemRef<FolderSystemItem> root;
};

TEST_F(PreviewPaneScreenshotTest, OnePictureWithItsRows) {
    const auto photo = picture(QStringLiteral("Harbour at dusk.png"), QColor(40, 90, 160), QColor(230, 140, 60));
    shoot({photo},
          [](PreviewViewController& pane) {
              // Both parts are needed: the pane shows its inline preview, and that preview has its
              // content.
              return pane.showsInlinePreview() && pane.previewView()->contentView().content().has_value();
          },
          QStringLiteral("preview/pane_one_picture"));
}

TEST_F(PreviewPaneScreenshotTest, FiveItemsWithTwoTiltedPictures) {
    std::vector<ItemRef<FileSystemItem>> items;
    const QColor colours[][2] = {{QColor(30, 120, 90), QColor(200, 220, 90)},
                                 {QColor(120, 40, 110), QColor(240, 120, 150)},
                                 {QColor(60, 60, 60), QColor(200, 200, 200)},
                                 {QColor(10, 60, 120), QColor(90, 200, 240)},
                                 {QColor(150, 80, 20), QColor(250, 210, 120)}};
    for (int i = 0; i < 5; ++i) items.push_back(picture(QStringLiteral("photo %1.png").arg(i + 1), colours[i][0], colours[i][1]));
    shoot(items,
          [](PreviewViewController& pane) {
              // Five items give only two image views. The size is tested first, so the two indexes
              // are read only once both views exist.
              return pane.imagesViews().size() == 2 && !pane.imagesViews()[0]->image().isNull() &&
                     !pane.imagesViews()[1]->image().isNull();
          },
          QStringLiteral("preview/pane_five_items"));
}

// A narrow window leaves the pane little width: each action then keeps its caption inside its own
// button, whole or cut with an ellipsis, and no button runs over another.
TEST_F(PreviewPaneScreenshotTest, NarrowPaneKeepsEachCaptionInsideItsOwnButton) {
    const auto photo = picture(QStringLiteral("Harbour at dusk.png"), QColor(40, 90, 160), QColor(230, 140, 60));
    for (const auto& look : kScreenshotLooks) {
        // The window starts at the widest size of the loop below.
        ShownPane shown(look.appearance, 280, {photo});
        QWidget& window = shown.window;
        PreviewViewController& pane = shown.pane;
        ASSERT_TRUE(serviceUntil([&] { return pane.previewView()->contentView().content().has_value(); }));
        serviceFor(300);  // the rows' answers
        // The same pane is narrowed step by step, so each width tests a new fit of a bar already
        // laid out, not a fresh one.
        for (const int width : {280, 240, 200, 170, 140, 110}) {
            // As the lists do: the pane takes the width they give it.
            window.resize(width, 560);
            pane.view()->setGeometry(window.rect());
            QTest::qWait(20);  // the pane's layout and the bar's first look at its width
            QApplication::processEvents();
            SignedIconsToolBarViewController& bar = pane.buttonsToolbar();
            // The areas of bar, item and caption are all mapped to the window, so that they can be
            // compared.
            const QRect barArea(bar.view()->mapTo(&window, QPoint()), bar.view()->size());
            QRect previous;
            for (int i = 0; i < 3; ++i) {
                QWidget* item = bar.itemView(i);
                const QRect area(item->mapTo(&window, QPoint()), item->size());
                const std::string title = bar.items()[static_cast<std::size_t>(i)].title;
                EXPECT_TRUE(barArea.contains(area)) << title << " at pane width " << width;
                if (i > 0) {
                    // QRect::right() is the last column inside the area: a button at 10 that is 50
                    // wide ends at 59, and a neighbour touching it starts at 60.
                    EXPECT_LE(previous.right(), area.left()) << title << " at pane width " << width;
                }
                previous = area;
                auto* caption = item->findChild<AttributedLabel*>();
                // Stops the test here, since the caption is dereferenced next.
                ASSERT_NE(caption, nullptr);
                const QRect captionArea(caption->mapTo(&window, QPoint()), caption->size());
                EXPECT_TRUE(area.contains(captionArea)) << title << " at pane width " << width;
                // From here to the end of the loop body this name means the caption's visible text
                // and hides the ShownPane.
                const std::string shown = caption->shownText().toStdString();
                // A caption may be whole or end in an ellipsis; a text cut without one fails.
                EXPECT_TRUE(shown == title || shown.ends_with("\u2026")) << title << " shows \"" << shown
                                                                          << "\" at pane width " << width;
            }
            // All six widths are measured, but only these two are saved as pictures.
            if (width == 200 || width == 140) {
                EXPECT_TRUE(saveScreenshot(window.grab().toImage(), QStringLiteral("preview/pane_narrow_%1").arg(width),
                                           look.suffix));
            }
        }
    }
}

}  // namespace
