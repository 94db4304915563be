/*
 * Keeps button titles underlined and in a colour chosen by the subclass, by putting both
 * attributes back after every plain title change.
 */
#include "widgets/buttons/link_buttons.h"

#include "widgets/color_helpers.h"

UnderlineTitleButton::UnderlineTitleButton(QWidget* parent) : ButtonWithPointingHandCursor(parent) {}

void UnderlineTitleButton::setSelfColor(const Color& color) {
    // Edits a copy of the title, so it has to be stored back at the end.
    AttributedString title = attributedTitle();
    TextAttributes look;
    look.foregroundColor = color;
    look.underlineStyle = 1;  // single
    title.addAttributes(look);
    setAttributedTitle(std::move(title));
}

void UnderlineTitleButton::setTitle(const std::string& title) {
    ButtonWithPointingHandCursor::setTitle(title);
    // Must follow the base call, because the attributes belong on the new text.
    setSelfColor(selfColor());
}

Color DarkBlueUnderlineTitleButton::selfColor() const { return properColorWithRed(46 / 255.f, 108 / 255.f, 182 / 255.f, 1); }

Color LinkButton::selfColor() const { return properColorWithRed(50 / 255.f, 105 / 255.f, 156 / 255.f, 1); }
