// Swatch sheets of the colours as the built application serves them (its catalogues, else the
// fallbacks), light and dark, written to build/screenshots: the application's tokens that the
// views use, and every common token in the five product palettes.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "design_tokens/color_catalog.h"
#include "design_tokens/common_controls/product_palettes.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "design_tokens/figma_color.h"
#include "testsupport/screenshot.h"

namespace {

// Both are in pixels: a row's height and a swatch's width. Swatches are drawn kRow - 4 high, so 44
// by 16 with a gap between rows.
constexpr int kRow = 20;
constexpr int kSwatch = 44;

// An image with the background of one appearance, and the ink that is readable on it: light on
// dark, dark on light.
struct Sheet {
    QImage image;
    QColor ink;

    Sheet(int width, int height, Appearance appearance)
        : image(width, height, QImage::Format_ARGB32),
          ink(appearance == Appearance::dark ? QColor(232, 232, 237) : QColor(29, 29, 31)) {
        // A new QImage has undefined pixels, so the fill must come before any painting.
        image.fill(appearance == Appearance::dark ? QColor(30, 30, 32) : QColor(246, 246, 248));
    }
};

QFont sheetFont(bool bold = false) {
    QFont font;
    // A size in pixels keeps the text within the 20-pixel rows whatever the screen's dots per
    // inch.
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

// A swatch over a checkerboard, so that translucent and clear colours show as such.
void paintSwatch(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.save();
    // Clips the squares that would pass the edge when a side is no multiple of 4. A 44 by 16
    // swatch takes exactly 11 by 4 squares.
    painter.setClipRect(rect);
    constexpr int kSquare = 4;
    for (int y = rect.top(); y <= rect.bottom(); y += kSquare) {
        for (int x = rect.left(); x <= rect.right(); x += kSquare) {
            // Neighbouring squares alternate: offset (4, 0) gives 1 + 0, odd and grey; offset (4,
            // 4) gives 1 + 1, even and white.
            const bool odd = ((x - rect.left()) / kSquare + (y - rect.top()) / kSquare) % 2;
            painter.fillRect(QRect(x, y, kSquare, kSquare), odd ? QColor(204, 204, 204) : Qt::white);
        }
    }
    // Blended over the squares, so they show through as far as the colour's alpha allows.
    painter.fillRect(rect, color);
    painter.restore();
    // The pen is still grey on return, so callers set the sheet's ink again before they draw text.
    painter.setPen(QColor(128, 128, 128));
    // With a one-pixel pen, drawRect paints one pixel wider and higher than its rectangle; the
    // adjustment keeps the outline inside the swatch.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// The centre lies clear of the outline, so for an opaque colour this is the token's exact colour.
QRgb centreOf(const QImage& image, const QRect& rect) { return image.pixel(rect.center()); }

// The catalogues of the built application stand in for the main and the package bundle.
class BuiltCatalogs {
public:
    // Must be constructed before the first colour is asked for. ORDWELL_BUNDLE_DIR is a string
    // literal that the compiler joins to the path after it.
    BuiltCatalogs() {
        const std::string resources = ORDWELL_BUNDLE_DIR "/Contents/Resources/";
        ColorCatalog::setForTesting(platform::Bundle::main(), ColorCatalog::read(resources + ColorCatalog::kFileName));
        ColorCatalog::setForTesting(
            VXCommonCocoaControls::packageBundle(),
            ColorCatalog::read(resources + VXCommonCocoaControls::kBundleName + ".bundle/" + ColorCatalog::kFileName));
    }
    // Leaves empty catalogues in place instead of passing none, so later tests in the same process
    // get the fallbacks without a file being read. Whatever was set before is not put back.
    ~BuiltCatalogs() {
        ColorCatalog::setForTesting(platform::Bundle::main(), ColorCatalog());
        ColorCatalog::setForTesting(VXCommonCocoaControls::packageBundle(), ColorCatalog());
    }
};

}  // namespace

TEST(ColorSwatchSheet, TheApplicationsTokensLightAndDark) {
    BuiltCatalogs built;
    constexpr int kColumns = 4;
    constexpr int kColumnWidth = 360;
    constexpr FigmaColor::RawValue kFirst = 536;  // the views use only the second family
    const int count = static_cast<int>(FigmaColor::kCount - kFirst);
    // Rounds up, so that a partly filled last column still has room: 545 tokens give (545 + 3) / 4
    // = 137 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    for (const auto& [appearance, suffix] : kScreenshotLooks) {
        // The width leaves 8 pixels on either side; the height has 34 above the first row for the
        // title and 10 below the last.
        Sheet sheet(kColumns * kColumnWidth + 16, rows * kRow + 44, appearance);
        QPainter painter(&sheet.image);
        painter.setFont(sheetFont(true));
        painter.setPen(sheet.ink);
        painter.drawText(QRect(8, 6, 800, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("FigmaColor 536–1080, as the application's catalogue gives them"));
        painter.setFont(sheetFont());
        QRect firstSwatch;
        for (int i = 0; i < count; ++i) {
            // The optional is dereferenced unchecked, so every raw value from kFirst up to kCount
            // - 1 has to name a token.
            const FigmaColor token = *FigmaColor::fromRaw(kFirst + i);
            // Fills column by column, downwards. With 137 rows, i = 140 is column 1, row 3, at x =
            // 368 and y = 94.
            const int x = 8 + (i / rows) * kColumnWidth, y = 34 + (i % rows) * kRow;
            const QRect swatch(x, y + 2, kSwatch, kRow - 4);
            paintSwatch(painter, swatch, token.color().qColor(appearance));
            if (i == 0) firstSwatch = swatch;
            painter.setPen(sheet.ink);
            const QString label = QString::number(token.rawValue()) + "  " + QString::fromUtf8(token.name().data(), token.name().size());
            // Long names are shortened in the middle to 304 pixels, which keeps the token's number
            // and the end of its name.
            painter.drawText(QRect(x + kSwatch + 6, y, kColumnWidth - kSwatch - 12, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(label, Qt::ElideMiddle, kColumnWidth - kSwatch - 12));
        }
        // Finishes the drawing and releases the image before its pixels are read and saved.
        painter.end();
        // 536 is opaque 073254 in the dark look (the catalogue's and the fallback alike), a pale blue
        // in the light one.
        EXPECT_EQ(centreOf(sheet.image, firstSwatch),
                  appearance == Appearance::dark ? qRgb(0x07, 0x32, 0x54) : qRgb(0xE1, 0xEE, 0xF8));
        EXPECT_TRUE(saveScreenshot(sheet.image, "figma-colors", suffix));
    }
}

TEST(ColorSwatchSheet, TheCommonTokensInTheFiveProductsLightAndDark) {
    BuiltCatalogs built;
    using Appearance5 = VXCommonCocoaControlsFigmaAppearance;
    // The order here is the order of the columns, and the probe for p == 3 below depends on it.
    // std::function gives the palettes' functions one common type.
    const std::array<std::pair<const char*, std::function<Color(std::int64_t)>>, 5> palettes = {{
        {"OL", VXCommonCocoaControls_OLFigmaColor::color},
        {"KQ", VXCommonCocoaControls_KQFigmaColor::color},
        {"GMR", VXCommonCocoaControls_GMRFigmaColor::color},
        {"ORX (this product)", VXCommonCocoaControls_ORXFigmaColor::color},
        {"CV", VXCommonCocoaControls_CVFigmaColor::color},
    }};
    // The build stops if the enumerator stops matching the 3 used below for this product's column.
    static_assert(Appearance5::orx == 3);
    constexpr int kNameWidth = 420;
    constexpr int kCellWidth = 150;
    const auto& tokens = VXCommonCocoaControls_FigmaColor::allCases();
    for (const auto& [appearance, suffix] : kScreenshotLooks) {
        // The 64 is made of 54 pixels above the first row, for title and column headings, and 10
        // below the last.
        Sheet sheet(kNameWidth + 5 * kCellWidth + 16, static_cast<int>(tokens.size()) * kRow + 64, appearance);
        QPainter painter(&sheet.image);
        painter.setPen(sheet.ink);
        painter.setFont(sheetFont(true));
        painter.drawText(QRect(8, 6, 900, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Common colour tokens in the five product palettes"));
        for (std::size_t p = 0; p < palettes.size(); ++p) {
            painter.drawText(QRect(8 + kNameWidth + static_cast<int>(p) * kCellWidth, 30, kCellWidth, kRow),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(palettes[p].first));
        }
        painter.setFont(sheetFont());
        QRect orxBackground;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const int y = 54 + static_cast<int>(i) * kRow;
            painter.setPen(sheet.ink);
            painter.drawText(QRect(8, y, kNameWidth - 8, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::number(tokens[i].index()) + "  " +
                                 QString::fromUtf8(tokens[i].name().data(), tokens[i].name().size()));
            for (std::size_t p = 0; p < palettes.size(); ++p) {
                const int x = 8 + kNameWidth + static_cast<int>(p) * kCellWidth;
                const QColor color = palettes[p].second(tokens[i].index()).qColor(appearance);
                const QRect swatch(x, y + 2, kSwatch, kRow - 4);
                paintSwatch(painter, swatch, color);
                // Remembers where the first token stands in the fourth column, for the pixel check
                // after painting.
                if (p == 3 && i == 0) orxBackground = swatch;
                painter.setPen(sheet.ink);
                // HexArgb puts alpha first, so the digits are rearranged into the catalogue's
                // order: "#FF0C2D52" is shown as "0C2D52FF".
                painter.drawText(QRect(x + kSwatch + 6, y, kCellWidth - kSwatch - 6, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                                 color.name(QColor::HexArgb).toUpper().mid(3) + color.name(QColor::HexArgb).toUpper().mid(1, 2));
            }
        }
        painter.end();
        // The two looks expect different colours, so a swatch painted for the wrong appearance
        // fails here.
        EXPECT_EQ(centreOf(sheet.image, orxBackground),
                  appearance == Appearance::dark ? qRgb(0x0C, 0x2D, 0x52) : qRgb(0xE1, 0xEB, 0xF6));
        EXPECT_TRUE(saveScreenshot(sheet.image, "product-palettes", suffix));
    }
}
