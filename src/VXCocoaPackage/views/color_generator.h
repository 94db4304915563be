#pragma once

// Colours from hexadecimal text, blending, and colours resolved under the program's appearance.
//
// - Hexadecimal colour text: every "#" is dropped (wherever it stands) and the rest read in any
//   case as 3 (RGB), 4 (ARGB: alpha first), 6 (RRGGBB) or 8 (RRGGBBAA: alpha last) digits; a
//   single digit counts twice ("A" is "AA"). A group that does not begin with a hex digit reads 0.
// - One parser, two entry points, each with its own cache keyed by the text exactly as given
//   ("#fff" and "#FFF" are two entries), locked, so any thread may ask:
//   vx_colorWithHexString serves the design tokens' constant texts and stops the program on a
//   text of another length (a programming error, never input); colorWithHexString serves the
//   rest and answers none (and logs why) for such a text. Only colours are cached.
// - Layer colours and anything else taken once must go through appropriateAppearance_cgColor,
//   which resolves under the program's appearance, not the asking view's.

#include <QColor>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/color.h"

// The colour of a design token's text; none for no text.
std::optional<Color> vx_colorWithHexString(std::optional<std::string_view> text);
// The colour of a text; none for no text and for a text of a length no form has.
std::optional<Color> colorWithHexString(std::optional<std::string_view> text);
// The same, without the cache.
std::optional<Color> colorWithHexStringNotCacheable(std::string_view text);
// One channel, 0...1, of an upper-cased text without "#": the `length` characters at `start`
// (one character counts twice) read as a hexadecimal number and divided by 255.
double colorComponentFrom(QStringView text, qsizetype start, qsizetype length);

// `top` painted over `bottom` (source-over on straight channels); none when either colour is not
// expressible in sRGB. Two fully transparent colours give transparent black.
std::optional<Color> vx_blendWithColorOnTop(const Color& bottom, const Color& top);

// The colour resolved under the program's effective appearance; the thread's current appearance
// is the same afterwards.
QColor appropriateAppearance_cgColor(const Color& color);

namespace color_generator_testing {
std::size_t tokenCacheCount();
std::size_t textCacheCount();
}  // namespace color_generator_testing
