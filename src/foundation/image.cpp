#include "foundation/image.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <utility>

namespace {

// Draws a template in a colour through its opaque pixels, at whatever size it is asked for.
class TintedIconEngine final : public QIconEngine {
public:
    TintedIconEngine(QIcon templateIcon, Color color) : template_(std::move(templateIcon)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage image = tinted(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawImage(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return QPixmap::fromImage(tinted(size, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return template_.actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return template_.availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new TintedIconEngine(template_, color_); }
    QString key() const override { return QStringLiteral("OrdwellTinted"); }
    bool isNull() override { return template_.isNull(); }

private:
    QImage tinted(const QSize& size, QIcon::Mode mode, QIcon::State state) const {
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        template_.paint(&painter, image.rect(), Qt::AlignCenter, mode, state);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Resolved here, under the appearance current while drawing.
        painter.fillRect(image.rect(), color_.qColor());
        painter.end();
        return image;
    }

    QIcon template_;
    Color color_;
};

}  // namespace

Image::Image(QIcon icon, QSizeF size, bool isTemplate) : icon_(std::move(icon)), size_(size), isTemplate_(isTemplate) {
    if (size_.isEmpty() && !icon_.isNull()) {
        const QList<QSize> sizes = icon_.availableSizes();
        size_ = sizes.isEmpty() ? QSizeF(16, 16) : QSizeF(sizes.first());
    }
}

Image Image::withRepresentations(std::vector<QImage> representations, QSizeF size, bool isTemplate) {
    QIcon icon;
    for (const QImage& representation : representations) icon.addPixmap(QPixmap::fromImage(representation));
    if (size.isEmpty() && !representations.empty()) size = representations.front().deviceIndependentSize();
    Image image(std::move(icon), size, isTemplate);
    image.representations_ = std::move(representations);
    return image;
}

bool Image::isSameImage(const Image& other) const {
    return icon_.cacheKey() == other.icon_.cacheKey() && size_ == other.size_ && isTemplate_ == other.isTemplate_;
}

void Image::draw(QPainter& painter, const QRectF& target) const {
    if (icon_.isNull()) return;
    icon_.paint(&painter, target.toAlignedRect());
}

QImage Image::render(QSize pixelSize) const {
    QImage image(pixelSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, image.rect());
    painter.end();
    return image;
}

Image imageWithTintColor(const Image& image, const Color& color) {
    if (!image.isTemplate() || image.isNull()) return image;
    return Image(QIcon(new TintedIconEngine(image.icon(), color)), image.size());
}
