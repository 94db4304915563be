#pragma once

// Underlined link-style buttons of the older core: the title in the class's colour with a
// single underline over its whole length, kept when the title changes, and the pointing-hand
// cursor over the button.

#include "VXCocoaPackage/buttons/custom_button.h"
#include "foundation/color.h"

class UnderlineTitleButton : public ButtonWithPointingHandCursor {
    Q_OBJECT

public:
    // The title as it is, recoloured and underlined.
    void setSelfColor(const Color& color);
    void awakeFromNib() { setSelfColor(selfColor()); }
    void setTitle(const std::string& title) override;
    virtual Color selfColor() const = 0;

protected:
    explicit UnderlineTitleButton(QWidget* parent);
};

class DarkBlueUnderlineTitleButton : public UnderlineTitleButton {
    Q_OBJECT

public:
    explicit DarkBlueUnderlineTitleButton(QWidget* parent = nullptr) : UnderlineTitleButton(parent) {}
    Color selfColor() const override;
};

class LinkButton : public UnderlineTitleButton {
    Q_OBJECT

public:
    explicit LinkButton(QWidget* parent = nullptr) : UnderlineTitleButton(parent) {}
    Color selfColor() const override;
};
