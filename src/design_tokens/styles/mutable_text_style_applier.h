#pragma once

// What may be asked of a text-style applier: give a tag a token's style and colour, or a link.
// Each call changes the receiver and hands it back, so that calls chain. The design package's
// bridge conforms; its operations take any token of the protocols in this folder.

#include <QUrl>

#include <optional>
#include <string>

#include "design_tokens/styles/figma_color_token.h"
#include "design_tokens/styles/figma_text_style_token.h"
#include "foundation/text/attributed_string.h"

class MutableTextStyleApplier {
public:
    virtual ~MutableTextStyleApplier() = default;

    // The style's paragraph settings and font, the colour token's colour and a kern for tag.
    virtual MutableTextStyleApplier& withTextStyle(const std::string& tag, const FigmaTextStyleToken& figmaStyle,
                                                   const FigmaColorToken& figmaColor,
                                                   ParagraphStyle::Alignment alignment,
                                                   ParagraphStyle::LineBreakMode lineBreakMode,
                                                   std::optional<float> kern) = 0;
    virtual MutableTextStyleApplier& withLink(const QUrl& url, const std::string& tag) = 0;

protected:
    MutableTextStyleApplier() = default;
    MutableTextStyleApplier(const MutableTextStyleApplier&) = default;
    MutableTextStyleApplier& operator=(const MutableTextStyleApplier&) = default;
};
