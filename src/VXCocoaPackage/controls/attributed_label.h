#pragma once

// A label that shows attributed text (foundation/text/attributed_text_layout.h): kern as letter
// spacing, baseline offsets, fixed line heights, alignment and wrapping or truncation from the
// text's paragraph style, shadows blurred behind the glyphs. Text without a colour takes the
// palette's window text colour, and text without a font the label's font. Colours resolve at
// each paint. A line break mode set on the label holds over the text's own, as a text field's does.

#include <QWidget>

#include <optional>

#include "foundation/text/attributed_string.h"

class AttributedLabel : public QWidget {
    Q_OBJECT
public:
    explicit AttributedLabel(QWidget* parent = nullptr);

    const AttributedString& attributedString() const { return text_; }
    void setAttributedString(AttributedString text);
    const std::optional<ParagraphStyle::LineBreakMode>& lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(std::optional<ParagraphStyle::LineBreakMode> mode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The text as drawn at the current width (elided where it was truncated).
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text with the label's line break mode over every paragraph.
    AttributedString laidOutText() const;

    AttributedString text_;
    std::optional<ParagraphStyle::LineBreakMode> lineBreakMode_;
};
