/*
 * Wraps an image in an icon engine that applies its tint at every paint or pixmap request, and
 * filters an image's representations by pixel size. The engine keeps the untinted image and the
 * unresolved colour, so no tinted result is stored between draws.
 */
#include "VXCocoaPackage/views/image_extension.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {

class FlexibleIconEngine final : public QIconEngine {
public:
    FlexibleIconEngine(Image image, Color color) : image_(std::move(image)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        imageWithTintColor(image_, color_).draw(*painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(imageWithTintColor(image_, color_).render(size));
    }

    // Sizes come from the untinted image's icon, since tinting does not affect them.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return image_.icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return image_.icon().availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new FlexibleIconEngine(image_, color_); }
    QString key() const override { return QStringLiteral("OrdwellFlexible"); }
    bool isNull() override { return image_.isNull(); }

private:
    Image image_;
    Color color_;
};

}  // namespace

Image flexibleImageWith(const Image& image, const Color& color) {
    if (image.isNull()) return image;
    // The QIcon takes ownership of the engine. The size is passed along explicitly so that the new
    // image reports the same one.
    return Image(QIcon(new FlexibleIconEngine(image, color)), image.size());
}

Image imageWithPixelSize(const Image& image, double pixelWidth, double pixelHeight) {
    std::vector<QImage> matching;
    for (const QImage& representation : image.representations()) {
        // Pixel sizes are whole numbers, so a fractional request such as 16.5 matches nothing and
        // yields the image itself.
        if (representation.width() == pixelWidth && representation.height() == pixelHeight) {
            matching.push_back(representation);
        }
    }
    if (matching.empty()) return image;
    return Image::withRepresentations(std::move(matching), image.size(), image.isTemplate());
}
