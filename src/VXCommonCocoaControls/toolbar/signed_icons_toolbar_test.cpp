// The captioned-icon toolbar: selection and click messages, disabled items, when the look
// applies, the stack's margins and distribution, the overflow rule, tinting, accessibility, and a
// picture of a three-item bar.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QTest>

#include <string>
#include <vector>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"
#include "foundation/appearance.h"
#include "foundation/text/fixed_look_generator_test_support.h"
#include "foundation/text/font_source.h"
#include "testsupport/screenshot.h"

namespace {

using State = SignedIconsToolBarItem::State;

// Every state gets a background of its own, so a test sees which state the look was applied for.
class Looks final : public SignedIconsToolBarItemStateConfigurator {
public:
    Color titleColor(const State& s) const override { return s.isSelected ? accent : ink; }
    Color iconColor(const State& s) const override { return titleColor(s); }
    // The order sets the priority: an item both selected and hovered shows `selected`. A state
    // with none of the three flags gives an unset colour, which the tests read as no background.
    Color backgroundColor(const State& s) const override {
        if (s.isSelected) return selected;
        if (s.isPressed) return pressed;
        if (s.isHovered) return hovered;
        return Color();
    }
    // Follows hover alone, so a selected item gains a border only while hovered.
    Color borderColor(const State& s) const override { return s.isHovered ? accent : Color(); }
    double borderWidth() const override { return 1; }
    // Top 6, left 11, bottom 7, right 11; top and bottom differ so that swapping them would change
    // the layout.
    SignedIconsToolBarInsets contentInsets() const override { return {6, 11, 7, 11}; }
    QSizeF imageSize() const override { return {32, 32}; }
    double imageToTitleSpacing() const override { return 3; }
    double cornerRadius() const override { return 4; }
    std::shared_ptr<const AttributedStringGenerator> titleTextStyle(const Color& color) const override {
        // The colour is part of the generator's attributes, so each call makes a new generator for
        // the colour it is given.
        return std::make_shared<FixedLookGenerator>(TextAttributes{
            .font = FontSource::installed()->systemFont(12, font_weight::regular), .foregroundColor = color});
    }

    Color ink = lightDarkColor(0x3C3F45, 0xD6D8DC);
    Color accent = lightDarkColor(0x1F6FD1, 0x6FA8F5);
    Color selected = lightDarkColor(0xDCE8F8, 0x23354D);
    Color hovered = lightDarkColor(0xECEEF1, 0x32353B);
    Color pressed = lightDarkColor(0xDFE2E6, 0x3B3F46);
};

// Writes both kinds of message into one list, so a test can check the order between selections and
// clicks as well as their number.
class Recorder final : public SignedIconsToolBarDelegate {
public:
    void signedIconsToolBarDidSelectItemAt(SignedIconsToolBarViewController&, std::optional<int> index) override {
        // An empty index means the selection was cleared and is logged as "select none".
        events.push_back(index ? "select " + std::to_string(*index) : "select none");
    }
    void signedIconsToolBarDidClickItemAt(SignedIconsToolBarViewController&, int index) override {
        events.push_back("click " + std::to_string(index));
    }
    std::vector<std::string> events;
};

// A monochrome glyph: a ring, a square or a triangle in black.
Image glyph(int shape, bool isTemplate = true, QColor ink = Qt::black) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(ink);
    painter.setPen(Qt::NoPen);
    if (shape == 0) {
        painter.drawEllipse(QRectF(6, 6, 52, 52));
        // Clear mode erases the inner circle back to transparency, which turns the disc into a
        // ring.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.drawEllipse(QRectF(18, 18, 28, 28));
    } else if (shape == 1) {
        painter.drawRoundedRect(QRectF(8, 8, 48, 48), 8, 8);
    } else {
        painter.drawPolygon(QPolygonF({QPointF(32, 6), QPointF(60, 58), QPointF(4, 58)}));
    }
    // Ends painting before the image is changed and handed on, since an active painter still holds
    // it.
    painter.end();
    // 64 pixels at ratio 2 cover 32 points, the size given to the image below and the icon size of
    // Looks.
    image.setDevicePixelRatio(2);
    return Image::withRepresentations({image}, QSizeF(32, 32), isTemplate);
}

// The middle item has no accessibility identifier, so the samples cover items with and without
// one.
std::vector<SignedIconsToolBarItem> threeItems() {
    return {{glyph(0), "General", "general-tab", nullptr, nullptr},
            {glyph(1), "Disk Access", std::nullopt, nullptr, nullptr},
            {glyph(2), "Updates", "updates-tab", nullptr, nullptr}};
}

// A toolbar wired to a recording host and a known look. It shares ownership of both, so tests can
// read the log and compare colours after the toolbar has used them.
struct Bar {
    std::unique_ptr<SignedIconsToolBarViewController> toolBar = SignedIconsToolBarViewController::makeFromNib();
    std::shared_ptr<Recorder> host = std::make_shared<Recorder>();
    std::shared_ptr<Looks> looks = std::make_shared<Looks>();

    explicit Bar(std::vector<SignedIconsToolBarItem> items = threeItems()) {
        toolBar->setDelegate(host);
        // Items go in before the configurator: items set after it stay blank until a configurator
        // is set again.
        toolBar->setItems(std::move(items));
        toolBar->setFillColor(lightDarkColor(0xF6F7F9, 0x26282C));
        toolBar->setItemConfigurator(looks);
    }
    // The index is not checked, so i must name an existing item.
    SignedIconsToolBarItemViewController& item(int i) { return *toolBar->controllers()[size_t(i)].first; }
    // Calls the view's delegate directly, so it needs neither a shown window nor a pointer
    // position. It works only once the look has been applied, because updateAppearance() is what
    // gives the view its delegate.
    void click(int i) {
        auto* view = toolBar->itemView(i);
        view->delegate().lock()->shouldSelect(view);
    }
    void accessiblePress(int i) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(toolBar->itemView(i));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(face && face->actionInterface());
        face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST(SignedIconsToolBarTest, ItemIdentifiersReadAsDecimalIntegers) {
    // "+-1" matters because "-1" remains after the plus, and from_chars alone would read it. The
    // eleven nines fit a long long, so the int range check has to turn them down.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"0", 0},          {"12", 12},          {"+3", 3},          {"-2", -2},        {"", std::nullopt},
        {"+", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt},
        {"1a", std::nullopt}, {" 1", std::nullopt}, {"99999999999", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(toolBarItemIndex(text), expected) << text;
}

TEST(SignedIconsToolBarTest, OverflowRuleNeedsTheStackAtItsMarginsAndTooLittleRoom) {
    // Captions 100, 120 and 90 with insets 11 and 11 and spacing 7 need 426.
    const std::vector<SignedIconsToolBarItemMeasure> three = {{100, 11, 11}, {120, 11, 11}, {90, 11, 11}};
    struct Case {
        double superview, margin, stack;
        bool expected;
    };
    // In turn: at the margins and 26 short; at the margins with exactly 426, which still fits; 80
    // away from the margins, so the need is not considered; and 0.3 off, which is within the
    // half-pixel tolerance.
    for (const Case& c : {Case{420, 10, 400, true}, Case{446, 10, 426, false}, Case{500, 10, 400, false},
                          Case{420, 10, 400.3, true}}) {
        EXPECT_EQ(signedIconsToolBarNeedsProportionalFill(c.superview, c.margin, c.stack, 7, three), c.expected)
            << c.superview << " " << c.stack;
    }
    // The widths match the margins, but no items need 0, which is not more than a stack width of
    // 0.
    EXPECT_FALSE(signedIconsToolBarNeedsProportionalFill(20, 10, 0, 7, {}));
}

TEST(SignedIconsToolBarTest, AParentThatDestroysTheViewFirstLeavesTheControllerSound) {
    // Under the sanitizers: the view's last events reach the controller's filter mid-destruction.
    Bar bar;
    auto* parent = new QWidget;
    bar.toolBar->view()->setParent(parent);
    parent->show();
    // The toolbar's view is a child here and is destroyed with the parent, while the controller
    // lives on in bar. It must notice the loss, and its own destruction at the end of the test
    // must not delete the view again.
    delete parent;
    EXPECT_FALSE(bar.toolBar->isViewLoaded());
}

TEST(SignedIconsToolBarTest, SelectionTellsTheDelegateOnlyOfChanges) {
    Bar bar;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bar.item(i).state().isSelected);
    bar.toolBar->setSelectedIndex(1);
    // Repeats the same index on purpose: the log below must hold "select 1" once.
    bar.toolBar->setSelectedIndex(1);
    EXPECT_TRUE(bar.item(1).state().isSelected);
    EXPECT_TRUE(bar.toolBar->itemView(1)->isAccessibilitySelected());
    EXPECT_EQ(bar.toolBar->itemView(1)->backgroundColor(), bar.looks->selected);
    // No item has index 7, yet the toolbar keeps the value and reports it, and the former
    // selection is dropped.
    bar.toolBar->setSelectedIndex(7);
    EXPECT_EQ(bar.toolBar->selectedIndex(), 7);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bar.item(i).state().isSelected) << i;
    bar.toolBar->setSelectedIndex(std::nullopt);
    EXPECT_EQ(bar.host->events, (std::vector<std::string>{"select 1", "select 7", "select none"}));
}

// Reaches selection in three ways: a real mouse click, a direct delegate call and an accessibility
// press. All must give the same messages.
TEST(SignedIconsToolBarTest, ClickSelectsFirstAndAClickOnTheSelectedItemOnlyClicks) {
    Bar bar;
    bar.toolBar->view()->resize(420, 80);
    bar.toolBar->view()->show();
    QApplication::processEvents();
    // The press ends over the item only where the pointer is.
    auto* item = bar.toolBar->itemView(2);
    QCursor::setPos(item->mapToGlobal(item->rect().center()));
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    // Item 2 is already selected by the mouse click, so this adds "click 2" without another
    // "select 2".
    bar.click(2);
    bar.accessiblePress(0);
    EXPECT_EQ(bar.host->events, (std::vector<std::string>{"select 2", "click 2", "click 2", "select 0", "click 0"}));
    EXPECT_EQ(bar.toolBar->selectedIndex(), 0);
}

// A host that rebuilds the items when the selection changes drops the clicked item's controller
// while its view is still handling the release.
TEST(SignedIconsToolBarTest, HostMayReplaceTheItemsWhileAnItemIsClicked) {
    // Replaces the items from inside the selection message, which comes before the click message
    // of the same shouldSelect() call. The clicked controller has to outlive its removal for the
    // second message to arrive.
    struct Rebuilder final : SignedIconsToolBarDelegate {
        void signedIconsToolBarDidSelectItemAt(SignedIconsToolBarViewController& toolBar, std::optional<int>) override {
            toolBar.setItems(threeItems());
            // The new items would stay blank without a configurator set after them.
            toolBar.setItemConfigurator(std::make_shared<Looks>());
        }
        void signedIconsToolBarDidClickItemAt(SignedIconsToolBarViewController&, int index) override {
            clicked.push_back(index);
        }
        std::vector<int> clicked;
    };
    Bar bar;
    auto host = std::make_shared<Rebuilder>();
    bar.toolBar->setDelegate(host);
    bar.toolBar->view()->resize(420, 80);
    bar.toolBar->view()->show();
    QApplication::processEvents();
    auto* item = bar.toolBar->itemView(1);
    QCursor::setPos(item->mapToGlobal(item->rect().center()));
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    // Objects passed to deleteLater() go only when this event is delivered. Without it, old item
    // views could still be counted beside the three new ones below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The click still arrives with index 1, although the item that sent it has been replaced.
    EXPECT_EQ(host->clicked, std::vector<int>{1});
    // Selection is kept by index, so the new item 1 is selected in place of the old one.
    EXPECT_TRUE(bar.item(1).state().isSelected);
    EXPECT_EQ(bar.toolBar->stackView()->findChildren<SignedIconsToolBarItemView*>().size(), 3u);
}

TEST(SignedIconsToolBarTest, DisabledItemIgnoresClicksButFollowsThePointer) {
    Bar bar;
    bar.toolBar->setItemDisabled(1, true);
    // The request reaches the controller, which returns at isDisabled before telling its delegate.
    bar.click(1);
    bar.accessiblePress(1);
    EXPECT_TRUE(bar.host->events.empty());
    EXPECT_EQ(bar.toolBar->selectedIndex(), std::nullopt);

    auto* view = bar.toolBar->itemView(1);
    // Hover is set by hand, with no pointer involved; a disabled item must still change its
    // background and border.
    view->setHovered(true);
    EXPECT_TRUE(bar.item(1).state().isHovered);
    EXPECT_EQ(view->backgroundColor(), bar.looks->hovered);
    EXPECT_EQ(view->borderColor(), bar.looks->accent);
    // A key-window event updates its own flag and must leave isDisabled set.
    view->userWindowDidBecomeKey(view->window());
    EXPECT_TRUE(bar.item(1).state().isDisabled);

    bar.toolBar->setItemDisabled(1, false);
    // The same click that was ignored above now selects and clicks, so disabling leaves nothing
    // behind.
    bar.click(1);
    EXPECT_EQ(bar.host->events, (std::vector<std::string>{"select 1", "click 1"}));
}

TEST(SignedIconsToolBarTest, OutOfRangeIndicesAreIgnored) {
    Bar bar;
    EXPECT_EQ(bar.toolBar->itemView(-1), nullptr);
    // 3 is one past the last of the three items.
    EXPECT_EQ(bar.toolBar->itemView(3), nullptr);
    EXPECT_NE(bar.toolBar->itemView(2), nullptr);
    // Neither call may disable an item, as by clamping to the first or last one.
    bar.toolBar->setItemDisabled(-1, true);
    bar.toolBar->setItemDisabled(3, true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bar.item(i).state().isDisabled) << i;
}

TEST(SignedIconsToolBarTest, ItemsTakeTheirLookOnlyFromTheNextConfigurator) {
    // Caption, icon and background are all applied by updateAppearance(), so an item with none of
    // them has not had its look applied.
    auto blank = [](SignedIconsToolBarItemViewController& item) {
        return item.titleLabel()->attributedString().text().isEmpty() && item.imageView()->image().isNull() &&
               !item.view()->backgroundColor();
    };
    // A configurator set before the view exists reaches no item.
    auto early = SignedIconsToolBarViewController::makeFromNib();
    auto looks = std::make_shared<Looks>();
    early->setItemConfigurator(looks);
    early->setItems(threeItems());
    early->view();
    ASSERT_EQ(early->controllers().size(), 3u);
    EXPECT_TRUE(blank(*early->controllers()[0].first));
    // Passing the same configurator again must still apply it; a shortcut for an unchanged pointer
    // would leave the items blank.
    early->setItemConfigurator(looks);
    EXPECT_FALSE(blank(*early->controllers()[0].first));
    EXPECT_EQ(early->controllers()[0].first->titleLabel()->attributedString().text(), "General");
    // The item's accessibility identifier ends up as the view's object name.
    EXPECT_EQ(early->itemView(0)->objectName(), "general-tab");
    EXPECT_EQ(early->itemView(0)->accessibleName(), "General");

    // Items replaced after it are blank again and keep the selection by index.
    early->setSelectedIndex(2);
    early->setItems(threeItems());
    EXPECT_TRUE(blank(*early->controllers()[2].first));
    EXPECT_TRUE(early->controllers()[2].first->state().isSelected);
    // The identifier is the item's index as text, the form that toolBarItemIndex() reads.
    EXPECT_EQ(early->controllers()[2].first->identifier(), "2");
}

TEST(SignedIconsToolBarTest, InsetsMoveLeftTopAndBottomAndFillPinsTheLeadingEdge) {
    Bar bar;
    QLayout* layout = bar.toolBar->view()->layout();
    EXPECT_EQ(layout->contentsMargins(), QMargins(10, 10, 10, 10));
    bar.toolBar->setItemsInsets({1, 2, 3, 40});
    // The insets are top, left, bottom, right, while QMargins takes left, top, right, bottom. The
    // left value 2 serves both sides and the right value 40 has no effect.
    EXPECT_EQ(layout->contentsMargins(), QMargins(2, 1, 2, 3));
    EXPECT_EQ(bar.toolBar->topConstraint().constant, 1);
    EXPECT_EQ(bar.toolBar->bottomConstraint().constant, 3);

    EXPECT_FALSE(bar.toolBar->leadingConstraint().active);
    // Only `fill` pins the leading edge; `center` leaves that constraint inactive, before and
    // after.
    bar.toolBar->setDistribution(SignedIconsToolBarDistribution::fill);
    EXPECT_TRUE(bar.toolBar->leadingConstraint().active);
    EXPECT_EQ(bar.toolBar->leadingConstraint().constant, 2);
    bar.toolBar->setDistribution(SignedIconsToolBarDistribution::center);
    EXPECT_FALSE(bar.toolBar->leadingConstraint().active);
    EXPECT_EQ(bar.toolBar->greaterThanLeadingConstraint().constant, 2);

    // Set before the view exists, they apply when it is built.
    auto late = SignedIconsToolBarViewController::makeFromNib();
    late->setItemsInsets({4, 5, 6, 7});
    late->setSpacing(3);
    late->setDistribution(SignedIconsToolBarDistribution::fill);
    // The three setters above must store their values without building the view.
    EXPECT_FALSE(late->isViewLoaded());
    // Insets {4, 5, 6, 7} give left 5, top 4, right 5, bottom 6, again with the left value on both
    // sides.
    EXPECT_EQ(late->view()->layout()->contentsMargins(), QMargins(5, 4, 5, 6));
    EXPECT_TRUE(late->leadingConstraint().active);
    EXPECT_EQ(late->stackView()->layout()->spacing(), 3);
}

TEST(SignedIconsToolBarTest, NarrowBarSharesTheWidthInProportionAndStaysSo) {
    Bar bar({{glyph(0), "A rather long caption", std::nullopt, nullptr, nullptr},
             {glyph(1), "Another long caption here", std::nullopt, nullptr, nullptr},
             {glyph(2), "A third long caption", std::nullopt, nullptr, nullptr}});
    bar.toolBar->setMinItemWidth(60);
    auto* view = bar.toolBar->view();
    // Wide enough for the captions, so the stack starts out with gravityAreas.
    view->resize(900, 80);
    view->show();
    QApplication::processEvents();
    EXPECT_EQ(bar.toolBar->stackDistribution(), SignedIconsToolBarViewController::StackDistribution::gravityAreas);
    // Too narrow for three long captions, so the overflow rule switches the stack to proportional
    // widths.
    view->resize(300, 80);
    QApplication::processEvents();
    EXPECT_EQ(bar.toolBar->stackDistribution(),
              SignedIconsToolBarViewController::StackDistribution::fillProportionally);
    // Widening again does not undo the switch: the change goes one way.
    view->resize(900, 80);
    QApplication::processEvents();
    EXPECT_EQ(bar.toolBar->stackDistribution(),
              SignedIconsToolBarViewController::StackDistribution::fillProportionally);
    // The second half of each controllers() pair is the minimum item width set above.
    EXPECT_EQ(bar.toolBar->controllers()[1].second, 60);
}

TEST(SignedIconsToolBarTest, OnlyTemplateIconsAreTinted) {
    Bar bar({{glyph(1), "Template", std::nullopt, nullptr, nullptr},
             {glyph(1, false, Qt::red), "Artwork", std::nullopt, nullptr, nullptr}});
    // Selecting item 0 makes its icon colour the accent, which can't be mistaken for the glyph's
    // black or the plain ink.
    bar.toolBar->setSelectedIndex(0);
    const QColor accent = bar.looks->accent.qColor(Appearance::light);
    // Has to stay in scope while the images render, so that the tint resolves to the same light
    // accent read above.
    ScopedCurrentAppearance light(Appearance::light);
    const QImage tinted = bar.item(0).imageView()->image().render(QSize(32, 32));
    const QImage artwork = bar.item(1).imageView()->image().render(QSize(32, 32));
    // (16, 16) is the centre of the square, which spans 4 to 28 points, so the pixel is fully
    // covered. The ring would be transparent there.
    EXPECT_EQ(tinted.pixelColor(16, 16).rgb(), accent.rgb());
    EXPECT_EQ(artwork.pixelColor(16, 16).rgb(), QColor(Qt::red).rgb());
}

TEST(SignedIconsToolBarTest, ScreenReaderSeesAToolBarOfPageTabs) {
    Bar bar;
    bar.toolBar->view()->resize(420, 80);
    bar.toolBar->view()->show();
    QApplication::processEvents();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar.toolBar->view());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ToolBar);
    // One child per item; the icon and caption inside an item are not exposed, as the tab's own
    // child count of 0 shows.
    ASSERT_EQ(face->childCount(), 3);
    QAccessibleInterface* tab = face->child(1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->object(), bar.toolBar->itemView(1));
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_EQ(tab->childCount(), 0);
    EXPECT_EQ(tab->text(QAccessible::Name), "Disk Access");
    EXPECT_TRUE(bar.toolBar->itemView(1)->accessibilityFrame().isValid());
    auto hidden = SignedIconsToolBarViewController::makeFromNib();
    // A view that has never been shown reports an empty frame.
    EXPECT_TRUE(hidden->view()->accessibilityFrame().isEmpty());
}

TEST(SignedIconsToolBarTest, NoItemsOrAMissingIconShowWithoutThem) {
    // The empty list is passed explicitly because leaving the argument out would give the three
    // sample items.
    Bar empty(std::vector<SignedIconsToolBarItem>{});
    empty.toolBar->view()->resize(300, 60);
    empty.toolBar->view()->show();
    QApplication::processEvents();
    EXPECT_TRUE(empty.toolBar->controllers().empty());
    // A null icon must not keep the caption from being applied.
    Bar noIcon({{Image(), "No icon", std::nullopt, nullptr, nullptr}});
    EXPECT_TRUE(noIcon.item(0).imageView()->image().isNull());
    EXPECT_EQ(noIcon.item(0).titleLabel()->attributedString().text(), "No icon");
}

TEST(SignedIconsToolBarTest, WritesTheThreeItemBar) {
    for (const auto& look : kScreenshotLooks) {
        // Set before the bar is made, so that building, layout and drawing all happen in this
        // appearance.
        ScopedScreenshotLook current(look.appearance);
        Bar bar;
        bar.toolBar->setSelectedIndex(0);
        bar.toolBar->setBorderColor(lightDarkColor(0xD5D8DE, 0x3A3D43));
        auto* view = bar.toolBar->view();
        view->resize(460, 90);
        view->show();
        QApplication::processEvents();
        // With item 0 selected and item 2 hovered, the picture shows a selected, a plain and a
        // hovered item side by side.
        bar.toolBar->itemView(2)->setHovered(true);
        // Lets pending events from the hover change run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(saveScreenshot(renderAt(*view, 2, kSampleWindow.qColor()), "signed-icons-toolbar", look.suffix));
    }
}

}  // namespace
