/*
 * Builds six shared label bridges from small recipes of colours, fonts and paragraph settings.
 * Each recipe sits in a file-level Slot; the first access runs it and passes the result through
 * make(), and later reads return the same shared pointer. The public getters and setters only
 * forward to their slot. A setter changes what later reads return, while holders of the earlier
 * bridge keep that one.
 */
#include "widgets/styled_text_bridge_predefined.h"

#include <mutex>
#include <optional>
#include <utility>

#include "foundation/text/font_source.h"
#include "foundation/text/fonts_factory.h"
#include "widgets/color_helpers.h"

namespace {

using Bridge = StyledTextBridgePredefined::Bridge;
using Alignment = ParagraphStyle::Alignment;
using LineBreak = ParagraphStyle::LineBreakMode;

// An empty optional makes make() skip that setter: without boldColor or boldFont, text in the b
// tag keeps the colour or font of the default style.
struct Look {
    Alignment alignment;
    LineBreak lineBreaks;
    std::optional<Color> color;
    Font font;
    std::optional<Color> boldColor;
    std::optional<Font> boldFont;
};

Bridge make(const Look& look) {
    auto bridge = std::make_shared<StyledTextBridge>();
    ParagraphStyle paragraph = StyledTextBridgePredefined::defaultParagraph();
    paragraph.alignment = look.alignment;
    paragraph.lineBreakMode = look.lineBreaks;
    // Read when the slot is first used, not at program start, so a setDefaultTag() call before
    // that decides which tag is passed here.
    const std::string& whole = StyledTextBridge::DefaultTag();
    bridge->setParagraphStyle(paragraph, whole);
    if (look.color) bridge->setForegroundColor(*look.color, whole);
    bridge->setFont(look.font, whole);
    if (look.boldColor) bridge->setForegroundColor(*look.boldColor, "b");
    if (look.boldFont) bridge->setFont(*look.boldFont, "b");
    return bridge;
}

// One shared bridge, made at the first read or write.
class Slot {
public:
    explicit Slot(Look (*look)()) : look_(look) {}
    Bridge get() {
        // Running the recipe here and not in the constructor puts off the font and colour lookups
        // until after static initialisation, unless a static initialiser itself asks for a preset.
        // If the recipe throws, the flag stays unset and the next call tries again.
        std::call_once(once_, [this] { bridge_ = make(look_()); });
        return bridge_;
    }
    // The preset is built first even though it is replaced at once: that uses up the once flag.
    // Otherwise the next get() would still run the recipe and overwrite the bridge stored here. A
    // null bridge is stored as it is, and later reads return null.
    void set(Bridge bridge) {
        get();
        bridge_ = std::move(bridge);
    }

private:
    // A plain function pointer is enough, since the recipes capture nothing.
    Look (*look_)();
    std::once_flag once_;
    Bridge bridge_;
};

// The one preset that gives the b tag a colour of its own.
Slot bottomBar([] {
    return Look{Alignment::right, LineBreak::byTruncatingTail, commonTextColor(), helveticaNeueLightOfSize(18),
                colorWithHexString("#2A598B"), helveticaNeueMediumOfSize(18)};
});
Slot grandAccess([] {
    return Look{Alignment::center,
                LineBreak::byTruncatingTail,
                welcomeTextColor(),
                FontsFactory::regularFontWithSize(18),
                std::nullopt,
                FontsFactory::semiBoldFontWithSize(18)};
});
// No entry for the b tag at all, so bold markup changes nothing here unless a caller adds a style.
Slot remindMeLater([] {
    return Look{Alignment::center,
                LineBreak::byTruncatingTail,
                colorWithHexString("4d5ab8"),
                FontSource::installed()->systemFont(16, font_weight::regular),
                std::nullopt,
                std::nullopt};
});
Slot underTitle([] {
    return Look{Alignment::center,
                LineBreak::byTruncatingTail,
                colorWithHexString("d2d4dc"),
                FontsFactory::regularFontWithSize(18),
                std::nullopt,
                FontsFactory::semiBoldFontWithSize(18)};
});
// No colour is set, so the converted text carries none. This is also the one preset that wraps
// instead of truncating.
Slot clickConfirm([] {
    return Look{Alignment::center,
                LineBreak::byWordWrapping,
                std::nullopt,
                FontsFactory::regularFontWithSize(14),
                std::nullopt,
                FontsFactory::semiBoldFontWithSize(14)};
});
Slot documentTypes([] {
    return Look{Alignment::left,
                LineBreak::byTruncatingTail,
                fileSizeDescriptionLabelsColor(),
                FontsFactory::shared().font(FontsFactory::FontName::systemMedium, 13),
                std::nullopt,
                FontsFactory::shared().font(FontsFactory::FontName::systemBold, 13)};
});

}  // namespace

// Changes a local copy. make() then sets only alignment and line breaking on it, so each preset
// keeps tightening off.
ParagraphStyle StyledTextBridgePredefined::defaultParagraph() {
    ParagraphStyle style = ParagraphStyle::defaultParagraphStyle();
    style.allowsDefaultTighteningForTruncation = false;
    return style;
}

// Hands out the shared bridge itself. A caller that needs extra tags for one label can take
// makeCopy() and change that.
Bridge StyledTextBridgePredefined::bottomBarStatusLabel() { return bottomBar.get(); }
void StyledTextBridgePredefined::setBottomBarStatusLabel(Bridge bridge) { bottomBar.set(std::move(bridge)); }
Bridge StyledTextBridgePredefined::grandAccessStyledTextBridge() { return grandAccess.get(); }
void StyledTextBridgePredefined::setGrandAccessStyledTextBridge(Bridge bridge) { grandAccess.set(std::move(bridge)); }
Bridge StyledTextBridgePredefined::rateDialogRemindMeLaterBridge() { return remindMeLater.get(); }
void StyledTextBridgePredefined::setRateDialogRemindMeLaterBridge(Bridge bridge) {
    remindMeLater.set(std::move(bridge));
}
Bridge StyledTextBridgePredefined::welcomeScreenLabelUnderTitleStyle() { return underTitle.get(); }
void StyledTextBridgePredefined::setWelcomeScreenLabelUnderTitleStyle(Bridge bridge) {
    underTitle.set(std::move(bridge));
}
Bridge StyledTextBridgePredefined::welcomeScreenClickConfirmStyle() { return clickConfirm.get(); }
void StyledTextBridgePredefined::setWelcomeScreenClickConfirmStyle(Bridge bridge) {
    clickConfirm.set(std::move(bridge));
}
Bridge StyledTextBridgePredefined::supportedDocumentTypesNameStyle() { return documentTypes.get(); }
void StyledTextBridgePredefined::setSupportedDocumentTypesNameStyle(Bridge bridge) {
    documentTypes.set(std::move(bridge));
}
