// The unsmoothable family against a context that records its state calls.

#include "VXCocoaPackage/controls/unsmoothable_cells.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "VXCocoaPackage/controls/unsmoothable_field_editor.h"
#include "VXCocoaPackage/painted/graphics_context.h"

namespace {

// Each override logs its call and then forwards it, so the real state changes too and later
// entries reflect it.
class RecordingContext : public GraphicsContext {
public:
    using GraphicsContext::GraphicsContext;
    std::vector<std::string> calls;

    void saveGraphicsState() override {
        calls.push_back("save");
        GraphicsContext::saveGraphicsState();
    }
    void restoreGraphicsState() override {
        calls.push_back("restore");
        GraphicsContext::restoreGraphicsState();
    }
    void setShouldSmoothFonts(bool on) override {
        calls.push_back(on ? "shouldSmooth on" : "shouldSmooth off");
        GraphicsContext::setShouldSmoothFonts(on);
    }
    void setAllowsFontSmoothing(bool on) override {
        calls.push_back(on ? "allows on" : "allows off");
        GraphicsContext::setAllowsFontSmoothing(on);
    }
    QRectF drawText(const QRectF& rect, int flags, const QString& text) override {
        // Text counts as smoothed only if both switches are on at the moment it is drawn, so the
        // log shows whether a cell drew inside the bracket.
        calls.push_back((shouldSmoothFonts() && allowsFontSmoothing() ? "smoothed " : "unsmoothed ") + text.toStdString());
        return GraphicsContext::drawText(rect, flags, text);
    }
};

QImage canvas() {
    QImage image(120, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

TEST(UnsmoothableTest, TheBracketSwitchesBothOffAroundTheBlockAndNests) {
    QImage image = canvas();
    QPainter painter(&image);
    RecordingContext context(&painter);
    int runs = 0;
    context.drawWithDisabledFontSmoothing([&] {
        // Counted because the block must run exactly once.
        ++runs;
        context.drawWithDisabledFontSmoothing([&] { context.calls.push_back("inner"); });
        context.calls.push_back("rest");
        // The inner bracket saved a state that was already off, so its restore must leave
        // smoothing off for the rest of the outer block.
        EXPECT_FALSE(context.shouldSmoothFonts()) << "the inner restore returns to the outer bracket's state";
    });
    EXPECT_EQ(runs, 1);
    // The trace in order: the outer save and its two switches, the same three from the inner
    // bracket, the inner block, the inner restore, the rest of the outer block, and the outer
    // restore.
    EXPECT_EQ(context.calls, (std::vector<std::string>{"save", "shouldSmooth off", "allows off", "save",
                                                       "shouldSmooth off", "allows off", "inner", "restore", "rest",
                                                       "restore"}));
    EXPECT_TRUE(context.shouldSmoothFonts() && context.allowsFontSmoothing()) << "as before the outer call";
    QFont font;
    // With both switches on, the font does not carry the flag that suppresses subpixel smoothing.
    EXPECT_FALSE(context.textFont(font).styleStrategy() & QFont::NoSubpixelAntialias);
    // Turning off one of the two switches is enough for the font to get the flag.
    context.setAllowsFontSmoothing(false);
    EXPECT_TRUE(context.textFont(font).styleStrategy() & QFont::NoSubpixelAntialias);
}

TEST(UnsmoothableTest, CellsDrawTheirTextInsideTheBracket) {
    QImage image = canvas();
    QPainter painter(&image);
    RecordingContext context(&painter);
    // The cells take no context as an argument; they find this one as the current context for as
    // long as the scope lasts.
    ScopedCurrentContext current(&context);

    NSUnsmoothableTextFieldCell field;
    field.stringValue = "field";
    field.drawInteriorWithFrame(QRectF(0, 0, 120, 30), nullptr);
    NSUnsmoothablePathCell path;
    // The components are expected as one string joined by a separator, so the log has a single
    // text entry for the whole path.
    path.pathComponents = {"a", "b"};
    path.drawInteriorWithFrame(QRectF(0, 0, 120, 30), nullptr);
    // A plain cell comes last as the control. It logs no save or restore, and its smoothed text
    // shows that the two brackets before it put the state back.
    TextFieldCell plain;
    plain.stringValue = "plain";
    plain.drawInteriorWithFrame(QRectF(0, 0, 120, 30), nullptr);
    EXPECT_EQ(context.calls, (std::vector<std::string>{"save", "shouldSmooth off", "allows off", "unsmoothed field",
                                                       "restore", "save", "shouldSmooth off", "allows off",
                                                       "unsmoothed a \u203A b", "restore", "smoothed plain"}));
}

TEST(UnsmoothableTest, TheButtonTitleRectangleIsThePlainCellsOrZeroWithoutAContext) {
    NSUnsmoothableButtonCell cell;
    // Runs before any context is made current, so the title rectangle must be the zero one.
    EXPECT_EQ(cell.drawTitle("Scan", QRectF(0, 0, 120, 30), nullptr), QRectF()) << "no context";

    QImage image = canvas();
    QPainter painter(&image);
    RecordingContext context(&painter);
    ScopedCurrentContext current(&context);
    ButtonCell plain;
    // The plain cell supplies the expected rectangle, so no text size is written into the test.
    const QRectF want = plain.drawTitle("Scan", QRectF(0, 0, 120, 30), nullptr);
    // Guards the comparison below, which would prove little if the plain rectangle were empty as
    // well.
    EXPECT_FALSE(want.isEmpty());
    // Removes the plain cell's entry, leaving only the calls of the cell under test.
    context.calls.clear();
    EXPECT_EQ(cell.drawTitle("Scan", QRectF(0, 0, 120, 30), nullptr), want);
    EXPECT_EQ(context.calls, (std::vector<std::string>{"save", "shouldSmooth off", "allows off", "unsmoothed Scan",
                                                       "restore"}));
}

TEST(UnsmoothableTest, NothingIsDrawnWithoutAContext) {
    // The case only holds if no scope from another test is still current.
    ASSERT_FALSE(GraphicsContext::current());
    NSUnsmoothableTextFieldCell field;
    field.stringValue = "field";
    field.drawInteriorWithFrame(QRectF(0, 0, 120, 30), nullptr);  // must not crash
    NSUnsmoothableEditingTextFieldCell editing;
    editing.stringValue = "edit";
    editing.drawInteriorWithFrame(QRectF(0, 0, 120, 30), nullptr);
    NSUnsmoothableButtonCell button;
    // Image drawing is not overridden, so this goes straight to the plain button cell, here with
    // an empty image and no context.
    button.drawImage(Image(), QRectF(0, 0, 10, 10), nullptr);
    SUCCEED();
}

TEST(UnsmoothableTest, TheEditingCellHandsOutOneEditorOfItsOwn) {
    NSUnsmoothableEditingTextFieldCell cell;
    // Two different views and then null are passed in, to show that the editor does not depend on
    // who asks.
    QWidget first, second;
    NSUnsmoothableFieldEditor* editor = cell.fieldEditorForView(&first);
    ASSERT_TRUE(editor);
    EXPECT_EQ(cell.fieldEditorForView(&second), editor);
    EXPECT_EQ(cell.fieldEditorForView(nullptr), editor);
    EXPECT_TRUE(editor->isFieldEditor());
    // The flag is there from construction, before any font has been set on the editor.
    EXPECT_TRUE(editor->font().styleStrategy() & QFont::NoSubpixelAntialias);
    QFont bigger = editor->font();
    bigger.setPixelSize(20);
    // PreferDefault clears the flag, so setFont hands over a font without it. The editor's
    // changeEvent has to add it again.
    bigger.setStyleStrategy(QFont::PreferDefault);
    editor->setFont(bigger);
    EXPECT_TRUE(editor->font().styleStrategy() & QFont::NoSubpixelAntialias) << "kept through a font change";
    // Only the strategy is corrected; the requested size of 20 must survive.
    EXPECT_EQ(editor->font().pixelSize(), 20);
}

}  // namespace
