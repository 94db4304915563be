// Check boxes: the picture table by state, the vertically centred title label, and the check-box
// shortcuts on any kit button.

#include "VXCocoaPackage/buttons/check_boxes.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>

#include "VXCocoaPackage/buttons/button_test_support.h"
#include "design_tokens/figma_color.h"
#include "platform/bundle.h"

namespace {

// Made once the application exists.
struct Pictures {
    Image a = solidImage(16, 16, Qt::red);
    // The width of 18 differs from the 16 of the others, so the label test can tell that the wider
    // picture counts.
    Image b = solidImage(18, 16, Qt::blue);
    Image m = solidImage(16, 16, Qt::green);
};
const Pictures& pictures() {
    // Kept to the end: pixmaps must not outlive the application in static destruction.
    static const Pictures* shared = new Pictures;
    return *shared;
}

bool shows(const KitButton& button, const Image& image) { return button.image().isSameImage(image); }

// What an interface file leaves: the two pictures set before the check box takes them over.
struct LoadedCheckBox {
    VXCheckBox box;
    LoadedCheckBox() {
        // With the flag set both setters stop at the button, so the table is still empty when
        // awakeFromNib() runs. The flag has to be off again before that call: captureImages()
        // clears the alternate image through underInnerStateUpdate(), which does nothing while it
        // is set.
        box.setIsInnerStateUpdate(true);
        box.setImage(pictures().a);
        box.setAlternateImage(pictures().b);
        box.setIsInnerStateUpdate(false);
        box.awakeFromNib();
    }
};

// One picture, drawn under each look in turn, fills and outlines itself in that look's colours.
TEST(UncheckedBoxImageTest, IsAnOutlinedBoxInTheColoursOfTheLookItIsDrawnUnder) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    const Image box = uncheckedBoxImage();
    EXPECT_EQ(box.size(), QSizeF(14, 14));
    // One image serves all three rounds; coming back to light shows that nothing is kept from the
    // dark drawing.
    for (Appearance look : {Appearance::light, Appearance::dark, Appearance::light}) {
        ScopedCurrentAppearance current(look);
        const QImage picture = box.render(QSize(28, 28));
        EXPECT_EQ(picture.pixelColor(14, 14), FigmaColor::varPopupsCheckboxBg.color().qColor(look));
        // At 28 pixels the stroke is 2 wide, so column 0 at mid height lies in the outline, while
        // 14, 14 lies in the fill.
        EXPECT_EQ(picture.pixelColor(0, 14), FigmaColor::varPopupsCheckboxStroke.color().qColor(look));
        if (look == Appearance::light) {
            // Catches a catalogue that gives one colour for both looks, which the comparisons
            // above would accept. Lightness runs from 0 to 255.
            EXPECT_GT(picture.pixelColor(14, 14).lightness(), 200) << "a dark square";
        }
        else EXPECT_LT(picture.pixelColor(14, 14).lightness(), 100);
    }
    platform::Bundle::restoreMainForTesting();
}

TEST(VXCheckBoxTest, PictureTableByState) {
    LoadedCheckBox loaded;
    VXCheckBox& box = loaded.box;
    EXPECT_TRUE(box.alternateImage().isNull());
    EXPECT_TRUE(shows(box, pictures().a));
    box.setState(control_state::on);
    EXPECT_TRUE(shows(box, pictures().b));
    box.setState(control_state::mixed);
    EXPECT_TRUE(shows(box, pictures().a));  // no mixed picture: the off one
    box.setState(2);
    EXPECT_TRUE(shows(box, pictures().a));  // an unknown state leaves the picture
    box.setState(control_state::mixed);
    // Stored for the state now shown, so it appears at once, without another setState().
    box.setImage(pictures().m, control_state::mixed);
    EXPECT_TRUE(shows(box, pictures().m));

    box.setState(control_state::off);
    box.setImage(pictures().m, control_state::on);
    EXPECT_TRUE(shows(box, pictures().a));  // stored for another state: nothing visible changes
    // On and mixed are still in the table, so refreshImage() does not stop early; off has no other
    // entry to fall back to, and the image is cleared.
    box.setImage(Image(), control_state::off);
    EXPECT_TRUE(box.image().isNull());

    // Setting the alternate image stores the on picture and clears the platform's again.
    box.setAlternateImage(pictures().b);
    EXPECT_TRUE(box.alternateImage().isNull());
    EXPECT_TRUE(box.images().at(control_state::on).isSameImage(pictures().b));
}

TEST(VXCheckBoxTest, AClickShowsTheNewStatesPictureOnceTheActionIsSent) {
    LoadedCheckBox loaded;
    VXCheckBox& box = loaded.box;
    box.resize(60, 20);
    int actions = 0;
    QObject::connect(&box, &KitButton::actionSent, [&] {
        ++actions;
        // The handler already sees the new state. The picture is checked only after the click,
        // since sendAction() refreshes it once the base call has returned.
        EXPECT_EQ(box.state(), control_state::on);
    });
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(shows(box, pictures().b));
}

TEST(VXCheckBoxTest, AnEmptyTableLeavesThePlatformPictures) {
    VXCheckBox box;
    EXPECT_TRUE(box.images().empty());
    // The state changes, but refreshImage() returns at the empty table and the button's null image
    // stays.
    box.setState(control_state::on);
    EXPECT_TRUE(box.image().isNull());
    box.setImage(pictures().a);  // the first image takes over
    // Only the off entry exists: captureImages() found the new image and no alternate one.
    EXPECT_EQ(box.images().size(), 1u);
    EXPECT_TRUE(shows(box, pictures().a));  // on without an on picture: the off one
}

TEST(VXCheckBoxButtonVerticallyCenteredTest, TheTitleGoesToALabelBesideThePicture) {
    VXCheckBoxButtonVerticallyCentered button;
    button.resize(200, 30);
    button.setImage(pictures().a);
    button.setAlternateImage(pictures().b);
    // The label is made by the first title, not by the constructor or the pictures.
    EXPECT_FALSE(button.titleLabel());

    ParagraphStyle fixed;
    fixed.minimumLineHeight = 18;
    fixed.maximumLineHeight = 18;
    TextAttributes attributes;
    attributes.paragraphStyle = fixed;
    attributes.foregroundColor = Color(1, 0, 0);
    AttributedString title(QStringLiteral("Don't ask"), attributes);
    // This second run has neither a colour nor a paragraph style, which covers the absent cases of
    // both text helpers.
    title.append(AttributedString(QStringLiteral(" again")));
    button.setAttributedTitle(title);

    AttributedLabel* label = button.titleLabel();
    ASSERT_TRUE(label);
    // Offset 0, plus 18 for the wider picture, plus 4.
    EXPECT_EQ(button.titleLabelLeading(), 22);
    EXPECT_EQ(label->x(), 22);
    // The label is centred in a height of 30: one 18 high, say, gets y = 6, and 6 + 9 = 15.
    EXPECT_EQ(label->y() + label->height() / 2, 15);
    EXPECT_EQ(label->attributedString().attributesAt(0).paragraphStyle->minimumLineHeight, 0);
    EXPECT_EQ(label->attributedString().attributesAt(0).paragraphStyle->maximumLineHeight, 0);
    EXPECT_EQ(label->attributedString().attributesAt(0).foregroundColor, Color(1, 0, 0));
    const AttributedString own = button.attributedTitle();
    EXPECT_EQ(own.text(), title.text());
    for (qsizetype i = 0; i < own.length(); ++i) EXPECT_EQ(own.attributesAt(i).foregroundColor, Color());

    // Text without fixed line heights reaches the label as it is; the label is reused.
    const AttributedString plain(QStringLiteral("Attach"));
    button.setAttributedTitle(plain);
    EXPECT_EQ(button.titleLabel(), label);
    EXPECT_EQ(label->attributedString(), plain);
}

TEST(VXCheckBoxButtonVerticallyCenteredTest, ALongTitleTruncatesAtItsTailOnOneLine) {
    VXCheckBoxButtonVerticallyCentered button;
    button.setImage(pictures().a);
    button.resize(120, 30);
    // Shown before the later resize, because Qt holds back the resize event of a hidden widget,
    // and that event is what places the label again.
    button.show();
    button.setAttributedTitle(AttributedString(QStringLiteral("Do not show this message again")));
    AttributedLabel* label = button.titleLabel();
    ASSERT_TRUE(label);
    // QRect's right() is x + width - 1, hence the 1 on the other side. The label starts at 20 and
    // may take 100, so it ends at 119 at most.
    EXPECT_LE(label->geometry().right(), button.width() - 1);
    const QString shown = label->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Do not"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('\n'))) << shown.toStdString();
    // Wide enough, the whole title shows.
    button.resize(400, 30);
    // No new title was set: resizeEvent() alone gave the label its wider space.
    EXPECT_EQ(label->shownText(), QStringLiteral("Do not show this message again"));
}

TEST(CheckBoxShortcutsTest, TickedAndApplyWithState) {
    KitButton button;
    button.setState(control_state::mixed);
    EXPECT_FALSE(checkBoxTicked(button));
    // Mixed already reads as unticked, yet it is not off, so this call does change the state.
    setCheckBoxTicked(button, false);
    EXPECT_EQ(button.state(), control_state::off);
    setCheckBoxTicked(button, true);
    EXPECT_TRUE(checkBoxTicked(button));

    // Already on: no state change is sent.
    int stateChanges = 0;
    // Counts in the virtual setState(), so calls the shortcut makes through a KitButton reference
    // are seen.
    struct Counting : VXCheckBox {
        int* changes;
        explicit Counting(int* c) : changes(c) {}
        void setState(int state) override {
            ++*changes;
            VXCheckBox::setState(state);
        }
    } counting(&stateChanges);
    setCheckBoxTicked(counting, true);
    setCheckBoxTicked(counting, true);
    // The first call goes from off to on; the second finds on and does not reach setState().
    EXPECT_EQ(stateChanges, 1);

    auto lookup = [](const std::string& name) -> Image {
        if (name == "on") return pictures().b;
        if (name == "off") return pictures().a;
        if (name == "mixed") return pictures().m;
        return Image();
    };
    KitButton plain;
    applyWithState(plain, control_state::mixed, "on", "off", "mixed", lookup);
    EXPECT_EQ(plain.state(), control_state::off);
    EXPECT_TRUE(shows(plain, pictures().m));
    EXPECT_TRUE(plain.alternateImage().isSameImage(pictures().b));
    // These names give null images, so the pictures left from the call before show that nothing
    // was applied.
    applyWithState(plain, 2, "none", "none", "none", lookup);
    EXPECT_EQ(plain.state(), control_state::off);
    EXPECT_TRUE(shows(plain, pictures().m));
    EXPECT_TRUE(plain.alternateImage().isSameImage(pictures().b));
    // The lookup has no picture for "gone", so a null image replaces the mixed one left from
    // before.
    applyWithState(plain, control_state::on, "on", "gone", "mixed", lookup);
    EXPECT_EQ(plain.state(), control_state::on);
    EXPECT_TRUE(plain.image().isNull());
}

}  // namespace
