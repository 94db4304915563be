// The full-disk-access answer and pane address, and the kit's images by name.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"
#include "VXCocoaPackage/plumbing/package_images.h"
#include "foundation/permission_state.h"
#include "testsupport/temp_home.h"

namespace {

// Forces the permission answer to false and then withdraws it: nullopt is not a denial, so access
// counts as granted again, as it did at the start.
TEST(VXFullDiskAccessManager, followsThePermissionStateAndKeepsOneAddress) {
    EXPECT_TRUE(VXFullDiskAccessManager::fullAccessGranted());
    SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, false);
    EXPECT_FALSE(VXFullDiskAccessManager::fullAccessGranted());
    SecurityAndPrivacyAccessManager::setAnswerForTesting(SecuryAndPrivacyPermissionType::fullDisk, std::nullopt);
    EXPECT_TRUE(VXFullDiskAccessManager::fullAccessGranted());

    const std::optional<QUrl>& url = VXFullDiskAccessManager::fullDiskAccessUrl();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(), "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
    // Compares addresses, not values: both calls must return a reference to the same object, so a
    // caller may keep the reference.
    EXPECT_EQ(&VXFullDiskAccessManager::fullDiskAccessUrl(), &url);
}

// Builds a small bundle on disk to check the lookup by name, then looks at the images in the
// application's own bundle.
TEST(VXCocoaPackageBundle, findsImagesByNameWithTheirSharperRepresentation) {
    testsupport::TempDir dir("ordwell-kit-images");
    const std::filesystem::path kit = dir.path() / "Kit_Kit.bundle";
    std::filesystem::create_directories(kit);
    QImage normal(10, 6, QImage::Format_ARGB32);
    normal.fill(Qt::red);
    ASSERT_TRUE(normal.save(QString::fromStdString((kit / "window_btn_red.png").string())));
    QImage sharp(20, 12, QImage::Format_ARGB32);
    // The @2x file has twice the pixels for the same nominal size, 20 x 12 for an image of 10 x 6.
    sharp.fill(Qt::red);
    ASSERT_TRUE(sharp.save(QString::fromStdString((kit / "window_btn_red@2x.png").string())));
    // A file that exists but cannot be decoded must give a null image, just as a missing one does.
    dir.write("Kit_Kit.bundle/broken.png", "not an image");
    const platform::Bundle bundle(kit.string());

    const Image red = bundleImage(bundle, "window_btn_red");
    ASSERT_FALSE(red.isNull());
    // The image keeps the nominal size of the plain file; the sharper file only adds a second
    // representation, whose size is counted in pixels.
    EXPECT_EQ(red.size(), QSizeF(10, 6));
    ASSERT_EQ(red.representations().size(), 2u);
    EXPECT_EQ(red.representations()[1].size(), QSize(20, 12));
    EXPECT_EQ(red.render(QSize(10, 6)).pixelColor(5, 3), QColor(Qt::red));
    for (const char* absent : {"window_btn_red_select", "broken", ""}) {
        EXPECT_TRUE(bundleImage(bundle, absent).isNull()) << absent;
    }

    // The kit's own bundle, in the built application.
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    EXPECT_TRUE(VXCocoaPackageBundle::image("no_such_image").isNull());
    // The disk-access alert's close button: a grey cross, and the cross on a round plate while pressed.
    const Image closeButton = VXCocoaPackageBundle::image("window_btn_red");
    const Image pressed = VXCocoaPackageBundle::image("window_btn_red_select");
    ASSERT_FALSE(closeButton.isNull());
    ASSERT_FALSE(pressed.isNull());
    EXPECT_EQ(closeButton.size(), QSizeF(12, 12));
    const QImage normalLook = closeButton.render(QSize(12, 12));
    const QColor cross = normalLook.pixelColor(6, 6);
    EXPECT_GT(cross.alpha(), 150) << "the cross at the centre";
    // The file name says red, but the drawing is grey: its red and blue channels may differ by
    // less than 30.
    EXPECT_LT(std::abs(cross.red() - cross.blue()), 30) << "grey, for both looks";
    // Pixel (1, 6) lies at the left edge at mid-height, beside the cross: transparent in the
    // normal look, covered by the plate in the pressed one.
    EXPECT_EQ(normalLook.pixelColor(1, 6).alpha(), 0) << "nothing but the cross";
    EXPECT_GT(pressed.render(QSize(12, 12)).pixelColor(1, 6).alpha(), 0) << "the plate while pressed";
    // Comes after the last lookup, since the images above are found through the main bundle set
    // for this test.
    platform::Bundle::restoreMainForTesting();
}

}  // namespace
