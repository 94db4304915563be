/*
 * Looks a name up as a vector file first and as bitmaps second, and builds the image from the
 * first kind found.
 */
#include "VXCocoaPackage/plumbing/package_images.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <vector>

#include "VXCocoaPackage/bundle/resource_bundle_accessor.h"

Image bundleImage(const platform::Bundle& bundle, const std::string& name) {
    if (name.empty()) return {};
    if (auto svg = bundle.pathForResource(name, "svg")) {
        const QString path = QString::fromStdString(*svg);
        // The icon can be drawn at other sizes, so the file's own size is passed along with it.
        return Image(QIcon(path), QImageReader(path).size());
    }
    const auto png = bundle.pathForResource(name, "png");
    if (!png) return {};
    QImage normal(QString::fromStdString(*png));
    if (normal.isNull()) return {};
    std::vector<QImage> representations{normal};
    if (auto doubled = bundle.pathForResource(name + "@2x", "png")) {
        QImage sharp(QString::fromStdString(*doubled));
        if (!sharp.isNull()) {
            // With ratio 2, Qt counts a 40 × 40 pixel file as 20 × 20, the size of its normal
            // counterpart.
            sharp.setDevicePixelRatio(2);
            representations.push_back(std::move(sharp));
        }
    }
    return Image::withRepresentations(std::move(representations));
}

Image VXCocoaPackageBundle::image(const std::string& name) { return bundleImage(VXCocoaPackage::packageBundle(), name); }
