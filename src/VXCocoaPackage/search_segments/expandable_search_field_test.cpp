// The expandable search field and its two parts: the plate's outset border, the text field's
// deferred focus reports, and the field's geometry, state changes and appearance rules, with
// animations of 0 s, a key window the test decides and clicks through the window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QTest>

#include <string>
#include <vector>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCocoaPackage/search_segments/expandable_search_field.h"
#include "VXCocoaPackage/search_segments/expandable_search_field_plate.h"

namespace {

// Drives real fields and compares their state and reports with exact values. Recorder turns
// delegate calls into strings, so one vector comparison checks the content, number and order of
// the reports. Stage supplies a shown window with a field and that recorder; tests act on it by
// direct calls, key events or clicks sent through the window. Focus reports and the end of an
// animation arrive through the event loop, so tests call settle() before checking what depends on
// them.
struct Recorder : VXExpandableSearchFieldDelegate {
    std::vector<std::string> events;
    void expandableSearchFieldTextDidChange(VXExpandableSearchField& field) override {
        events.push_back("text:" + field.text());
    }
    void expandableSearchField(VXExpandableSearchField&, bool expanded) override {
        events.push_back(expanded ? "expanded" : "collapsed");
    }
};

const Color kState(1, 1, 1);
const Color kHover(0.9, 0.9, 0.9);

// The fixed numbers behind the expected geometry: radius 6, inset 6, spacing 4, icon 16 x 16,
// clear button 14 x 14. Leaving out the focused width makes it equal to `borderWidth`.
VXExpandableSearchFieldStyle styleWith(double collapsedWidth, double borderWidth = 0,
                                       std::optional<double> focusedBorderWidth = std::nullopt) {
    return VXExpandableSearchFieldStyle(collapsedWidth, 6, borderWidth, focusedBorderWidth, 6, 4, QSizeF(16, 16),
                                        QSizeF(14, 14), ColorsSet{kState, kHover, Color(), std::nullopt},
                                        Color(0, 0, 0), Color(0, 0, 1), Image(), Image(), std::nullopt, std::nullopt,
                                        std::nullopt);
}

// A shown window with one field 300 x 28 at (10, 10), its delegate, animations of 0 s.
struct Stage {
    QWidget window;
    // Owned by `window`, which deletes it as its child.
    VXExpandableSearchField* field;
    // Declared after `window`, so it is destroyed first. The field holds it weakly, so nothing the
    // field does during its own destruction can reach a dead recorder.
    std::shared_ptr<Recorder> delegate = std::make_shared<Recorder>();

    explicit Stage(VXExpandableSearchFieldStyle style = styleWith(28)) {
        window.setGeometry(100, 100, 340, 60);
        field = new VXExpandableSearchField(std::move(style), &window);
        field->setGeometry(10, 10, 300, 28);
        // Even at 0 s an animated move counts as running until the event loop turns.
        field->setAnimationDuration(0);
        field->setDelegate(delegate);
        // Parks the pointer away from the window's requested place, so that the plate does not
        // start out hovered.
        pointTo(QPoint(5, 5));
        window.show();
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void settle() { QCoreApplication::processEvents(); }
    void clickAt(QPoint inWindow) {
        pointTo(window.mapToGlobal(inWindow), false);
        // Sent to the native window rather than to a widget, so Qt picks the receiver itself and
        // the field's mask takes part in the choice.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, inWindow);
        settle();
    }
};

TEST(VXExpandableSearchFieldPlate, drawsItsBorderOutsideTheFillByTheScaleRule) {
    struct Case {
        double cornerRadius, borderWidth;
        std::optional<double> scale;
        double lineWidth, grown, radius;
        bool rounded;
    };
    // With radius 4 and width 0.5, scale 1 raises the line to 1, so the path grows by 0.5 and the
    // radius becomes 4.5; scale 2 or no screen keeps 0.5, giving 0.25 and 4.25. The cases with
    // radius 0 show that a square fill still gets a rounded border, as half the line width is
    // above 0.
    for (const Case& c : {Case{4, 0.5, 2.0, 0.5, 0.25, 4.25, true}, Case{4, 0.5, 1.0, 1, 0.5, 4.5, true},
                          Case{4, 0.5, std::nullopt, 0.5, 0.25, 4.25, true}, Case{0, 2, 1.0, 2, 1, 1, true},
                          Case{0, 1.5, 2.0, 1.5, 0.75, 0.75, true}}) {
        const QRectF fill(10, 10, 100, 28);
        const PlateBorder border = plateBorder(fill, c.cornerRadius, c.borderWidth, c.scale);
        EXPECT_DOUBLE_EQ(border.lineWidth, c.lineWidth) << c.borderWidth;
        EXPECT_EQ(border.rect, fill.adjusted(-c.grown, -c.grown, c.grown, c.grown)) << c.borderWidth;
        EXPECT_DOUBLE_EQ(border.radius, c.radius);
        EXPECT_EQ(border.rounded, c.rounded);
    }

    // Painted: the border's pixels lie beside the fill, in the room the outset keeps.
    QWidget host;
    host.resize(40, 20);
    auto* plate = new VXExpandableSearchFieldPlate(&host);
    // The fill spans x from 5 to 35 and the outset of 2 moves the widget's left edge to 3, which
    // leaves columns 3 and 4 for a border 2 wide.
    plate->setFrame(QRectF(5, 5, 30, 10), 2);
    plate->setFillColor(Color(1, 0, 0));
    plate->setBorderColor(Color(0, 0, 1));
    plate->setBorderWidth(2);
    EXPECT_EQ(plate->geometry(), QRect(3, 3, 34, 14));
    QImage image(host.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    host.render(&image);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::red));
    // The stroke's path runs at x = 4 and covers 3 to 5. All edges fall on whole pixels, so
    // antialiasing blends nothing and the colours can be compared exactly.
    EXPECT_EQ(image.pixelColor(3, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(4, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::red));
}

TEST(VXExpandableSearchTextField, reportsEveryFocusAttemptOneTurnLater) {
    QWidget window;
    auto* field = new VXExpandableSearchTextField(&window);
    field->setEnabled(false);  // so that the window's activation does not focus it
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    int calls = 0;
    field->setOnResponderChange([&] { ++calls; });

    // A disabled field refuses the focus, yet the attempt is still reported, and only after the
    // event loop has turned.
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_EQ(calls, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);

    field->setEnabled(true);
    EXPECT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isFirstResponder());
    // Both the gain and the loss are pending here. They are not merged, so the next turn raises
    // the count by two.
    EXPECT_EQ(calls, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 3);

    // A field gone before the turn reports nothing.
    field->becomeFirstResponder();
    // Deleting the field also takes it out of `window`, so it is not deleted twice.
    delete field;
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 3);
}

TEST(VXExpandableSearchTextField, elidesALongTextAtTheTailWhileNotEdited) {
    VXExpandableSearchTextField field;
    field.resize(80, 24);
    field.setText("a long search for every photo of the holidays");
    EXPECT_TRUE(field.shownText().endsWith(QChar(0x2026)));
    // Without its last character, the ellipsis, the shown text must be a plain beginning of the
    // stored one: eliding changes the display and not the text.
    EXPECT_TRUE(field.text().startsWith(field.shownText().chopped(1)));
    field.setText("short");
    EXPECT_EQ(field.shownText(), "short");
}

TEST(VXExpandableSearchField, keepsThePlateOnTheTrailingEdgeAndExpandsItToTheLeadingOne) {
    Stage stage;
    // The leading offset is 300 − 28 = 272.
    EXPECT_EQ(stage.field->plate()->frame(), QRectF(272, 0, 28, 28));
    // isHidden() tells whether the view itself was hidden, whatever the state of its parents,
    // which isVisible() would mix in.
    EXPECT_TRUE(stage.field->contentView()->isHidden());
    EXPECT_FALSE(stage.field->hasOutsideClickMonitor());

    stage.field->expand(true, false);
    EXPECT_TRUE(stage.field->isExpanded());
    // The plate's frame already has its final value in the next check while the animation still
    // counts as running; its end is noticed in settle().
    EXPECT_TRUE(stage.field->isAnimating());
    EXPECT_EQ(stage.field->plate()->frame(), QRectF(0, 0, 300, 28));
    EXPECT_FALSE(stage.field->contentView()->isHidden());
    EXPECT_TRUE(stage.field->hasOutsideClickMonitor());
    stage.settle();
    EXPECT_FALSE(stage.field->isAnimating());
    // The content runs from beside the icon to the trailing inset; the clear button ends it.
    EXPECT_EQ(stage.field->contentView()->geometry(), QRect(26, 0, 268, 28));
    // The content starts at 6 + 16 + 4 = 26 and is 300 − 6 − 26 = 268 wide. In its coordinates the
    // button starts at 268 − 14 = 254, and is centred at (28 − 14) / 2 = 7.
    EXPECT_EQ(stage.field->closeButton()->geometry(), QRect(254, 7, 14, 14));
    // QRect::right() is the last column inside the rectangle, hence the + 1. The text ends one
    // spacing before the button: 254 − 4 = 250.
    EXPECT_EQ(stage.field->textField()->geometry().right() + 1, 250);

    stage.field->expand(false, false);  // already expanded: nothing, no report
    EXPECT_EQ(stage.delegate->events, std::vector<std::string>{"expanded"});

    stage.field->collapse(false);
    EXPECT_EQ(stage.field->plate()->frame(), QRectF(272, 0, 28, 28));
    EXPECT_FALSE(stage.field->hasOutsideClickMonitor());
    stage.field->resize(200, 28);
    EXPECT_EQ(stage.field->plate()->frame().x(), 172);
    // Narrower than the collapsed width: the offset stops at 0 instead of becoming −8, and the
    // plate shrinks to the 20 available.
    stage.field->resize(20, 28);
    EXPECT_EQ(stage.field->plate()->frame(), QRectF(0, 0, 20, 28));

    // A style with borders keeps their room around the plate.
    Stage bordered(styleWith(28, 1, 2));
    // The margin is the wider of the borders 1 and 2, so 2 on each side. The plate then starts at
    // 2 + (296 − 28) = 270.
    EXPECT_EQ(bordered.field->layoutBounds(), QRectF(2, 2, 296, 24));
    EXPECT_EQ(bordered.field->plate()->frame(), QRectF(270, 2, 28, 24));
}

TEST(VXExpandableSearchField, takesClicksOnlyOnThePlate) {
    Stage stage;
    auto* behind = new QWidget(&stage.window);
    behind->setGeometry(0, 0, 340, 60);
    // A later sibling is stacked on top, so without this the view would cover the field and take
    // every click.
    behind->lower();
    behind->show();
    // Both points lie inside the field's rectangle, but the collapsed plate covers only x from 282
    // to 310 in the window.
    const QPoint beside(100, 20), onPlate(300, 20);  // in the window
    EXPECT_EQ(stage.field->hitTest(beside), nullptr);
    // childAt() respects widget masks, so it finds the view behind although the field's rectangle
    // contains the point.
    EXPECT_EQ(stage.window.childAt(beside), behind);
    EXPECT_NE(stage.field->hitTest(onPlate), nullptr);

    stage.clickAt(beside);
    EXPECT_FALSE(stage.field->isExpanded());
    stage.clickAt(onPlate);
    EXPECT_TRUE(stage.field->isExpanded());
    EXPECT_TRUE(stage.field->textField()->isFirstResponder());  // focus after the expansion
    EXPECT_TRUE(stage.field->isFocused());
}

TEST(VXExpandableSearchField, clearingReportsTheEmptyTextBeforeCollapsing) {
    enum class Way { escape, clearButton };
    for (Way way : {Way::escape, Way::clearButton}) {
        for (bool withText : {false, true}) {
            if (way == Way::clearButton && !withText) continue;  // hidden without text
            Stage stage;
            stage.field->expand(false, true);
            if (withText) stage.field->setText("photos");
            EXPECT_EQ(stage.field->closeButton()->isHidden(), !withText);
            // Drops the "expanded" report, so that only the effects of clearing remain.
            stage.delegate->events.clear();
            if (way == Way::escape) {
                QTest::keyClick(stage.field->textField(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(stage.field->closeButton(), Qt::LeftButton);
            }
            stage.settle();
            std::vector<std::string> expected{"collapsed"};
            // A text report is expected only if there was a text to clear. The bare "text:" also
            // shows that the field was already empty when the delegate was called.
            if (withText) expected.insert(expected.begin(), "text:");
            EXPECT_EQ(stage.delegate->events, expected) << int(way) << withText;
            EXPECT_FALSE(stage.field->isExpanded());
            EXPECT_EQ(stage.field->text(), "");
        }
    }
}

TEST(VXExpandableSearchField, typingAndReturnKeepTheStandardHandling) {
    Stage stage;
    stage.field->expand(false, true);
    QTest::keyClicks(stage.field->textField(), "ab");
    EXPECT_EQ(stage.delegate->events, (std::vector<std::string>{"expanded", "text:a", "text:ab"}));
    QTest::keyClick(stage.field->textField(), Qt::Key_Return);
    EXPECT_TRUE(stage.field->isExpanded());  // ends editing; a text keeps it open
    stage.field->setText("");                // set in code: not reported
    // The same key as before now collapses the field, because editing ends with no text left.
    QTest::keyClick(stage.field->textField(), Qt::Key_Return);
    EXPECT_FALSE(stage.field->isExpanded());
    EXPECT_EQ(stage.delegate->events.back(), "collapsed");
}

TEST(VXExpandableSearchField, restoresASavedTextOnceAndForgetsIt) {
    Stage stage;
    stage.field->setText("invoices");
    stage.field->saveText("downloads");
    stage.field->setText("");
    stage.delegate->events.clear();

    // Unlike setText(), restoring tells the delegate of the text, and does so before the
    // expansion. It expands without animation and leaves the focus alone.
    stage.field->restoreText("downloads");
    EXPECT_EQ(stage.field->text(), "invoices");
    EXPECT_TRUE(stage.field->isExpanded());
    EXPECT_FALSE(stage.field->isAnimating());
    EXPECT_FALSE(stage.field->textField()->isFirstResponder());
    EXPECT_EQ(stage.delegate->events, (std::vector<std::string>{"text:invoices", "expanded"}));

    // The first restore used up the entry. A missing entry counts as an empty text, so this call
    // clears and collapses the field and reports both.
    stage.field->restoreText("downloads");
    EXPECT_EQ(stage.field->text(), "");
    EXPECT_FALSE(stage.field->isExpanded());
    EXPECT_EQ(stage.delegate->events, (std::vector<std::string>{"text:invoices", "expanded", "text:", "collapsed"}));
    EXPECT_EQ(VXExpandableSearchField::savedTexts().count("downloads"), 0u);

    // The table is the process's: another field restores what this one saved.
    stage.field->setText("music");
    stage.field->saveText("shared");
    VXExpandableSearchField other(styleWith(28));
    // Restoring also removes the entry, so the table shared by the process keeps nothing from this
    // test.
    other.restoreText("shared");
    EXPECT_EQ(other.text(), "music");
}

TEST(VXExpandableSearchField, drawsTheFocusedBorderOnlyWhileTheTextFieldHasTheFocus) {
    struct Case {
        std::optional<double> focusedWidth;
        double expected;
    };
    // Without a focused width the normal 1.5 is used in both states, and only the colour check
    // below can tell the focus.
    for (const Case& c : {Case{std::nullopt, 1.5}, Case{3, 3}}) {
        Stage stage(styleWith(28, 1.5, c.focusedWidth));
        EXPECT_DOUBLE_EQ(stage.field->style().focusedBorderWidth, c.expected);
        EXPECT_DOUBLE_EQ(stage.field->plate()->borderWidth(), 1.5);
        stage.field->expand(false, true);
        // The text field reports focus changes one turn late, so the border follows only after the
        // loop has run. The same holds after resigning below.
        stage.settle();
        EXPECT_DOUBLE_EQ(stage.field->plate()->borderWidth(), c.expected);
        EXPECT_EQ(stage.field->plate()->borderColor(), Color(0, 0, 1));
        stage.field->textField()->resignFirstResponder();
        stage.settle();
        EXPECT_DOUBLE_EQ(stage.field->plate()->borderWidth(), 1.5);
    }
}

TEST(VXExpandableSearchField, usesTheHoverFillOnlyWhileCollapsed) {
    ScopedKeyWindow key;
    Stage stage;
    // Hover is reported only while the plate's window is key, so the stage's window is made the
    // key one by hand.
    key.fake.key = &stage.window;
    EXPECT_EQ(stage.field->plate()->fillColor(), kState);
    // The plate rechecks the pointer whenever its frame changes: it is really over the plate.
    pointTo(stage.field->plate()->mapToGlobal(stage.field->plate()->rect().center()), false);
    enter(stage.field->plate());
    EXPECT_TRUE(stage.field->plate()->isHovered());
    EXPECT_EQ(stage.field->plate()->fillColor(), kHover);
    // The collapsed plate's centre also lies inside the expanded plate, so the pointer stays over
    // it through both moves. That is why collapsing brings the hover fill back without another
    // enter event.
    stage.field->expand(false, false);
    EXPECT_EQ(stage.field->plate()->fillColor(), kState);
    stage.field->collapse(false);
    EXPECT_EQ(stage.field->plate()->fillColor(), kHover);
}

TEST(VXExpandableSearchField, anEmptyFieldCollapsesOnAnOutsideClickOrWhenItsWindowResignsKey) {
    Stage stage;
    stage.field->expand(false, false);
    stage.field->setText("x");
    // The point (320, 50) lies outside the field, which ends at x = 310 and y = 38 in the window,
    // while (100, 20) lies on the plate once it is expanded.
    stage.clickAt(QPoint(320, 50));
    EXPECT_TRUE(stage.field->isExpanded());  // holding text
    stage.clickAt(QPoint(100, 20));          // on the expanded plate
    EXPECT_TRUE(stage.field->isExpanded());

    stage.field->setText("");
    stage.clickAt(QPoint(100, 20));
    EXPECT_TRUE(stage.field->isExpanded());  // on the plate: stays
    stage.clickAt(QPoint(320, 50));
    EXPECT_FALSE(stage.field->isExpanded());

    stage.field->expand(false, false);
    // Delivered straight to the window, so the result does not depend on the window system really
    // moving the activation.
    send(&stage.window, QEvent(QEvent::WindowDeactivate));
    EXPECT_FALSE(stage.field->isExpanded());
    stage.field->expand(false, false);
    stage.field->setText("y");
    send(&stage.window, QEvent(QEvent::WindowDeactivate));
    EXPECT_TRUE(stage.field->isExpanded());
}

TEST(VXExpandableSearchField, aMissingDelegateHearsNothingAndAGoneFieldLeavesNothingBehind) {
    // Monitors are counted for the whole process, so the test compares with the count at its start
    // rather than with 0.
    const std::size_t before = LocalEventMonitors::count();
    {
        Stage stage;
        stage.field->setDelegate({});
        stage.field->expand(true, true);
        stage.field->setText("z");
        // Clearing collapses the field, which must remove the first monitor; the next expansion
        // installs one again. A total of `before` + 1 therefore shows that none piled up.
        stage.field->closePressed();
        stage.field->expand(false, true);
        EXPECT_EQ(LocalEventMonitors::count(), before + 1);
        // Destroyed with its window while the text field has the focus.
    }
    // Runs whatever the destroyed field may have left queued, such as its late focus report, which
    // must not reach the deleted objects.
    QCoreApplication::processEvents();
    EXPECT_EQ(LocalEventMonitors::count(), before);
}

}  // namespace
