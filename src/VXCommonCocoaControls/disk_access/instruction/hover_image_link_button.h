#pragma once

// A hover button that stands for a link: the pointing hand over the whole button, and the
// address its window opens when it is pressed.

#include <optional>
#include <string>

#include "VXCocoaPackage/buttons/hover_custom_button.h"

class HoverImageLinkButton : public HoverCustomButton {
    Q_OBJECT

public:
    explicit HoverImageLinkButton(QWidget* parent = nullptr);

    const std::optional<std::string>& url() const { return url_; }
    void setUrl(std::optional<std::string> url) { url_ = std::move(url); }

    void commonInit() override;

private:
    std::optional<std::string> url_;
};
