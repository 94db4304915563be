// The support dialog's controls: the scroller's knob, the placeholder of the message box and the
// repaints it asks for, Tab and Shift-Tab in the message, and the check box's paddings.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "VXCommonCocoaControls/support/support_dialog_checkbox_button.h"
#include "VXCommonCocoaControls/support/support_dialog_text_view.h"
#include "VXCommonCocoaControls/support/vx_support_dialog_scroller.h"

namespace {

class CountingTextView : public SupportDialogTextView {
public:
    int emptinessRepaints = 0;

protected:
    // Counts the request and still forwards it, so one view can be checked both for the number of
    // repaints and for what it paints.
    void needsDisplayForEmptiness() override {
        ++emptinessRepaints;
        SupportDialogTextView::needsDisplayForEmptiness();
    }
};

int redPixels(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Edge pixels blended with a light background have too much green and blue to count,
            // so the tests compare the result only with zero.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++count;
        }
    return count;
}

}  // namespace

TEST(SupportDialogControlsTest, TheKnobIsInsetByThreeUpToTwelveWideElseByFour) {
    struct Case {
        QRectF knob;
        VXSupportDialogScroller::KnobShape shape;
    };
    // The width decides, even for a lying knob: 12 loses 3 on each side and leaves 6, 12.5 loses 4
    // and leaves 4.5, and the 100 wide one starts at 5 + 4 = 9 and keeps 92.
    const Case cases[] = {
        {QRectF(0, 10, 12, 80), {QRectF(3, 10, 6, 80), 3}},
        {QRectF(0, 10, 12.5, 80), {QRectF(4, 10, 4.5, 80), 4}},
        {QRectF(5, 0, 100, 12), {QRectF(9, 0, 92, 12), 4}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(VXSupportDialogScroller::knobShape(test.knob), test.shape) << test.knob.width();
    }
    VXSupportDialogScroller scroller(Qt::Vertical);
    scroller.resize(VXSupportDialogScroller::kExtent, 200);
    scroller.setRange(0, 300);
    scroller.setPageStep(100);
    scroller.setValue(300);
    // Range 300 plus page 100 makes 400 units over 200 pixels: the page takes 50 and value 300
    // starts at 150, so the knob ends exactly at 200.
    EXPECT_EQ(scroller.knobRect(), QRectF(0, 150, 12, 50)) << "the whole length is the knob's travel";
}

TEST(SupportDialogControlsTest, ThePlaceholderGoesAtTheFirstCharacterAndReturnsAtTheLastDeletion) {
    CountingTextView view;
    view.awakeFromNib();
    view.resize(300, 120);
    view.show();
    TextAttributes red;
    // Only the placeholder is red, so red pixels tell whether it is painted even when typed text
    // is there.
    red.foregroundColor = Color(1, 0, 0);
    view.setPlaceholderAttrString(AttributedString::fromUtf8("Placeholder", red));
    ASSERT_TRUE(view.isEmpty());
    EXPECT_GT(redPixels(view), 0);

    QTest::keyClicks(&view, "ab");
    EXPECT_FALSE(view.isEmpty());
    EXPECT_EQ(view.emptinessRepaints, 1) << "only the change to non-empty";
    EXPECT_EQ(redPixels(view), 0);
    QTest::keyClick(&view, Qt::Key_Backspace);
    // One character is left, so the text is still non-empty and no further repaint is asked for.
    EXPECT_EQ(view.emptinessRepaints, 1);
    QTest::keyClick(&view, Qt::Key_Backspace);
    EXPECT_TRUE(view.isEmpty());
    EXPECT_EQ(view.emptinessRepaints, 2);
    EXPECT_GT(redPixels(view), 0);
}

TEST(SupportDialogControlsTest, APlaceholderSetWhileTextIsPresentShowsOnlyOnceEmptied) {
    SupportDialogTextView view;
    view.awakeFromNib();
    view.resize(300, 120);
    view.setPlainText("typed");
    TextAttributes red;
    red.foregroundColor = Color(1, 0, 0);
    view.setPlaceholderAttrString(AttributedString::fromUtf8("Placeholder", red));
    EXPECT_EQ(redPixels(view), 0);
    // The text is cleared by code, not by keys, so the placeholder must follow programmatic
    // changes too.
    view.setPlainText(QString());
    EXPECT_GT(redPixels(view), 0);
}

TEST(SupportDialogControlsTest, TabAndShiftTabMoveTheFocusInsteadOfTyping) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit;
    auto* view = new SupportDialogTextView;
    auto* after = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(view), static_cast<QWidget*>(after)})
        layout->addWidget(w);
    window.show();
    // Focus is only reported inside the active window, so hasFocus() would stay false without
    // this.
    QApplication::setActiveWindow(&window);
    view->setPlainText("message");

    view->setFocus();
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus()) << "Shift-Tab goes back";
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // A Tab taken as input would have left a tab character in the text.
    EXPECT_EQ(view->toPlainText(), "message");
}

TEST(SupportDialogControlsTest, ACellMadeInCodeKeepsPaddingZeroWhileItsSourceAnswersEight) {
    SupportDialogCheckboxCell cell;
    EXPECT_EQ(cell.textPaddingLeft(), 0);
    EXPECT_EQ(cell.textPaddingTop(), 0);
    EXPECT_EQ(cell.customTextPaddingLeft(), 8);
    cell.awakeFromNib();
    EXPECT_EQ(cell.textPaddingLeft(), 8);
    EXPECT_EQ(cell.textPaddingTop(), 0.5);

    SupportDialogCheckboxButtton box;
    VXCheckBoxButtonVerticallyCentered base;
    // Equal titles make the two size hints comparable: what remains is the padding, 2 * 8 = 16 in
    // width and nothing in height.
    for (KitButton* b : {static_cast<KitButton*>(&box), static_cast<KitButton*>(&base)}) b->setTitle("Attach");
    EXPECT_EQ(box.cellClass().customTextPaddingLeft(), 8);
    EXPECT_EQ(box.titleLabelLeadingOffset(), 8);
    EXPECT_NE(box.cell(), nullptr);
    EXPECT_EQ(box.sizeHint(), base.sizeHint() + QSize(16, 0));
}
