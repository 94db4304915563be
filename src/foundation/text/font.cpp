/*
 * Derives changed copies of a font value and turns one into a QFont; the copies leave the original
 * untouched, and rounding to whole numbers happens only in that conversion.
 */
#include "foundation/text/font.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

Font Font::italicized() const {
    Font copy = *this;
    copy.italic = true;
    // A named upright face has no italic: let weight and italic choose again.
    if (!copy.styleName.empty()) copy.styleName.clear();
    return copy;
}

Font Font::withSize(double points) const {
    Font copy = *this;
    copy.size = points;
    return copy;
}

QFont Font::qFont() const {
    QFont font(QString::fromStdString(family));
    if (system == SystemFontKind::monospaced) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    if (!styleName.empty()) font.setStyleName(QString::fromStdString(styleName));
    // Qt wants a positive whole pixel size, so 12.5 becomes 13 and an unset size of 0 becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(std::lround(weight)), 1, 1000)));
    font.setItalic(italic);
    return font;
}
