/*
 * Builds, finds, tints and draws images on top of QIcon. A name is looked up in the main bundle
 * first and then mapped to a theme icon, and every theme lookup here passes through
 * ensureIconTheme so that the search paths are set beforehand. Tinting wraps a template's icon in
 * an engine that paints it into an off-screen bitmap and recolours that on each request, so the
 * engine holds no finished pixels.
 */
#include "foundation/image.h"

#include <QDir>
#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/bundle.h"

namespace {

// The theme icons that stand for the catalogue's images.
const char* themeNameForImage(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 14> kImages = {{
        {"networkDisk", "network-server-symbolic"},
        {"diskImg", "media-removable-symbolic"},
        {"extDisk", "drive-removable-media-symbolic"},
        {"hardDisk", "drive-harddisk-symbolic"},
        {"optDisk", "media-optical-symbolic"},
        {"applications_folder", "application-x-executable-symbolic"},
        {"documents_folder", "folder-documents-symbolic"},
        {"desktop_folder", "user-desktop-symbolic"},
        {"music_folder", "folder-music-symbolic"},
        {"downloads_folder", "folder-download-symbolic"},
        {"movies_folder", "folder-videos-symbolic"},
        {"pictures_folder", "folder-pictures-symbolic"},
        {"home_folder", "user-home-symbolic"},
        {"other_folder", "folder-symbolic"},
    }};
    for (const auto& [image, theme] : kImages) {
        if (image == name) return theme;
    }
    // Names outside the table have no theme icon; namedImage turns this into the null image.
    return nullptr;
}

// Draws a template in a colour through its opaque pixels, at whatever size it is asked for.
class TintedIconEngine final : public QIconEngine {
public:
    TintedIconEngine(QIcon templateIcon, Color color) : template_(std::move(templateIcon)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The bitmap is made in device pixels and then labelled with the ratio: a 16x16 rect at
        // ratio 2 gets 32x32 pixels, which keeps the edges sharp.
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

    // QIcon asks for a clone when a shared icon detaches, and the caller owns the result. The
    // copied template still shares its drawing.
    QIconEngine* clone() const override { return new TintedIconEngine(template_, color_); }
    QString key() const override { return QStringLiteral("OrdwellTinted"); }
    bool isNull() override { return template_.isNull(); }

private:
    QImage tinted(const QSize& size, QIcon::Mode mode, QIcon::State state) const {
        // At least 1x1, because an empty size would give a null QImage that no painter can open.
        QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        template_.paint(&painter, image.rect(), Qt::AlignCenter, mode, state);
        // Source-in keeps the alpha already in the bitmap and replaces the colour, so the template
        // must be painted first. Under opaque red, a half-opaque pixel becomes half-opaque red and
        // a transparent one stays transparent.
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
    // A size with either side zero or below counts as empty. A null icon keeps the size it was
    // given.
    if (size_.isEmpty() && !icon_.isNull()) {
        const QList<QSize> sizes = icon_.availableSizes();
        size_ = sizes.isEmpty() ? QSizeF(16, 16) : QSizeF(sizes.first());
    }
}

Image Image::withRepresentations(std::vector<QImage> representations, QSizeF size, bool isTemplate) {
    QIcon icon;
    for (const QImage& representation : representations) icon.addPixmap(QPixmap::fromImage(representation));
    // A 32x32 bitmap at device ratio 2 gives a size of 16x16. This has to be read before the
    // vector is moved from below.
    if (size.isEmpty() && !representations.empty()) size = representations.front().deviceIndependentSize();
    Image image(std::move(icon), size, isTemplate);
    image.representations_ = std::move(representations);
    return image;
}

bool Image::isSameImage(const Image& other) const {
    // The cache key belongs to the shared icon data, so copies match, while two icons loaded
    // separately from one file do not. The representations are not compared.
    return icon_.cacheKey() == other.icon_.cacheKey() && size_ == other.size_ && isTemplate_ == other.isTemplate_;
}

void Image::draw(QPainter& painter, const QRectF& target) const {
    if (icon_.isNull()) return;
    // Rounds outwards to whole pixels: a target from 0.5 to 10.5 is painted from 0 to 11.
    icon_.paint(&painter, target.toAlignedRect());
}

QImage Image::render(QSize pixelSize) const {
    // An empty request still yields a 1x1 image, so the result can be larger than pixelSize.
    QImage image(pixelSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, image.rect());
    painter.end();
    return image;
}

Image namedImage(const std::string& name) {
    platform::Bundle bundle = platform::Bundle::main();
    const bool templateName = name.ends_with("Template");
    // The order matters: when both files exist, the svg wins.
    for (const char* extension : {"svg", "png"}) {
        if (auto file = bundle.pathForResource(name, extension, "Images")) {
            // If the reader cannot tell the file's size it answers an invalid one, which counts as
            // empty, and the Image constructor then picks a size from the icon.
            const QString path = QString::fromStdString(*file);
            // A scalable icon lists no sizes of its own: the file's size is the image's.
            return Image(QIcon(path), QImageReader(path).size(), templateName);
        }
    }
    const char* theme = themeNameForImage(name);
    if (!theme) return {};
    QIcon icon = themeIcon({theme});
    return icon.isNull() ? Image() : Image(std::move(icon), {}, true);
}

Image namedTemplateImage(const std::string& name) {
    Image image = namedImage(name);
    // Only this copy's flag changes. A missing name stays null here, and imageWithTintColor hands
    // a null image back untouched.
    image.setTemplate(true);
    return image;
}

// Without a desktop (offscreen, a bare X server) the platform names no icon theme and searches
// only Qt's resources; the freedesktop icon folders and Adwaita then stand in.
void ensureIconTheme() {
    // The static initializer runs once per process, even with several threads calling; later
    // changes to the environment variables have no effect.
    static const bool done = [] {
        QStringList paths = QIcon::themeSearchPaths();
        // Paths starting with a colon are Qt resources. An empty list also passes this test and
        // gets the folders below.
        const bool onlyResources = std::all_of(paths.begin(), paths.end(),
                                               [](const QString& path) { return path.startsWith(':'); });
        if (onlyResources) {
            const QString home = QDir::homePath();
            const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
            paths << (dataHome.isEmpty() ? home + QLatin1String("/.local/share") : QString::fromLocal8Bit(dataHome)) +
                         QLatin1String("/icons");
            paths << home + QLatin1String("/.icons");
            const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
            const QString dirs = dataDirs.isEmpty() ? QStringLiteral("/usr/local/share:/usr/share")
                                                    : QString::fromLocal8Bit(dataDirs);
            // Skipping empty parts matters: "/a::/b" gives "/a/icons" and "/b/icons", where an
            // empty part would add "/icons".
            for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) paths << dir + QLatin1String("/icons");
            QIcon::setThemeSearchPaths(paths);
        }
        const bool haveAdwaita = std::any_of(paths.begin(), paths.end(), [](const QString& path) {
            return QFile::exists(path + QLatin1String("/Adwaita/index.theme"));
        });
        if (haveAdwaita) {
            // A theme already named stays the main one. Adwaita then becomes the fallback only in
            // place of none or hicolor; another chosen fallback is kept.
            if (QIcon::themeName().isEmpty()) {
                QIcon::setThemeName(QStringLiteral("Adwaita"));
            } else if (QIcon::fallbackThemeName().isEmpty() ||
                       QIcon::fallbackThemeName() == QLatin1String("hicolor")) {
                QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
            }
        }
        return true;
    }();
    (void)done;
}

QIcon themeIcon(std::initializer_list<const char*> names) {
    ensureIconTheme();
    for (const char* name : names) {
        QIcon icon = QIcon::fromTheme(QLatin1String(name));
        if (!icon.isNull()) return icon;
    }
    return {};
}

Image imageWithTintColor(const Image& image, const Color& color) {
    if (!image.isTemplate() || image.isNull()) return image;
    // The icon takes ownership of the engine. The result is not marked as a template, so tinting
    // it again returns it unchanged.
    return Image(QIcon(new TintedIconEngine(image.icon(), color)), image.size());
}
