/*
 * Turns hexadecimal text into colours, blends two colours and resolves a colour under the
 * program's appearance. The two cached entry points look the text up first, parse it with
 * parseHexColor on a miss and store the result only if there is one. They differ in their cache
 * and in what a failed parse leads to: one aborts, the other logs and answers none. The caches are
 * the only state kept between calls, and each one locks itself.
 */
#include "VXCocoaPackage/views/color_generator.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace {

// is_transparent, here and in std::equal_to<>, lets the map be searched with a string_view without
// building a std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The lock covers a single call, not a find followed by a store. Two threads may therefore both
// miss and parse the same text, which is harmless because the parse depends on the text alone.
class HexColorCache {
public:
    // Returns a copy, so that nothing refers into the map once the lock is released.
    std::optional<Color> find(std::string_view text) const {
        std::lock_guard lock(mutex_);
        auto found = colors_.find(text);
        if (found == colors_.end()) return std::nullopt;
        return found->second;
    }
    void store(std::string_view text, const Color& color) {
        std::lock_guard lock(mutex_);
        // The key is copied, so the caller's text need not outlive the call; if the text is
        // already there, the first colour stays.
        colors_.try_emplace(std::string(text), color);
    }
    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return colors_.size();
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Color, TextHash, std::equal_to<>> colors_;
};

// Made on first use; the language guards the first use, so two first callers get one cache.
HexColorCache& tokenCache() {
    static HexColorCache cache;
    return cache;
}

HexColorCache& textCache() {
    static HexColorCache cache;
    return cache;
}

// None when the text, without its "#", has no form's length.
std::optional<Color> parseHexColor(std::string_view text) {
    QString digits = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Has to come before the length is looked at: "F#F#F" is a text of three digits, and "##" has
    // none left.
    digits.remove(QLatin1Char('#'));
    digits = digits.toUpper();
    switch (digits.size()) {
    case 3:
        return Color(colorComponentFrom(digits, 0, 1), colorComponentFrom(digits, 1, 1),
                     colorComponentFrom(digits, 2, 1), 1.0);
    case 4:
        // The alpha digit stands first, so the colour channels start at 1: "8ABC" is AA, BB, CC
        // with alpha 88.
        return Color(colorComponentFrom(digits, 1, 1), colorComponentFrom(digits, 2, 1),
                     colorComponentFrom(digits, 3, 1), colorComponentFrom(digits, 0, 1));
    case 6:
        return Color(colorComponentFrom(digits, 0, 2), colorComponentFrom(digits, 2, 2),
                     colorComponentFrom(digits, 4, 2), 1.0);
    case 8:
        return Color(colorComponentFrom(digits, 0, 2), colorComponentFrom(digits, 2, 2),
                     colorComponentFrom(digits, 4, 2), colorComponentFrom(digits, 6, 2));
    default:
        return std::nullopt;
    }
}

int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

}  // namespace

double colorComponentFrom(QStringView text, qsizetype start, qsizetype length) {
    QStringView piece = text.mid(start, length);
    // Doubling a single character makes "F" read as FF, which is 255 and gives 1.0; F alone would
    // give 15/255.
    const QString group = length == 2 ? piece.toString() : piece.toString() + piece.toString();
    // Leading white space is skipped; digits are read up to the first character that is none.
    qsizetype i = 0;
    while (i < group.size() && group[i].isSpace()) ++i;
    std::uint32_t value = 0;
    // "2A" gives 2 * 16 + 10 = 42, "1G" stops at G and gives 1, and "GG" gives 0. Groups of one or
    // two characters cannot exceed 255, which keeps the result within 0...1.
    for (; i < group.size(); ++i) {
        const int digit = hexDigitValue(group[i]);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value / 255.0;
}

std::optional<Color> vx_colorWithHexString(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    if (auto cached = tokenCache().find(*text)) return cached;
    std::optional<Color> color = parseHexColor(*text);
    if (!color) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "Fatal error: Invalid color value: %.*s. Expected #RGB, #ARGB, #RRGGBB, or #RRGGBBAA\n",
                     static_cast<int>(text->size()), text->data());
        std::abort();
    }
    tokenCache().store(*text, *color);
    return color;
}

std::optional<Color> colorWithHexStringNotCacheable(std::string_view text) {
    std::optional<Color> color = parseHexColor(text);
    if (!color) {
        std::fprintf(stderr,
                     "Invalid color value: Color value %.*s is invalid.  It should be a hex value of the form #RBG, "
                     "#ARGB, #RRGGBB, or #RRGGBBAA\n",
                     static_cast<int>(text.size()), text.data());
    }
    return color;
}

std::optional<Color> colorWithHexString(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    if (auto cached = textCache().find(*text)) return cached;
    std::optional<Color> color = colorWithHexStringNotCacheable(*text);
    // A failed text is not stored, so it is parsed and logged again at the next call.
    if (color) textCache().store(*text, *color);
    return color;
}

std::optional<Color> vx_blendWithColorOnTop(const Color& bottom, const Color& top) {
    const std::optional<Color::Components> b = bottom.usingSRGB();
    const std::optional<Color::Components> t = top.usingSRGB();
    if (!b || !t) return std::nullopt;
    const double alpha = 1.0 - (1.0 - b->alpha) * (1.0 - t->alpha);
    // Must come before channel is used, which divides by alpha.
    if (alpha == 0.0) return Color(0, 0, 0, 0);
    // Weights each colour by what shows of it, then divides by the joint alpha to get a straight
    // channel. Half red over half blue: alpha is 1 - 0.5 * 0.5 = 0.75, red 0.5 / 0.75 = 2/3 and
    // blue 0.25 / 0.75 = 1/3.
    auto channel = [&](double cT, double cB) { return (cT * t->alpha + cB * b->alpha * (1.0 - t->alpha)) / alpha; };
    return Color(channel(t->red, b->red), channel(t->green, b->green), channel(t->blue, b->blue), alpha);
}

QColor appropriateAppearance_cgColor(const Color& color) {
    // Has to stay alive until qColor() has resolved the colour; as a named local it lasts to the
    // end of the function.
    ScopedAppAppearance appearance;
    return color.qColor();
}

namespace color_generator_testing {
std::size_t tokenCacheCount() { return tokenCache().count(); }
std::size_t textCacheCount() { return textCache().count(); }
}  // namespace color_generator_testing
