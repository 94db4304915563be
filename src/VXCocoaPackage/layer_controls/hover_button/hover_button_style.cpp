/*
 * Halves the space left on each axis; a glyph larger than the bounds gets negative offsets and
 * overhangs evenly.
 */
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"

QRectF centredGlyphFrame(QSizeF bounds, QSizeF glyph) {
    return {(bounds.width() - glyph.width()) * 0.5, (bounds.height() - glyph.height()) * 0.5, glyph.width(),
            glyph.height()};
}
