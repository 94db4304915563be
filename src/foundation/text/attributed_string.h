#pragma once

// Attributed text: a text with attribute runs (what the toolkit's attributed string is
// elsewhere), and its translation into Qt's text formats.
//
// - Attributes are layered: addAttributes() puts a set over a range, and where two sets name the
//   same attribute the later one wins; attributes it leaves unset show through.
// - Positions and lengths count UTF-16 units, as QString, QTextLayout and QTextDocument do.
// - Kern is letter spacing in points added after each character (Qt's absolute spacing); the
//   baseline offset is in points upwards, turned into Qt's per cent of the font height.
// - Colours stay appearance-dependent values until charFormat() resolves them, so take the
//   formats while painting.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QUrl>
#include <Qt>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/color.h"
#include "foundation/text/font.h"

struct ParagraphStyle {
    // The toolkit's numbering: 4 is "natural", the leading edge of the writing direction.
    enum class Alignment { left = 0, center = 1, right = 2, justified = 3, natural = 4 };
    enum class LineBreakMode {
        byWordWrapping = 0,
        byCharWrapping = 1,
        byClipping = 2,
        byTruncatingHead = 3,
        byTruncatingTail = 4,
        byTruncatingMiddle = 5,
    };

    Alignment alignment = Alignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::byWordWrapping;
    bool allowsDefaultTighteningForTruncation = false;
    // Equal minimum and maximum make a fixed line height (points); 0 means none.
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    // Points added between the lines of a paragraph; a fixed line height wins over it.
    double lineSpacing = 0;

    // The system's default paragraph style (a new value each time).
    static ParagraphStyle defaultParagraphStyle() { return {}; }
    std::optional<double> fixedLineHeight() const;
    bool truncates() const;

    bool operator==(const ParagraphStyle&) const = default;
};

struct TextShadow {
    Color color{0, 0, 0, 1.0 / 3.0};
    // In points, y up: (2, -2) falls right and below.
    QPointF offset;
    double blurRadius = 0;
    bool operator==(const TextShadow&) const = default;
};

struct TextAttributes {
    std::optional<Font> font = std::nullopt;
    std::optional<Color> foregroundColor = std::nullopt;
    std::optional<Color> backgroundColor = std::nullopt;
    std::optional<ParagraphStyle> paragraphStyle = std::nullopt;
    std::optional<QUrl> link = std::nullopt;
    std::optional<Qt::CursorShape> cursor = std::nullopt;
    std::optional<TextShadow> shadow = std::nullopt;
    std::optional<float> kern = std::nullopt;
    std::optional<float> baselineOffset = std::nullopt;
    std::optional<int> strikethroughStyle = std::nullopt;
    std::optional<int> underlineStyle = std::nullopt;
    // The character (U+FFFC) stands for this image; text views show it, labels do not.
    std::optional<QImage> attachment = std::nullopt;

    // Every attribute `top` sets replaces this one's.
    void addAttributes(const TextAttributes& top);
    bool empty() const { return *this == TextAttributes{}; }
    bool operator==(const TextAttributes&) const = default;
};

Qt::Alignment qtAlignment(ParagraphStyle::Alignment alignment);

// The Qt character format of a set of attributes; `fallbackFont` stands for an unset font.
QTextCharFormat charFormat(const TextAttributes& attributes, const QFont& fallbackFont = QFont());

class AttributedString {
public:
    struct Run {
        qsizetype start = 0;
        qsizetype length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(QString text, const TextAttributes& attributes = {});
    static AttributedString fromUtf8(std::string_view text, const TextAttributes& attributes = {});
    // One attachment character showing `image`.
    static AttributedString withAttachment(const QImage& image);

    const QString& text() const { return text_; }
    std::string string() const { return text_.toStdString(); }
    qsizetype length() const { return text_.size(); }

    // Layers `attributes` over [start, start + length), clipped to the text.
    void addAttributes(const TextAttributes& attributes, qsizetype start, qsizetype length);
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, 0, length()); }
    TextAttributes attributesAt(qsizetype index) const;
    // The text in maximal runs of equal attributes, in order; one empty run for no attributes.
    std::vector<Run> runs() const;

    AttributedString substring(qsizetype start, qsizetype length) const;
    void append(const AttributedString& other);
    // Replaces [start, start + length), clipped to the text, by `with`.
    void replace(qsizetype start, qsizetype length, const AttributedString& with);
    void insert(qsizetype index, const AttributedString& text) { replace(index, 0, text); }
    void remove(qsizetype start, qsizetype length) { replace(start, length, {}); }

    // The paragraph style of the first character, else the default one.
    ParagraphStyle paragraphStyle() const;
    QList<QTextLayout::FormatRange> formats(const QFont& fallbackFont = QFont()) const;

    bool operator==(const AttributedString& other) const;

private:
    struct Layer {
        qsizetype start;
        qsizetype length;
        TextAttributes attributes;
    };
    QString text_;
    std::vector<Layer> layers_;
};
