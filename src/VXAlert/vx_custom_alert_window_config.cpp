/*
 * Builds the default look of the alert window and answers small lookups about its roles and
 * arrangements. The default constructor gives both texts one shared generator, which strips the
 * known tags through a bridge built once. The other constructor takes over whatever the caller
 * passes.
 */
#include "VXAlert/vx_custom_alert_window_config.h"

#include "foundation/text/styled_text_bridge_core.h"

namespace {

// The tags the alert texts use, each without a style: an alert shown before the look is set
// still says what it asks.
const StyledTextBridgeCore& plainBridge() {
    // The lambda runs once, on the first call; concurrent first calls wait for it, and from then
    // on callers share the same const bridge.
    static const StyledTextBridgeCore bridge = [] {
        StyledTextBridgeCore core;
        StyledTextBridgeCore::Styles styles;
        for (const char* tag : {"b", "i", "u"}) styles[tag] = {tag, {}};
        core.setStyles(std::move(styles));
        return core;
    }();
    return bridge;
}

class MASGenerator final : public AttributedStringGenerator {
public:
    AttributedString attributedString(std::string_view text) const override {
        // Taking string() keeps the characters and drops the attributes of the converted text, so
        // "<b>Stop</b>" comes out as an unstyled "Stop".
        return AttributedString::fromUtf8(plainBridge().convertString(text).string());
    }
    std::string escapedText(std::string_view text) const override { return StyledTextBridgeCore::prepareString(text); }
};

// Changes nothing.
class CBStyleModifier final : public CustomButtonStyleModifier {
public:
    void modify(CustomButtonStyle&) const override {}
};

VXCustomAlertButtonConfig defaultButtonConfig() {
    // The images set is present but default-constructed, which is not the same as none.
    return VXCustomAlertButtonConfig::withImages(std::make_shared<CBStyleModifier>(), HoverCustomButton::ImagesSet{});
}

}  // namespace

std::vector<VXAlertButtonType>& VXAlertButtonType::allCases() {
    // The list is built on the first call and returned by mutable reference, so a change made by
    // one caller is seen by later ones.
    static std::vector<VXAlertButtonType> cases{
        support(Support::suppressionButton), support(Support::readMoreButton), response(Response::first),
        response(Response::second),          response(Response::third),        hidden(Hidden::escBtn),
        hidden(Hidden::returnBtn)};
    return cases;
}

// A switch rather than a cast: casting 0 or 3 would give an enum value that matches neither
// enumerator.
std::optional<VXCustomAlertWindowLayoutType> layoutTypeFromRawValue(long rawValue) {
    switch (rawValue) {
        case 1: return VXCustomAlertWindowLayoutType::standard;
        case 2: return VXCustomAlertWindowLayoutType::thirdButtonOnLeft;
        default: return std::nullopt;
    }
}

// The informative style copies the message style's pointer, which works because messageTextStyle
// is declared first in the struct and so is initialized first. The fields not listed keep their
// in-class defaults: empty functions, no check box or link configuration, 105 and 0.
VXCustomAlertWindowConfig::VXCustomAlertWindowConfig()
    : messageTextStyle(std::make_shared<MASGenerator>()),
      informativeTextStyle(messageTextStyle),
      mainButtonStyle(defaultButtonConfig()),
      standartButtonStyle(defaultButtonConfig()) {}

// Inside the parentheses each name means the parameter, not the member, so the parameters are what
// is moved from. The two sizes passed here replace the in-class 105 and 0.
VXCustomAlertWindowConfig::VXCustomAlertWindowConfig(
    std::shared_ptr<const AttributedStringGenerator> messageTextStyle,
    std::shared_ptr<const AttributedStringGenerator> informativeTextStyle, VXCustomAlertButtonConfig mainButtonStyle,
    VXCustomAlertButtonConfig standartButtonStyle, std::function<QWidget*()> backgroundViewCreater,
    std::function<void(QWidget* window)> backgroundConfigBlock,
    std::optional<AlertWindowSuppressionButtonConfig> suppressionButtonConfig,
    std::optional<AlertWindowLinkButtonConfig> linkButtonConfig, double minBtnWidth, double minBtnHeight)
    : messageTextStyle(std::move(messageTextStyle)),
      informativeTextStyle(std::move(informativeTextStyle)),
      mainButtonStyle(std::move(mainButtonStyle)),
      standartButtonStyle(std::move(standartButtonStyle)),
      backgroundViewCreater(std::move(backgroundViewCreater)),
      backgroundConfigBlock(std::move(backgroundConfigBlock)),
      suppressionButtonConfig(std::move(suppressionButtonConfig)),
      linkButtonConfig(std::move(linkButtonConfig)),
      minBtnWidth(minBtnWidth),
      minBtnHeight(minBtnHeight) {}
