#pragma once

// The look of an expandable search field: sizes, colours, images and the text's font, placeholder
// and colour. A plain value; a field takes a copy.

#include <QSizeF>

#include <optional>

#include "VXCocoaPackage/views/colors_set.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/font.h"

struct VXExpandableSearchFieldStyle {
    double collapsedWidth = 0;      // the plate's width while collapsed
    double cornerRadius = 0;        // the plate's and the clip view's
    double borderWidth = 0;         // the plate's border while not focused
    double focusedBorderWidth = 0;  // and while focused
    double contentInset = 0;        // the icon from the leading edge, the content from the trailing one
    double itemSpacing = 0;         // icon to content, text to clear button
    QSizeF iconSize{0, 0};
    QSizeF closeSize{0, 0};
    // The plate's fill: `state` normally, `hover` while collapsed and hovered.
    ColorsSet background{std::nullopt, Color(), Color(), std::nullopt};
    Color borderColor;
    Color focusedBorderColor;
    Image icon;
    Image closeImage;  // the clear button's image in all its states
    std::optional<AttributedString> placeholder;
    std::optional<Font> font;
    std::optional<Color> textColor;

    // The default style (what a field made without one uses).
    VXExpandableSearchFieldStyle() = default;
    // Every field in order; an absent focused border width is the normal one.
    VXExpandableSearchFieldStyle(double collapsedWidth, double cornerRadius, double borderWidth,
                                 std::optional<double> focusedBorderWidth, double contentInset, double itemSpacing,
                                 QSizeF iconSize, QSizeF closeSize, ColorsSet background, Color borderColor,
                                 Color focusedBorderColor, Image icon, Image closeImage,
                                 std::optional<AttributedString> placeholder, std::optional<Font> font,
                                 std::optional<Color> textColor)
        : collapsedWidth(collapsedWidth),
          cornerRadius(cornerRadius),
          borderWidth(borderWidth),
          focusedBorderWidth(focusedBorderWidth.value_or(borderWidth)),
          contentInset(contentInset),
          itemSpacing(itemSpacing),
          iconSize(iconSize),
          closeSize(closeSize),
          background(std::move(background)),
          borderColor(borderColor),
          focusedBorderColor(focusedBorderColor),
          icon(std::move(icon)),
          closeImage(std::move(closeImage)),
          placeholder(std::move(placeholder)),
          font(std::move(font)),
          textColor(textColor) {}
};
