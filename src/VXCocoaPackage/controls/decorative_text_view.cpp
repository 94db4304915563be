/*
 * Turns tagged text into plain text plus a list of styled ranges, and paints a box behind each
 * range. applyTags() drives it: it restores the cached text, swaps in images, adds margins,
 * removes the markers while recording styledRanges_, and finally inserts line breaks. The order
 * matters, because images and margins locate runs by their markers, while line breaks need the
 * final text and ranges. paintEvent() derives the boxes afresh from styledRanges_ and the laid-out
 * document.
 */
#include "VXCocoaPackage/controls/decorative_text_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

#include "VXCocoaPackage/painted/graphics_context.h"
#include "foundation/text/attributed_document.h"
#include "foundation/text/font_source.h"
#include "platform/tagged_text_parser.h"

namespace {

// A no-break space as wide as `margin` plus a 1-point space.
AttributedString spacer(double margin) {
    // The margin is carried by the kerning; the 1-point font keeps the character's own width and
    // height negligible. Being a no-break space, it does not offer a line break between itself and
    // the run.
    return AttributedString(QString(QChar(0x00A0)),
                            TextAttributes{.font = FontSource::installed()->systemFont(1, font_weight::regular),
                                           .kern = static_cast<float>(margin)});
}

}  // namespace

VXDecorativeTextView::VXDecorativeTextView(QWidget* parent) : VXTextView(parent) {}

void VXDecorativeTextView::setStyle(const VXDecorativeTextViewTagStyle& style, const std::string& tag) {
    customAttrs_[tag] = style;
}

void VXDecorativeTextView::setCustomTextContainerInset(const QSizeF& inset) { customTextContainerInset_ = inset; }

void VXDecorativeTextView::setUpTextSystem() {
    // Clears only the shown text. The styles and the cached tagged string stay, so a later
    // applyTags() brings a cached text back.
    setAttributedString({});
    setSelectable(true);
    setAutoFillBackground(false);
}

// The pointer refers into customAttrs_. It survives setStyle() for other tags but not a
// replacement of the map by setCustomAttrs().
const VXDecorativeTextViewTagStyle* VXDecorativeTextView::styleOf(const std::string& tag) const {
    const auto found = customAttrs_.find(tag);
    return found == customAttrs_.end() ? nullptr : &found->second;
}

std::vector<std::string> VXDecorativeTextView::styledTags() const {
    std::vector<std::string> tags;
    for (const auto& [tag, style] : customAttrs_) tags.push_back(tag);
    return tags;
}

std::vector<VXDecorativeTextView::FoundRun> VXDecorativeTextView::findTaggedRanges(const std::vector<std::string>& tags,
                                                                                   bool removingMarkers) {
    platform::TaggedTextParser parser(platform::TaggedTextSyntax::markers());
    for (const std::string& tag : tags) {
        // A style stored under an empty name is skipped here, so it never matches a run.
        if (!tag.empty()) parser.addTag(QString::fromStdString(tag));
    }
    const platform::ParsedTaggedText parsed = parser.parse(attributedString().text());

    std::vector<FoundRun> runs;
    for (const platform::TaggedRun& run : parsed.runs) {
        FoundRun found;
        found.tagName = run.name.toStdString();
        // The parser's positions in its output are those of the text without the markers.
        found.contentRange = removingMarkers ? TextRange{run.start, run.length}
                                             : TextRange{run.sourceStart(), run.sourceLength()};
        // Marker positions refer to the text with markers in both modes. In "a «key»Esc«/key» b"
        // the opening marker is 2+5, the closing one 10+6, and the content 7+3, or 2+3 when the
        // markers are removed.
        found.openingMarker = {run.openStart, run.openLength};
        found.closingMarker = {run.closeStart, run.closeLength};
        runs.push_back(std::move(found));
    }
    if (removingMarkers && !runs.empty()) {
        // Removal goes from the last opening marker to the first, so that cutting one run does not
        // shift the markers still to be cut. A copy is sorted, which leaves `runs` in the parser's
        // order for the stable sort below.
        auto byOpening = runs;
        std::sort(byOpening.begin(), byOpening.end(), [](const FoundRun& a, const FoundRun& b) {
            return a.openingMarker.location > b.openingMarker.location;
        });
        AttributedString text = attributedString();
        for (const FoundRun& run : byOpening) {
            // The closing marker goes first for the same reason: cutting an opening marker 2+5
            // would move a closing one from 10 to 5.
            for (const TextRange& marker : {run.closingMarker, run.openingMarker}) {
                if (marker.location >= 0 && marker.location + marker.length <= text.length()) {
                    text.remove(marker.location, marker.length);
                }
            }
        }
        setAttributedString(std::move(text));
    }
    // insertTagImages() and insertTagMargins() rely on this descending order: they edit while
    // walking the runs, and an edit must not move the runs still ahead.
    std::stable_sort(runs.begin(), runs.end(), [](const FoundRun& a, const FoundRun& b) {
        return a.contentRange.location > b.contentRange.location;
    });
    return runs;
}

void VXDecorativeTextView::insertTagImages() {
    AttributedString text = attributedString();
    bool changed = false;
    for (const FoundRun& run : findTaggedRanges(styledTags(), false)) {
        const VXDecorativeTextViewTagStyle* style = styleOf(run.tagName);
        if (!style || !style->image) continue;
        // Only the content is replaced, so the markers now enclose the single image character and
        // the later steps still find the run. "«icon»gear«/icon»" has its content go from 6+4 to
        // 6+1.
        text.replace(run.contentRange.location, run.contentRange.length, AttributedString::withAttachment(*style->image));
        changed = true;
    }
    if (changed) setAttributedString(std::move(text));
}

void VXDecorativeTextView::insertTagMargins() {
    AttributedString text = attributedString();
    bool changed = false;
    for (const FoundRun& run : findTaggedRanges(styledTags(), false)) {
        const VXDecorativeTextViewTagStyle* style = styleOf(run.tagName);
        if (!style) continue;
        const bool left = style->leftMargin > 0;
        // The spacer goes before the opening marker, outside the run, so neither the recorded
        // range nor the box includes it.
        if (left) text.insert(run.openingMarker.location, spacer(style->leftMargin));
        if (style->rightMargin > 0) {
            // A left spacer has already pushed the closing marker along by one. In
            // "«key»Esc«/key»" the marker ends at 14, so the right spacer goes in at 15 if there
            // is a left one and at 14 otherwise.
            text.insert(run.closingMarker.location + run.closingMarker.length + (left ? 1 : 0), spacer(style->rightMargin));
        }
        changed = changed || left || style->rightMargin > 0;
    }
    if (changed) setAttributedString(std::move(text));
}

// Walks the runs in ascending order, because each inserted break changes the layout of what
// follows; the lines are therefore looked up again for each run. A run gets at most one break, so
// one that is wider than a whole line still wraps.
void VXDecorativeTextView::keepTaggedRangesOnOneLine() {
    std::vector<StyledRange> sorted = styledRanges_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const StyledRange& a, const StyledRange& b) {
        return a.contentRange.location < b.contentRange.location;
    });
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        const VXDecorativeTextViewTagStyle* style = styleOf(sorted[k].tagName);
        const TextRange range = sorted[k].contentRange;
        // An empty run has no line of its own to keep.
        if (!style || !style->hasLineBreakIntegrity || range.length <= 0) continue;
        const auto first = documentLineOf(document(), range.location);
        // The run's last character, not the position after it, which may already be on the next
        // line.
        const auto last = documentLineOf(document(), range.location + range.length - 1);
        if (first == last) continue;
        AttributedString text = attributedString();
        // With a left margin the spacer sits directly before the run, so the break goes in front
        // of the spacer; otherwise the spacer would be left behind on the previous line.
        text.insert(style->leftMargin > 0 ? range.location - 1 : range.location, AttributedString(QStringLiteral("\n")));
        setAttributedString(std::move(text));
        // Starts at k itself, since the break lies before this run as well as before the later
        // ones.
        for (std::size_t later = k; later < sorted.size(); ++later) ++sorted[later].contentRange.location;
    }
    styledRanges_ = std::move(sorted);
}

void VXDecorativeTextView::applyTags() {
    setTextContainerInset(customTextContainerInset_);
    // The cache is filled only while it is unset. Setting it to nullopt makes the next applyTags()
    // adopt the text then in the view as its new source.
    if (!cachedStringWithTags_ && attributedString().length() > 0) cachedStringWithTags_ = attributedString();
    setAttributedString(cachedStringWithTags_.value_or(AttributedString()));
    insertTagImages();
    insertTagMargins();
    styledRanges_.clear();
    // This call also writes the text without markers back to the view, so the ranges stored here
    // match what is shown. They arrive in descending order; keepTaggedRangesOnOneLine() leaves
    // them ascending.
    for (const FoundRun& run : findTaggedRanges(styledTags(), true)) {
        styledRanges_.push_back({run.tagName, run.contentRange});
    }
    keepTaggedRangesOnOneLine();
    update();
}

std::vector<VXDecorativeTextView::Box> VXDecorativeTextView::decorationBoxes() const {
    std::vector<Box> boxes;
    const QSizeF c = textContainerInset();
    for (const StyledRange& entry : styledRanges_) {
        const VXDecorativeTextViewTagStyle* style = styleOf(entry.tagName);
        if (!style) continue;
        const TextRange range = entry.contentRange;
        // The run's first character decides the font for all its boxes; the widget's font stands
        // in when the text carries none.
        const std::optional<Font> runFont = attributedString().attributesAt(range.location).font;
        const QFontMetricsF metrics(runFont ? runFont->qFont() : font());
        // The height comes from the font and not from the line rectangle, so a taller neighbour on
        // the same line does not stretch the box.
        const double lineHeight = metrics.ascent() + metrics.descent();
        // The first glyph's baseline offset serves for every piece, which puts the boxes of a
        // wrapped run equally high within their lines.
        const QPointF g = documentGlyphLocation(document(), range.location);
        const EdgeInsets& i = style->backgroundInset;
        const double w = style->borderWidth;
        for (const QRectF& r : documentEnclosingRects(document(), range.location, range.length)) {
            // The box is the path of the border's centre line, hence half a border width at the
            // left and a whole one off the width. A piece 36 wide with left and right insets of -8
            // and a border of 0.5 gives 36 + 16 - 0.5 = 51.5.
            boxes.push_back({entry.tagName, QRectF(r.x() + i.left + c.width() + w / 2,
                                                   r.y() + g.y() - metrics.ascent() + i.bottom + c.height() + w / 2,
                                                   r.width() - i.left - i.right - w, lineHeight - i.top - i.bottom - w)});
        }
    }
    return boxes;
}

void VXDecorativeTextView::paintEvent(QPaintEvent*) {
    ViewPaint paint(this, false);
    QPainter& painter = paint.painter();
    paint.context().drawWithDisabledFontSmoothing([&] {
        for (const Box& box : decorationBoxes()) {
            // Dereferenced without a check because decorationBoxes() leaves out ranges whose tag
            // has no style.
            const VXDecorativeTextViewTagStyle& style = *styleOf(box.tagName);
            QPainterPath path;
            path.addRoundedRect(box.rect, style.cornerRadius, style.cornerRadius);
            if (style.backgroundColor) painter.fillPath(path, style.backgroundColor->qColor());
            if (style.borderColor && style.borderWidth > 0) {
                painter.strokePath(path, QPen(style.borderColor->qColor(), style.borderWidth));
            }
            if (style.customDraw) {
                // Whatever customDraw changes in the graphics state is undone before the next box
                // and the text are drawn.
                paint.context().saveGraphicsState();
                style.customDraw(path);
                paint.context().restoreGraphicsState();
            }
        }
        // Drawn after all the boxes, so that no background covers a glyph.
        drawText(painter);
    });
}
