/*
 * Checks that both left-menu buttons and their panels follow the stored menu width through the
 * user defaults alone, and that the chart button's hint follows the observable value it was given.
 * Menu wires two buttons and two panels to the shared defaults; the tests change a key or a value
 * and read picture names, hints, accessible names and panel looks. The panel's colours, shadow and
 * painting are tested without any buttons.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "foundation/observable_boolean.h"
#include "sidebar/views/left_menu_background_view.h"
#include "sidebar/views/show_hide_diagram_btn.h"
#include "sidebar/views/switch_left_menu_width_state.h"

namespace {

constexpr const char* kKey = LeftMenuButton::kMenuCollapsedKey;

// Gives the same grey picture for any name, so the tests tell pictures apart by imageName() and
// not by pixels.
Image flat(const std::string&) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::gray);
    return Image(QIcon(pixmap));
}

// The standard defaults are shared by the whole process, so the key is removed before the buttons
// read it and again at the end; otherwise one test's width would reach the next.
struct Menu {
    std::shared_ptr<platform::UserDefaults> defaults = platform::UserDefaults::standard();
    QWidget window;
    ManualQueue queue;
    LeftMenuBackgroundView* widthPanel = new LeftMenuBackgroundView(&window);
    LeftMenuBackgroundView* diagramPanel = new LeftMenuBackgroundView(&window);
    SwitchLeftMenuWidthState* widthSwitch = new SwitchLeftMenuWidthState(&window, queue, flat, defaults);
    ShowHideDiagramBtn* diagramButton = new ShowHideDiagramBtn(&window, queue, flat, defaults);

    Menu() {
        defaults->removeObjectForKey(kKey);
        // The panels are attached before awakeFromNib(), which hands the stored look only to a
        // panel that is already set.
        widthSwitch->setBgView(widthPanel);
        diagramButton->setBgView(diagramPanel);
        widthSwitch->awakeFromNib();
        diagramButton->awakeFromNib();
    }
    ~Menu() { defaults->removeObjectForKey(kKey); }
    // Runs the hint's function and so gives the text as of now, while accessibleName() holds the
    // text of the last refresh.
    std::string widthHint() const { return widthSwitch->buildHintTitle()(); }
    std::string diagramHint() const { return diagramButton->buildHintTitle()(); }
};

}  // namespace

TEST(LeftMenuButtonsTest, BothButtonsAndPanelsFollowTheStoredWidthWithoutACallToThem) {
    Menu menu;
    EXPECT_EQ(menu.widthSwitch->imageName(), "change_menu_size");
    EXPECT_EQ(menu.diagramButton->imageName(), "show_hide_diagram");
    EXPECT_FALSE(menu.widthPanel->isCollapsed());
    EXPECT_FALSE(menu.diagramPanel->isCollapsed());
    EXPECT_EQ(menu.widthHint(), "Collapse Category List");
    EXPECT_EQ(menu.widthSwitch->objectName(), QStringLiteral("toolbar.collapseCategoryList.button"));
    EXPECT_EQ(menu.diagramButton->objectName(), QStringLiteral("toolbar.hideDiagram.button"));

    // The only step taken: the change has to reach the buttons and panels before setBool()
    // returns, since no event loop runs before the checks.
    menu.defaults->setBool(true, kKey);
    EXPECT_EQ(menu.widthSwitch->imageName(), "change_menu_size_small");
    EXPECT_EQ(menu.diagramButton->imageName(), "show_hide_diagram_small");
    EXPECT_TRUE(menu.widthSwitch->isCrossFading());
    EXPECT_TRUE(menu.diagramButton->isCrossFading());
    EXPECT_TRUE(menu.widthPanel->isCollapsed());
    EXPECT_TRUE(menu.diagramPanel->isCollapsed());
    // Guards against a panel that switches its fills but keeps the shadow of the wide look.
    EXPECT_EQ(menu.widthPanel->currentShadow().color, LeftMenuBackgroundView::shadow(true).color);
    EXPECT_EQ(menu.widthHint(), "Expand Category List");
    EXPECT_EQ(menu.widthSwitch->accessibleName(), QStringLiteral("Expand Category List")) << "refreshed when it changed";

    menu.defaults->setBool(false, kKey);
    EXPECT_EQ(menu.widthSwitch->imageName(), "change_menu_size");
    EXPECT_FALSE(menu.diagramPanel->isCollapsed());
}

TEST(LeftMenuButtonsTest, OtherKeysChangeNothingAndAGoneButtonHearsNothing) {
    auto menu = std::make_unique<Menu>();
    // awakeFromNib() sets its picture with a cross-fade too, and if that were still running, the
    // check below would see a fade that the other key did not cause.
    QTest::qWait(300);  // past the first picture's cross-fade
    menu->defaults->setBool(true, "Key_isSomethingElseCollapsed");
    EXPECT_EQ(menu->widthSwitch->imageName(), "change_menu_size");
    EXPECT_FALSE(menu->widthSwitch->isCrossFading());
    EXPECT_FALSE(menu->widthPanel->isCollapsed());
    menu->defaults->removeObjectForKey("Key_isSomethingElseCollapsed");

    const auto defaults = menu->defaults;
    EXPECT_TRUE(menu->widthSwitch->isObservingDefaults());
    menu.reset();
    defaults->setBool(true, kKey);  // would reach a destroyed button if its observation outlived it
    // The menu's destructor has already run, so the key set after it is removed by hand.
    defaults->removeObjectForKey(kKey);
}

TEST(LeftMenuButtonsTest, TheDiagramHintFollowsTheValueItIsHandedAndOnlyThatOne) {
    Menu menu;
    EXPECT_EQ(menu.diagramHint(), "Hide Chart") << "without a value";
    auto first = std::make_shared<SimpleObservableBoolean>(true);
    menu.diagramButton->setIsDiagramCollapsed(first);
    EXPECT_EQ(menu.diagramHint(), "Show Chart");
    first->setValue(false);
    // Reads the accessible name and not the hint's function: the function looks the value up when
    // called and would be right even if nobody followed the changes.
    EXPECT_EQ(menu.diagramButton->accessibleName(), QStringLiteral("Hide Chart"));
    // Guards against a setter that stops observing the old value after starting on the new one,
    // which would lose the observation when both are the same object.
    menu.diagramButton->setIsDiagramCollapsed(first);  // the same value again: still followed
    first->setValue(true);
    EXPECT_EQ(menu.diagramButton->accessibleName(), QStringLiteral("Show Chart"));

    auto second = std::make_shared<SimpleObservableBoolean>(false);
    menu.diagramButton->setIsDiagramCollapsed(second);
    EXPECT_EQ(menu.diagramHint(), "Hide Chart");
    menu.diagramButton->updateHintTitle();
    // The first value stands at true here, so going to false and back makes two real changes.
    first->setValue(false);
    first->setValue(true);
    EXPECT_EQ(menu.diagramButton->accessibleName(), QStringLiteral("Hide Chart")) << "the first is no longer followed";
    second->setValue(true);
    EXPECT_EQ(menu.diagramButton->accessibleName(), QStringLiteral("Show Chart"));
    // Drops the only strong reference while the value is true. The hint then goes back to the text
    // for no value instead of keeping "Show Chart".
    second.reset();
    EXPECT_EQ(menu.diagramHint(), "Hide Chart") << "a value that is gone counts as none";
}

TEST(LeftMenuButtonsTest, HidingAButtonHidesItsPanel) {
    Menu menu;
    menu.window.show();
    menu.diagramButton->hide();
    EXPECT_TRUE(menu.diagramPanel->isHidden());
    // The other button's panel stays: a button hides only the panel it was given.
    EXPECT_FALSE(menu.widthPanel->isHidden());
    menu.diagramButton->show();
    EXPECT_FALSE(menu.diagramPanel->isHidden());
    // Like hide(), this goes through the virtual setVisible(), which is where the button passes
    // its state on to the panel.
    menu.widthSwitch->setHidden(true);
    EXPECT_TRUE(menu.widthPanel->isHidden());
}

TEST(LeftMenuBackgroundViewTest, TheTwoLooksFillsAndShadows) {
    EXPECT_EQ(LeftMenuBackgroundView::fills(false),
              std::vector<FigmaColor>{FigmaColor::leftsidebarBg1Gradientcomponent0});
    EXPECT_EQ(LeftMenuBackgroundView::fills(true),
              (std::vector<FigmaColor>{FigmaColor::varTokenGlobal9, FigmaColor::varContentsBg, FigmaColor::varHeaderBg}));
    for (const bool collapsed : {false, true}) {
        const auto shadow = LeftMenuBackgroundView::shadow(collapsed);
        EXPECT_DOUBLE_EQ(shadow.blurRadius, 5.9);
        EXPECT_EQ(shadow.offset, QPointF(2, 2)) << "right of and below the panel";
    }
    EXPECT_EQ(LeftMenuBackgroundView::shadow(true).color.alpha(), 64);
    // The alpha comes first in this form: 0x96 is 150 of 255, so the wide look keeps its token's
    // own alpha where the collapsed one sets a quarter.
    EXPECT_EQ(LeftMenuBackgroundView::shadow(false).color, QColor::fromRgba(0x96063A5A));

    // Painted: a wide panel is one opaque fill, rounded at its corners.
    LeftMenuBackgroundView panel;
    // Higher than two corner radii (2 x 17 = 34), so the corners do not meet and the centre is
    // plain fill.
    panel.resize(60, 40);
    const QImage picture = panel.grab().toImage();
    EXPECT_EQ(picture.pixelColor(30, 20), FigmaColor::leftsidebarBg1Gradientcomponent0.color().qColor());
    // The centre of this pixel is about 23 from the centre of the corner's arc at (17, 17),
    // outside the radius of 17, so the fill does not reach it.
    EXPECT_LT(picture.pixelColor(0, 0).alpha(), 128) << "the rounded corner";
}
