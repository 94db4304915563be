/*
 * Checks tinting by reading single pixels and named lookup by comparing sizes and template flags.
 * The fixture supplies the GUI application that icons need, and the lookup test swaps in a
 * temporary main bundle after it has tried the theme.
 */
#include "foundation/image.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#include <memory>

#include "platform/bundle.h"
#include "testsupport/temp_home.h"

namespace {

// A black disc on a transparent square.
QIcon discTemplate() {
    // The disc fills only 4 to 12 on both axes, so (8, 8) is opaque and the corner (0, 0) is
    // transparent; the tint test probes both.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(4, 4, 8, 8));
    painter.end();
    return QIcon(pixmap);
}

// Icons and pixmaps need a GUI application; this binary's main makes none. It goes at the end of
// each test, before the process's own teardown (the session bus among it).
class ImageTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
        // An application that already exists is used as it is, but one without GUI support cannot
        // make pixmaps, so the test is skipped.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) GTEST_SKIP() << "needs a GUI application";
    }

    // QGuiApplication keeps references to argc and argv, so they must outlive it; static members
    // do.
    static inline int argc_ = 1;
    static inline char name_[] = "test";
    static inline char* argv_[] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};

TEST_F(ImageTest, ATintFillsTheTemplatesOpaquePixelsAtAnySizeInTheColourOfTheDraw) {
    const Image tinted = imageWithTintColor(Image(discTemplate(), {}, true), Color({1, 0, 0, 1}, {0, 0, 1, 1}));
    EXPECT_EQ(tinted.size(), QSizeF(16, 16));
    QImage image = tinted.icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    // Drawn into a larger rect, under the dark appearance.
    ScopedCurrentAppearance dark(Appearance::dark);
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    tinted.draw(painter, canvas.rect());
    painter.end();
    // The disc's centre moves from 8 to 16 at double size. The same tinted value gave red above,
    // so blue here proves that the colour is not fixed when the tint is made.
    EXPECT_EQ(canvas.convertToFormat(QImage::Format_ARGB32).pixelColor(16, 16), QColor(0, 0, 255));
    EXPECT_TRUE(imageWithTintColor(Image(QIcon(), {}, true), Color(1, 0, 0)).isNull());
}

TEST_F(ImageTest, NamedImagesComeFromTheBundleElseTheThemeAndAreNoneOnlyWhenMissing) {
    // Both names are in the theme table, so this part needs a desktop theme, or Adwaita, that has
    // their icons.
    for (const char* name : {"hardDisk", "other_folder"}) {
        SCOPED_TRACE(name);
        const Image image = namedImage(name);
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.isTemplate()) << "symbolic theme icons are templates";
    }
    EXPECT_TRUE(namedImage("no_such_image").isNull());

    testsupport::TempDir dir;
    // 20x10 differs from the 16x16 default, so a size that was not read from the file would show.
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'><rect width='20' height='10'/></svg>";
    dir.write("My.app/Contents/Info.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
              "<string>test.images</string></dict></plist>");
    // This name also has a theme icon, so finding the file proves which source comes first.
    dir.write("My.app/Contents/Resources/Images/hardDisk.svg", svg);
    dir.write("My.app/Contents/Resources/Images/badgeTemplate.svg", svg);
    platform::Bundle::setMainForTesting((dir.path() / "My.app").string());
    const Image file = namedImage("hardDisk");
    const Image templateFile = namedImage("badgeTemplate");
    // Both images already hold their size and template flag, so the checks below no longer need
    // the temporary bundle.
    platform::Bundle::restoreMainForTesting();
    EXPECT_EQ(file.size(), QSizeF(20, 10)) << "the bundle's file wins over the theme";
    EXPECT_FALSE(file.isTemplate());
    EXPECT_TRUE(templateFile.isTemplate());
}

}  // namespace
