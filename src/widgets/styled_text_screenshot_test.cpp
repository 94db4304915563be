// Styled text as the user sees it, light and dark, written to build/screenshots: a bridge's
// label with a bold count and a folder name holding markup shown literally, the same label
// elided at the tail, and a decorative text view with two boxed runs.

#include <gtest/gtest.h>


#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/decorative_text_view.h"
#include "VXCocoaPackage/painted/render_test_support.h"
#include "foundation/appearance.h"
#include "foundation/text/font_source.h"
#include "testsupport/screenshot.h"
#include "widgets/styled_text_bridge.h"

namespace {

// These are made once and serve both looks, so each carries a light and a dark value.
const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kEmphasis = lightDarkColor(0x2A598B, 0x8DB8F0);
const Color kKeyFill = lightDarkColor(0xFFFFFF, 0x34373D);
const Color kKeyBorder = lightDarkColor(0xB9BDC6, 0x5A5E67);

// Holds a b tag, which statusBridge() styles, and the guillemets that mark tags in the key view.
// Without escaping, "old" would turn bold and its brackets would vanish.
const std::string kFolderName = "Drafts <b>old</b> & «notes»";

std::shared_ptr<StyledTextBridge> statusBridge() {
    auto bridge = std::make_shared<StyledTextBridge>();
    const auto fonts = FontSource::installed();
    ParagraphStyle paragraph;
    paragraph.lineBreakMode = ParagraphStyle::LineBreakMode::byTruncatingTail;
    bridge->setParagraphStyle(paragraph, StyledTextBridge::DefaultTag());
    bridge->setFont(fonts->systemFont(14, font_weight::regular), StyledTextBridge::DefaultTag());
    bridge->setForegroundColor(kInk, StyledTextBridge::DefaultTag());
    // The b tag gets only a font and a colour; tail truncation comes from the default style's
    // paragraph.
    bridge->setFont(fonts->systemFont(14, font_weight::bold), "b");
    bridge->setForegroundColor(kEmphasis, "b");
    return bridge;
}

// The widgets are children of root, which deletes them, so these pointers are good only as long as
// the sheet.
struct Sheet : SampleSheet {
    AttributedLabel* full;
    AttributedLabel* elided;
    VXDecorativeTextView* keys;

    Sheet() {
        root.resize(460, 116);
        const auto bridge = statusBridge();
        // Only the folder name is escaped. The b tag around the count has to stay active markup.
        const AttributedString status =
            bridge->convertString("Removing <b>3 items</b> from “" + bridge->preparedString(kFolderName) + "”");

        full = new AttributedLabel(&root);
        full->setAttributedString(status);
        // 428 is the sheet's 460 less a margin of 16 on each side.
        full->setGeometry(16, 16, 428, full->sizeHint().height());

        elided = new AttributedLabel(&root);
        elided->setAttributedString(status);
        // The same text gets 250 pixels instead of 428, which forces the ellipsis the test looks
        // for.
        elided->setGeometry(16, 46, 250, elided->sizeHint().height());

        keys = new VXDecorativeTextView(&root);
        keys->setGeometry(16, 76, 428, 28);
        keys->setUpTextSystem();
        VXDecorativeTextViewTagStyle key;
        key.backgroundColor = kKeyFill;
        key.borderColor = kKeyBorder;
        key.borderWidth = 1;
        key.cornerRadius = 4;
        key.backgroundInset = {-2, -5, -2, -5};
        key.leftMargin = 4;
        key.rightMargin = 4;
        // The name matches the guillemet marks in the text below; this view doesn't use angle
        // brackets for its tags.
        keys->setStyle(key, "key");
        TextAttributes text;
        text.font = FontSource::installed()->systemFont(14, font_weight::regular);
        text.foregroundColor = kInk;
        keys->setAttributedString(
            AttributedString(QStringLiteral("Press «key»Esc«/key» to stop the scan, or «key»Ctrl+Q«/key» to quit."), text));
        // Called once the style and the text are both in place. The two marked runs, Esc and
        // Ctrl+Q, are the two boxes the test counts.
        keys->applyTags();
    }

};

TEST(StyledTextScreenshotTest, WritesTheSheet) {
    for (const auto& look : kScreenshotLooks) {
        // Set before the sheet is built, so the widgets are created under the right look. Being
        // declared first, it is also destroyed last, after the sheet.
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;
        // Equality with the whole string shows two things: nothing was elided at full width, and
        // the folder name kept its brackets.
        EXPECT_EQ(sheet.full->shownText().toStdString(), "Removing 3 items from “" + kFolderName + "”");
        EXPECT_TRUE(sheet.elided->shownText().startsWith(QStringLiteral("Removing 3 items")));
        // U+2026 is the single ellipsis character.
        EXPECT_TRUE(sheet.elided->shownText().endsWith(QChar(0x2026)));
        EXPECT_EQ(sheet.keys->decorationBoxes().size(), 2u);
        EXPECT_TRUE(saveScreenshot(sheet.render(1), "styled-text", look.suffix));
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "styled-text", look.suffix));
    }
}

}  // namespace
