#pragma once

// The image value of the program (what the toolkit's image object is elsewhere) and its tint.
//
// - An image draws through a QIcon at whatever size it is asked for; `size()` is its size in
//   points (logical pixels). It may also carry bitmaps, its representations, each with its own
//   pixel size, in the order they were given; an image made of representations draws the best
//   of them for the target.
// - `isTemplate()` marks a monochrome image whose shape matters and whose colour is the
//   drawer's: only templates are tinted, so coloured artwork is never flattened.
// - Copies share the drawing (QIcon is implicitly shared); `isSameImage` tells whether two
//   values are one image.
// - Named images (the application's image catalogue) are files "Images/<name>.svg" or ".png"
//   among the bundle's resources, else the desktop theme's symbolic icon that stands for the name.
// - Theme icons come from the desktop's icon theme; where no desktop names one (offscreen, a bare
//   X server), Adwaita is the fallback.

#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/color.h"

class QPainter;

class Image {
public:
    // The null image.
    Image() = default;
    // An image drawn by `icon`; an empty `size` takes the icon's first available size (else 16x16).
    explicit Image(QIcon icon, QSizeF size = {}, bool isTemplate = false);
    // An image of bitmaps; an empty `size` takes the first one's pixel size at its device ratio.
    static Image withRepresentations(std::vector<QImage> representations, QSizeF size = {}, bool isTemplate = false);

    bool isNull() const { return icon_.isNull(); }
    QSizeF size() const { return size_; }
    bool isTemplate() const { return isTemplate_; }
    void setTemplate(bool isTemplate) { isTemplate_ = isTemplate; }
    const std::vector<QImage>& representations() const { return representations_; }
    const QIcon& icon() const { return icon_; }
    bool isSameImage(const Image& other) const;

    // Draws the image scaled into `target` (Qt coordinates).
    void draw(QPainter& painter, const QRectF& target) const;
    // The image rendered at `pixelSize` (transparent where it draws nothing).
    QImage render(QSize pixelSize) const;

private:
    QIcon icon_;
    QSizeF size_;
    bool isTemplate_ = false;
    std::vector<QImage> representations_;
};

// For a template: a new image of the same size (not a template) that, each time it is drawn,
// draws the template and fills it with `color` through its opaque pixels (source-in), so the
// colour takes the template's shape and opacity; a dynamic colour resolves when drawn. Any other
// image (and the null image) comes back as it is.
Image imageWithTintColor(const Image& image, const Color& color);

// An image of the catalogue, or the null image. Symbolic theme icons are templates; a bundle file
// is one when its name ends in "Template", as the toolkit names template images.
Image namedImage(const std::string& name);
// The named image drawn as a template (tinted by whoever shows it), as toolbars take their icons.
Image namedTemplateImage(const std::string& name);

// The first of the named icons the desktop's theme has, or a null icon.
QIcon themeIcon(std::initializer_list<const char*> names);
// Makes sure theme lookups search the freedesktop icon folders (call before QIcon::fromTheme).
void ensureIconTheme();
