/*
 * Checks the button through its overlay's contents, through click signals and through pixels of a
 * grabbed window. The first tests never show a window and rely on direct calls and sent events;
 * the plate test shows and activates one, since it moves the pointer. The tests that grab pictures
 * repeat everything per look, with the look set before any widget is built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/button_readability_test_support.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "design_tokens/figma_color.h"
#include "platform/appearance_service.h"
#include "platform/bundle.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"
#include "widgets/buttons/main_action_button.h"

namespace {

// The colour of the label's text, as its attributed string carries it.
QColor labelColor(const MainActionButtonContent& content) {
    const AttributedString& text = content.titleLabel()->attributedString();
    // An empty text has no character 0 to ask. The invalid QColor returned instead differs from
    // any valid colour, so a comparison with a token's colour fails.
    if (text.length() == 0) return {};
    const std::optional<Color> color = text.attributesAt(0).foregroundColor;
    return color ? color->qColor() : QColor();
}

// The program in a look: the pictures drawn ahead (the arrow) take its colours.
struct ProgramLook {
    explicit ProgramLook(Appearance look) {
        platform::AppearanceService::shared().setForcedMode(look == Appearance::dark ? platform::AppearanceMode::dark
                                                                                     : platform::AppearanceMode::light);
    }
    // Sets light rather than the mode found at the start, so whatever runs next begins in light.
    ~ProgramLook() { platform::AppearanceService::shared().setForcedMode(platform::AppearanceMode::light); }
    // A copy would force the light mode when it is destroyed, while the original is still in use.
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;
};

// root is declared before button because the button's initializer takes its address. It owns the
// button and, after waking, the overlay as well, and deletes both.
struct Panel {
    QWidget root;
    MainActionButton* button = new MainActionButton(&root);
    Panel() {
        root.resize(260, 60);
        button->setGeometry(20, 12, 220, 36);
    }
};

}  // namespace

// With no parent content_ stays null, so setting the title, waking and disabling all have to work
// without an overlay.
TEST(MainActionButtonTest, WithoutAParentThereIsNoContent) {
    MainActionButton button;
    button.setTitle("Review to Remove");
    button.awakeFromNib();
    EXPECT_EQ(button.content(), nullptr);
    button.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.title(), "Review to Remove");
}

TEST(MainActionButtonTest, AnEarlyTitleReachesTheLabelAndDisablingSwapsArrowAndColour) {
    Panel panel;
    // Set before waking, when there is no overlay yet: the title waits in the base until the first
    // update of the content.
    panel.button->setTitle("Scan");
    panel.button->awakeFromNib();
    MainActionButtonContent* content = panel.button->content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->parentWidget(), &panel.root);
    // The panel placed the button before the overlay existed, so no move or resize event follows;
    // this holds only because setupContent copies the geometry itself.
    EXPECT_EQ(content->geometry(), panel.button->geometry());
    EXPECT_EQ(content->titleLabel()->attributedString().string(), "Scan");
    EXPECT_EQ(content->arrowImageName(), "choose_action_arrow");
    EXPECT_EQ(labelColor(*content), FigmaColor::varButtonsMainTxt.color().qColor());

    panel.button->setEnabled(false);
    // A title set while disabled must not bring the enabled colour back: each update takes both
    // the title and the enabled state from the button.
    panel.button->setTitle("Review to Remove");
    EXPECT_EQ(content->arrowImageName(), "choose_action_arrow_disabled");
    EXPECT_EQ(labelColor(*content), FigmaColor::varButtonsMainTxtDisabled.color().qColor());
    EXPECT_EQ(content->titleLabel()->attributedString().string(), "Review to Remove");
    panel.button->setEnabled(true);
    EXPECT_EQ(content->arrowImageName(), "choose_action_arrow");
    EXPECT_EQ(labelColor(*content), FigmaColor::varButtonsMainTxt.color().qColor());

    // The button draws its own title invisibly, and its disabled picture at full opacity.
    EXPECT_EQ(panel.button->style().textColor().qColor().alpha(), 0);
    EXPECT_EQ(panel.button->style().alphaValueForDisabledState(), 1.0);
}

TEST(MainActionButtonTest, TheRowKeepsTenPointsFromTheRightAndPressesReachTheButton) {
    Panel panel;
    panel.button->setTitle("A title far too long to fit into the main action button");
    panel.button->awakeFromNib();
    MainActionButtonContent* content = panel.button->content();
    // QRect::right() is the last column inside, so the edge is one further. At a width of 220 it
    // may lie at 210 at most.
    EXPECT_LE(content->optionsButton()->geometry().right() + 1, content->width() - MainActionButtonContent::kTrailingInset);
    // The row is limited to 220 - 22 = 198 points and the arrow with its gap takes 21, so the
    // label has 177 and must end in an ellipsis.
    EXPECT_TRUE(content->titleLabel()->shownText().endsWith(QChar(0x2026)));

    QSignalSpy clicked(panel.button, &QAbstractButton::clicked);
    QSignalSpy options(content->optionsButton(), &QAbstractButton::clicked);
    // The label is a child of the content, so its geometry is already in the coordinates the event
    // needs. Sending straight to the content skips Qt's search for the widget under the pointer.
    const QPointF onLabel = content->titleLabel()->geometry().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // buttons() describes the state after the event, so the release reports none held.
        QMouseEvent event(type, onLabel, content->mapToGlobal(onLabel), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(content, &event);
    }
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(options.count(), 0);
}

// The plate is the button's shape on the footer: rounded, whole to its last pixel at any scale (the
// test runs again at scale 2), its edge standing out from the ground (3:1, as for any control's
// boundary) and the title reading on it, in both looks, resting and under the pointer.
TEST(MainActionButtonTest, ThePlateIsRoundedWholeAndStandsOutFromTheFooterInBothLooks) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    using button_readability::contrast;
    for (const auto& look : kScreenshotLooks) {
        // Both guards are made before the widgets, so the first drawing already uses this look,
        // and they are destroyed after them, in reverse order.
        ProgramLook program(look.appearance);
        ScopedScreenshotLook current(look.appearance);
        SCOPED_TRACE(look.appearance == Appearance::dark ? "dark" : "light");
        QWidget root;
        root.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, FigmaColor::varFooterBg.color().qColor());
        root.setPalette(palette);
        root.setGeometry(100, 100, 250, 64);
        // The collection panel's size.
        auto* button = new MainActionButton(&root);
        button->setGeometry(20, 12, 210, 40);
        button->setTitle("Review to Remove");
        button->awakeFromNib();
        root.show();
        root.activateWindow();
        // Activation arrives through the event loop, so it has to be waited for before the pointer
        // is moved.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
        const QColor text = FigmaColor::varButtonsMainTxt.color().qColor();

        for (const bool hovered : {false, true}) {
            SCOPED_TRACE(hovered ? "hovered" : "resting");
            // For the resting pass the pointer is parked at (5, 5) of the root, outside the button
            // that starts at (20, 12).
            if (hovered) testsupport::hover(button, QPoint(40, 20));
            else testsupport::hover(&root, QPoint(5, 5));
            QApplication::processEvents();
            const QImage picture = root.grab().toImage();
            const double ratio = picture.devicePixelRatio();
            const auto device = [ratio](double x) { return static_cast<int>(std::floor(x * ratio)); };
            const QColor ground = picture.pixelColor(device(5), device(5));
            // The button covers x 20 to 230 and y 12 to 52 in points. At scale 2 the right edge is
            // pixel 460 and the last column inside it 459, hence the - 1 after scaling.
            const int left = device(20), right = device(230) - 1, top = device(12), bottom = device(52) - 1;
            const int middle = device(32);
            // A contrast near 1 means that the corner pixel is almost the footer's colour: the
            // rounding leaves it uncovered. A square plate would fail here.
            EXPECT_LT(contrast(picture.pixelColor(left, top), ground), 1.1) << "a rounded top-left corner";
            EXPECT_LT(contrast(picture.pixelColor(right, top), ground), 1.1) << "a rounded top-right corner";
            EXPECT_LT(contrast(picture.pixelColor(right, bottom), ground), 1.1) << "a rounded bottom-right corner";
            for (const int x : {left, right}) {
                EXPECT_GE(contrast(picture.pixelColor(x, middle), ground), 3.0) << "the plate's edge at x " << x;
            }
            // Taken 4 points below the plate's top, past the outline of 1 point that a painted
            // plate has.
            EXPECT_GE(contrast(picture.pixelColor(device(60), device(16)), text), 4.5) << "the title on the plate";
            const std::vector<button_readability::Finding> findings = button_readability::judgeButtons(&root, picture);
            // The count comes first, because with no findings at all the next check would pass
            // without having judged anything.
            ASSERT_EQ(findings.size(), 1u) << "the label laid over the button";
            EXPECT_EQ(button_readability::unreadable(findings), std::vector<std::string>{});
            // Only the hovered picture is saved here; the resting one is in the Screenshots test.
            if (hovered) {
                EXPECT_TRUE(saveScreenshot(picture, "widgets/main_action_button_hovered", look.suffix));
            }
        }
    }
    platform::Bundle::restoreMainForTesting();
}

TEST(MainActionButtonTest, Screenshots) {
    platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR);
    for (const auto& look : kScreenshotLooks) {
        ProgramLook program(look.appearance);
        ScopedScreenshotLook current(look.appearance);
        QWidget root;
        root.setAutoFillBackground(true);
        // On the bar the button lies in: its disabled colours are meant for that ground.
        QPalette palette;
        palette.setColor(QPalette::Window, FigmaColor::varFooterBg.color().qColor());
        root.setPalette(palette);
        // Two buttons 36 high at y 12 and 56 leave 8 points between them and 12 below the second.
        root.resize(260, 104);
        auto* enabled = new MainActionButton(&root);
        enabled->setGeometry(20, 12, 220, 36);
        enabled->setTitle("Review to Remove");
        enabled->awakeFromNib();
        auto* disabled = new MainActionButton(&root);
        disabled->setGeometry(20, 56, 220, 36);
        disabled->setTitle("Review to Remove");
        disabled->awakeFromNib();
        // Disabled after waking, so the change has to reach an overlay that already shows the
        // enabled look.
        disabled->setEnabled(false);
        root.show();
        EXPECT_TRUE(saveScreenshot(root.grab().toImage(), "widgets/main_action_button", look.suffix));
    }
    platform::Bundle::restoreMainForTesting();
}
