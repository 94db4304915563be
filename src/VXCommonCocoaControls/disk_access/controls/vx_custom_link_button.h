#pragma once

// The link-like buttons of the access windows.
//
// - VXCustomLinkButton carries a URL for its owner (the button has no action of its own: the
//   owner connects to it and opens `url`) and a colour its owner keeps. Its title is restyled by
//   `style` only when the title is set: an owner that changes the style sets the title again.
//   Without a style the plain title stays.
// - VXFullDiskAccessWCLinkButton is the kit's plain button with the pointing hand.
// - Both show the pointing hand over the whole button, whatever its size. Main thread only.

#include <QUrl>

#include <memory>
#include <optional>

#include "VXCocoaPackage/buttons/custom_button.h"
#include "foundation/color.h"
#include "foundation/text/attributed_string_generator.h"

class VXCustomLinkButton : public ButtonWithPointingHandCursor {
    Q_OBJECT

public:
    explicit VXCustomLinkButton(QWidget* parent = nullptr);

    const std::optional<QUrl>& url() const { return url_; }
    void setUrl(std::optional<QUrl> url) { url_ = std::move(url); }
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = std::move(color); }
    const std::shared_ptr<const AttributedStringGenerator>& style() const { return style_; }
    void setStyle(std::shared_ptr<const AttributedStringGenerator> style) { style_ = std::move(style); }

    void setTitle(const std::string& title) override;

private:
    std::optional<QUrl> url_;
    std::optional<Color> color_;
    std::shared_ptr<const AttributedStringGenerator> style_;
};

using VXFullDiskAccessWCLinkButton = ButtonWithPointingHandCursor;
