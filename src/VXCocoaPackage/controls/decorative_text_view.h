#pragma once

// A short text whose tagged runs get a rounded box drawn behind them: "a «key»Esc«/key» b" shows
// "a Esc b" with "Esc" boxed. The host sets the styles and the inset, puts the tagged text into
// the text storage (setAttributedString) and calls applyTags().
//
// - Only tags that have a style are looked for; their markers are taken out, everything else
//   (markers of other tags, a run whose markers lie on two lines) stays as written. Names are
//   taken literally, in their case (platform/tagged_text_parser.h, the marker form).
// - The first non-empty text is cached, and every applyTags() starts again from it, so applying
//   after a width change recomputes the line breaks; text put in later is dropped.
// - A style can replace the run by an image (one character), put spacers of a given width before
//   and after it (a no-break space kerned by the margin), and keep it on one line by breaking
//   the line before it.
// - One box per line piece of each run, painted behind the text with font smoothing off; the
//   boxes' geometry is decorationBoxes(). Nested or overlapping runs are not supported: a run
//   inside another is found, but spacers and line breaks assume runs side by side.

#include <QPainterPath>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "VXCocoaPackage/controls/text_view.h"
#include "VXCocoaPackage/views/drawing_extension.h"
#include "foundation/color.h"

struct VXDecorativeTextViewTagStyle {
    std::optional<Color> backgroundColor = std::nullopt;
    double cornerRadius = 0;
    // The border's line width; the box shrinks by it so that the border lies inside.
    double borderWidth = 0;
    std::optional<Color> borderColor = std::nullopt;
    // Positive moves the box's edges inwards.
    EdgeInsets backgroundInset = {};
    double leftMargin = 0;
    double rightMargin = 0;
    std::optional<QImage> image = std::nullopt;
    bool hasLineBreakIntegrity = false;
    // Extra drawing into the current graphics context for each box.
    std::function<void(const QPainterPath&)> customDraw = {};
};

class VXDecorativeTextView : public VXTextView {
    Q_OBJECT
public:
    struct StyledRange {
        std::string tagName;
        TextRange contentRange;
        bool operator==(const StyledRange&) const = default;
    };
    struct FoundRun {
        std::string tagName;
        TextRange contentRange;
        TextRange openingMarker;  // in the text as it was before any removal
        TextRange closingMarker;
    };
    struct Box {
        std::string tagName;
        QRectF rect;  // view coordinates
    };

    explicit VXDecorativeTextView(QWidget* parent = nullptr);

    const std::optional<AttributedString>& cachedStringWithTags() const { return cachedStringWithTags_; }
    void setCachedStringWithTags(std::optional<AttributedString> text) { cachedStringWithTags_ = std::move(text); }
    const std::map<std::string, VXDecorativeTextViewTagStyle>& customAttrs() const { return customAttrs_; }
    void setCustomAttrs(std::map<std::string, VXDecorativeTextViewTagStyle> styles) { customAttrs_ = std::move(styles); }
    // In ascending order of position after applyTags().
    const std::vector<StyledRange>& styledRanges() const { return styledRanges_; }
    void setStyledRanges(std::vector<StyledRange> ranges) { styledRanges_ = std::move(ranges); }
    QSizeF customTextContainerInset() const { return customTextContainerInset_; }

    // Neither applies anything: applyTags() does.
    virtual void setStyle(const VXDecorativeTextViewTagStyle& style, const std::string& tag);
    virtual void setCustomTextContainerInset(const QSizeF& inset);

    // An empty text storage, selectable, without a background of its own.
    virtual void setUpTextSystem();
    virtual void applyTags();
    virtual void insertTagImages();
    virtual void insertTagMargins();
    virtual void keepTaggedRangesOnOneLine();
    // The runs of `tags`, by content start descending; with `removingMarkers` the markers leave
    // the text storage and the content ranges are those of the text without them.
    virtual std::vector<FoundRun> findTaggedRanges(const std::vector<std::string>& tags, bool removingMarkers);

    // What paintEvent draws behind the text.
    std::vector<Box> decorationBoxes() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::string> styledTags() const;
    const VXDecorativeTextViewTagStyle* styleOf(const std::string& tag) const;

    std::optional<AttributedString> cachedStringWithTags_;
    std::map<std::string, VXDecorativeTextViewTagStyle> customAttrs_;
    std::vector<StyledRange> styledRanges_;
    QSizeF customTextContainerInset_{0, 4};
};
