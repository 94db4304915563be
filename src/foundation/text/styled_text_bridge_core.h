#pragma once

// The shared core of the styled-text bridges: per-tag styles, the kern asked for per tag, the
// system font's tracking correction per tag, and the conversion of tagged text.
//
// - Every setter takes a tag; the empty tag also styles the default style, which lies under the
//   whole text. Setting an attribute again replaces it.
// - A system font of a size the tracking table lists gets the tracking with its sign reversed as
//   its tag's correction (17 pt: +0.43); the tag's kern is always what was asked plus the
//   correction, whichever of font and kern was set first. A size not in the table (13.5, 55)
//   leaves an earlier correction as it was. Subclasses may switch the correction off.
// - convertString() reads "<tag>...</tag>", "<br>" as a line feed, "&amp;" and "&lt;"
//   (platform/tagged_text_parser.h); converting changes nothing, so one bridge serves any
//   number of texts. prepareString() is the escape for every plain text put into tagged text.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QUrl>

#include "foundation/color.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/font.h"

class StyledTextBridgeCore {
public:
    struct Style {
        std::string name;
        TextAttributes attributes;
        bool operator==(const Style&) const = default;
    };
    using Styles = std::unordered_map<std::string, Style>;
    using FloatsByTag = std::unordered_map<std::string, float>;

    StyledTextBridgeCore() = default;
    virtual ~StyledTextBridgeCore() = default;

    const Style& defaultStyle() const { return defaultStyle_; }
    void setDefaultStyle(Style style) { defaultStyle_ = std::move(style); }
    const Styles& styles() const { return styles_; }
    void setStyles(Styles styles) { styles_ = std::move(styles); }
    const FloatsByTag& kernValues() const { return kernValues_; }
    void setKernValues(FloatsByTag values) { kernValues_ = std::move(values); }
    const FloatsByTag& interpolations() const { return interpolations_; }
    void setInterpolations(FloatsByTag values) { interpolations_ = std::move(values); }

    void setFont(const Font& font, const std::string& tag);
    void setBaselineOffset(float offset, const std::string& tag);
    void setStrikethrough(const std::string& tag);
    void setForegroundColor(const Color& color, const std::string& tag);
    void setBackgroundColor(const Color& color, const std::string& tag);
    void setDefaultParagraphStyleWithAlignment(ParagraphStyle::Alignment alignment, const std::string& tag);
    void setParagraphStyle(const ParagraphStyle& style, const std::string& tag);
    void setLink(const QUrl& url, const std::string& tag);
    void setCursor(Qt::CursorShape cursor, const std::string& tag);
    void setShadow(const TextShadow& shadow, const std::string& tag);
    void setUnderlineStyle(int style, const std::string& tag);
    void setKern(float kern, const std::string& tag);
    void applyKern(const std::string& tag);
    float effectiveKern(const std::string& tag) const;

    AttributedString convertString(std::string_view text) const;
    static std::string prepareString(std::string_view text);

    // The system font's tracking at an exact point size, if the table lists the size.
    static std::optional<float> systemFontTracking(double size);

protected:
    virtual bool usesSystemFontInterpolation() const { return true; }

private:
    template <class Change>
    void setAttribute(const std::string& tag, Change change);

    Style defaultStyle_;
    Styles styles_;
    FloatsByTag kernValues_;
    FloatsByTag interpolations_;
};
