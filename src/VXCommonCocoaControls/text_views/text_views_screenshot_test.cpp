// The text-view containers as the user sees them, light and dark, written to build/screenshots:
// a wrapping message with a link on a background colour, the underlined variant with a link
// over two lines, and a decorated tag.

#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "VXCommonCocoaControls/text_views/vx_underlined_text_view_container.h"
#include "foundation/appearance.h"
#include "foundation/text/font_source.h"
#include "testsupport/screenshot.h"

namespace {

const Color kPanel = lightDarkColor(0xFFFFFF, 0x2A2C30);
const Color kInk = lightDarkColor(0x1D1F24, 0xE8E9EC);
const Color kLink = lightDarkColor(0x1F6FD1, 0x6FA8F5);
const Color kKeyFill = lightDarkColor(0xE9EBEF, 0x3A3D44);
const Color kKeyBorder = lightDarkColor(0xB9BDC6, 0x5A5E67);

// The word wrapping set here is what makes a container measure itself at its own width: the
// container reads the paragraph style of the first character, and without a wrapping mode it would
// ask for the full length of its unbroken lines.
TextAttributes body(double size = 13) {
    ParagraphStyle wrapping;
    wrapping.lineBreakMode = ParagraphStyle::LineBreakMode::byWordWrapping;
    return TextAttributes{.font = FontSource::installed()->systemFont(size, font_weight::regular),
                          .foregroundColor = kInk,
                          .paragraphStyle = wrapping};
}

// Marks the first occurrence of `linked` as the link. The phrase must occur in `text`, since
// indexOf gives -1 otherwise. Only the link itself is set here; its colour and underline come from
// the container's link attributes.
AttributedString withLink(const QString& text, const QString& linked, const char* url) {
    AttributedString out(text, body());
    out.addAttributes(TextAttributes{.link = QUrl(url)}, text.indexOf(linked), linked.size());
    return out;
}

// Builds the three containers in one column on `root`. The layout reparents them to it, so the raw
// pointers are for reading only and last as long as the sheet does.
struct Sheet : SampleSheet {
    VXTextViewContainer* message;
    VXUnderlinedTextViewContainer* underlined;
    VXDecorativeTextViewContainer* steps;

    Sheet() {
        auto* column = new QVBoxLayout(&root);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(14);

        message = new VXTextViewContainer;
        message->setBgColor(kPanel);
        message->setLineSpacing(3);
        // Replaces the default link look as a whole, so the pointing-hand cursor of the defaults
        // is dropped as well.
        message->setLinkTextAttributes(TextAttributes{.foregroundColor = kLink, .underlineStyle = 1});
        message->setText(withLink(
            QStringLiteral("Ordwell sends anonymous usage data only with your consent. Read the privacy policy to "
                           "learn what is collected and how to change your choice later."),
            QStringLiteral("privacy policy"), "https://velmora.com/privacy-policy"));

        underlined = new VXUnderlinedTextViewContainer;
        underlined->setLinkTextAttributes(TextAttributes{.foregroundColor = kLink});
        underlined->setStrokeColor(kLink);
        underlined->setText(withLink(QStringLiteral("By continuing you accept the terms and conditions of use "
                                                    "and the privacy policy."),
                                     QStringLiteral("terms and conditions of use and the privacy"),
                                     "https://velmora.com/terms-conditions"));

        steps = new VXDecorativeTextViewContainer;
        VXDecorativeTextViewTagStyle key;
        key.backgroundColor = kKeyFill;
        key.borderColor = kKeyBorder;
        key.borderWidth = 1;
        key.cornerRadius = 4;
        key.backgroundInset = {-2, -5, -2, -5};
        key.leftMargin = 4;
        key.rightMargin = 4;
        // The tag name has to match the markers «key» and «/key» in the text below.
        steps->setStyle(key, "key");
        steps->setText(AttributedString(
            QStringLiteral("2. Open «key»Settings«/key», then «key»Privacy«/key» and turn on the switch."), body()));

        column->addWidget(message);
        column->addWidget(underlined);
        column->addWidget(steps);
        // The stretch takes the spare height, so the containers are not grown past the height of
        // their text, which the test compares exactly.
        column->addStretch();
        // With margins of 16 on both sides the containers get 420 - 32 = 388 of width, which the
        // long link phrase has to exceed on its line to break.
        root.resize(420, 176);
        root.show();
        // Layout passes asked for by the setters are queued, and so is the one that follows taking
        // the tag markers out. They have to run before sizes and boxes are read.
        QApplication::processEvents();
    }

};

TEST(TextViewsScreenshotTest, WritesTheSheet) {
    for (const auto& look : kScreenshotLooks) {
        // Declared before the sheet so that the look is in place while the widgets are built and
        // is left only after they are destroyed.
        ScopedScreenshotLook current(look.appearance);
        Sheet sheet;
        EXPECT_EQ(sheet.message->height(), sheet.message->heightForWidth(sheet.message->width()));
        // One underline per line is the least a link broken over two lines can give.
        EXPECT_GE(sheet.underlined->underlinedTextView()->underlines().size(), 2u);
        EXPECT_EQ(sheet.steps->decorativeTextView()->decorationBoxes().size(), 2u);
        EXPECT_TRUE(saveScreenshot(sheet.render(1), "text-view-containers", look.suffix));
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "text-view-containers", look.suffix));
    }
}

}  // namespace
