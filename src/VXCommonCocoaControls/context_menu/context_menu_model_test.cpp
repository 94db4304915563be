// The context menu's data and geometry: visible items, marking, shortcut matching, the key
// events' flags, the window's size and place and where sub-menus open.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "VXCommonCocoaControls/context_menu/context_menu_test_support.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_geometry.h"
#include "VXCommonCocoaControls/context_menu/vx_context_menu_model.h"

namespace {

using namespace context_menu_test;
namespace flag = event_modifier_flag;

// Hiding an item after the model is built must change the next visibleItems() result, so a list
// stored at construction would be wrong. A null entry is dropped just as a hidden item is.
TEST(VXContextMenuModel, visibleItemsAreWorkedOutAtEveryUseAndCopiesShareTheItems) {
    auto a = makeItem("A");
    auto b = makeItem("B");
    auto c = makeItem("C");
    VXContextMenuModel model{{a, b, nullptr, c}};
    const VXContextMenuModel copy = model;

    b->setIsHidden(true);  // through the shared object: both copies see it
    EXPECT_EQ(copy.visibleItems(), (std::vector<VXContextMenuDisplayItemRef>{a, c}));
    // Indices count visible items only. With B hidden the list is A, C, so 1 gives C and 2 is
    // already past the end; an index out of range, negative included, gives null.
    EXPECT_EQ(copy.visibleItem(1), c);
    EXPECT_EQ(copy.visibleItem(2), nullptr);
    EXPECT_EQ(copy.visibleItem(-1), nullptr);

    for (auto& item : {a, b, c}) item->setIsHidden(true);
    EXPECT_TRUE(model.visibleItems().empty());
    EXPECT_EQ(model.visibleItem(0), nullptr);
}

// The hidden item starts ticked as well, because mark() has to walk all items. Going through
// visibleItems() would leave a tick that shows up again once the item is unhidden.
TEST(VXContextMenuModel, markingClearsEveryTickHiddenOnesTooAndTicksTheChosen) {
    auto a = makeItem("A");
    auto hidden = makeItem("Hidden");
    hidden->hidden = true;
    hidden->configuration.selected = true;
    a->configuration.selected = true;
    auto b = makeItem("B");
    const VXContextMenuModel model{{a, hidden, b}};
    model.mark(b.get());
    EXPECT_FALSE(a->configuration.selected);
    EXPECT_FALSE(hidden->configuration.selected);
    EXPECT_TRUE(b->configuration.selected);
    // Null matches no item, so this clears B's tick and sets none.
    model.mark(nullptr);
    EXPECT_FALSE(b->configuration.selected);
}

TEST(VXContextMenuModel, hasShortcutCountsHiddenItems) {
    auto hidden = makeItem("Hidden");
    hidden->hidden = true;
    VXContextMenuModel model{{makeItem("A"), hidden}};
    EXPECT_FALSE(model.hasShortcut());
    // Changed after the model took the item, and the answer still follows: hasShortcut() looks at
    // the items when called instead of keeping a flag.
    hidden->shortcut = VXContextMenuShortcutConfig{flag::command, 40, "K"};
    EXPECT_TRUE(model.hasShortcut());
}

// The stroke's flags are cut down by a mask and then compared for equality. Command plus numeric
// pad reduces to command and matches; command plus shift stays as it is and fails, since holding
// the wanted flags is not enough.
TEST(VXContextMenuModel, shortcutsMatchOnKeyCodeAndTheMaskedModifiersOnly) {
    const VXContextMenuShortcutConfig commandK{flag::command, 45, "K"};
    struct Case {
        const char* what;
        VXKeyStroke stroke;
        bool matches;
    } cases[] = {
        {"exact", {flag::command, 45}, true},
        {"numeric pad lies outside the mask", {flag::command | flag::numericPad, 45}, true},
        {"function and help lie outside the mask", {flag::command | flag::function | flag::help, 45}, true},
        {"caps lock lies inside the mask", {flag::command | flag::capsLock, 45}, false},
        {"an extra shift", {flag::command | flag::shift, 45}, false},
        {"no modifier", {0, 45}, false},
        {"another key", {flag::command, 46}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(shortcutMatches(commandK, c.stroke), c.matches) << c.what;
    // The shown characters play no part.
    EXPECT_TRUE(shortcutMatches({flag::command, 45, "Q"}, {flag::command, 45}));
}

// Qt's Control becomes command and Meta becomes control, so the two must not be swapped back. Qt
// has no modifier for Caps Lock, which is why the native bits are passed too: 0x2 gives capsLock,
// while 0x10 in the last row adds nothing.
TEST(VXContextMenuModel, qtModifiersAndTheX11LockBitBecomeTheToolkitsFlags) {
    struct Case {
        Qt::KeyboardModifiers qt;
        quint32 native;
        VXEventModifierFlags flags;
    } cases[] = {
        {Qt::NoModifier, 0, 0},
        {Qt::ShiftModifier, 0, flag::shift},
        {Qt::ControlModifier, 0, flag::command},
        {Qt::MetaModifier, 0, flag::control},
        {Qt::AltModifier, 0, flag::option},
        {Qt::KeypadModifier, 0, flag::numericPad},
        {Qt::NoModifier, 0x2, flag::capsLock},
        {Qt::ShiftModifier | Qt::ControlModifier, 0x2 | 0x10, flag::shift | flag::command | flag::capsLock},
    };
    for (const Case& c : cases) EXPECT_EQ(modifierFlagsFrom(c.qt, c.native), c.flags) << c.qt.toInt() << " " << c.native;

    // The arguments after the modifiers are the native scan code, virtual key and native
    // modifiers. The stroke's keyCode comes from the scan code 45, not from Qt::Key_K.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, 45, 0, 0x2);
    const std::optional<VXKeyStroke> stroke = keyStrokeFrom(&press);
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->keyCode, 45);
    EXPECT_EQ(stroke->modifierFlags, flag::command | flag::capsLock);
    // An event of another type, or null, gives an empty optional, so a caller can pass in whatever
    // event it has and test the result.
    const QEvent other(QEvent::MouseMove);
    EXPECT_FALSE(keyStrokeFrom(&other));
    EXPECT_FALSE(keyStrokeFrom(nullptr));
}

TEST(VXContextMenuModel, theChosenActionFollowsTheAlternativeState) {
    std::string ran;
    TestItem both;
    both.action = [&] { ran += "a"; };
    both.alternativeAction = [&] { ran += "A"; };
    TestItem plain;
    plain.action = [&] { ran += "p"; };
    chosenAction(both, false)();
    chosenAction(both, true)();
    chosenAction(plain, true)();  // no alternative: the action
    EXPECT_EQ(ran, "aAp");
    // An item with no action gives an empty result even in the alternative state, so test it
    // before calling.
    EXPECT_FALSE(chosenAction(TestItem(), true));
}

// The least width is applied first and the greatest last, so the greatest wins when they conflict:
// a need of 100 is raised to 169, then cut to 120. The height is two borders, both insets and the
// sum of the rows, as in 4 + 8 + 58 = 70.
TEST(VXContextMenuGeometry, sizeTakesTheWidestNeedBetweenTheLimitsAndTheRowsBordersAndInsets) {
    struct Case {
        const char* what;
        std::vector<double> widths;
        std::vector<double> heights;
        VXContextMenuMetrics metrics;
        QSizeF size;
    } cases[] = {
        {"no items", {}, {}, {1, 5, 6, 169, std::nullopt}, {169, 2 + 5 + 6}},
        {"no items, greatest below least", {}, {}, {0, 0, 0, 169, 120.0}, {120, 0}},
        {"greatest 120 against least 169", {100}, {24}, {0, 0, 0, 169, 120.0}, {120, 24}},
        {"a wide need", {90, 250, 130}, {24, 24, 10}, {2, 4, 4, 169, std::nullopt}, {250, 4 + 8 + 58}},
        {"a wide need cut", {250}, {24}, {0, 0, 0, 169, 200.0}, {200, 24}},
    };
    for (const Case& c : cases) EXPECT_EQ(contextMenuSize(c.widths, c.heights, c.metrics), c.size) << c.what;
}

// The alignment shift comes before the limits: right-aligned at 60 gives 60 - 169 = -109, which is
// then raised to 10. At the right, 631 + 169 = 800 already counts as reaching the edge and moves x
// to 800 - 169 - 10 = 621, while 630 stays.
TEST(VXContextMenuGeometry, originShiftsByAlignmentAndKeepsInsideTheRightEdgeAndPastTen) {
    // Coordinates are y-up and the origin is the bottom left corner, so a menu hanging from y 400
    // with height 100 has its origin at 300.
    const QRectF screen(0, 0, 800, 600);
    const QSizeF size(169, 100);
    struct Case {
        const char* what;
        QPointF point;
        VXContextMenuPlacement placement;
        std::optional<QRectF> screen;
        QPointF origin;
    } cases[] = {
        {"top edge on the point", {200, 400}, {}, screen, {200, 300}},
        {"opens upwards: bottom edge on it", {200, 400}, {false, false, true}, screen, {200, 400}},
        {"right-aligned", {400, 400}, {true, false, false}, screen, {231, 300}},
        {"centred", {400, 400}, {false, true, false}, screen, {315.5, 300}},
        {"both flags: centred", {400, 400}, {true, true, false}, screen, {315.5, 300}},
        {"50 left of the right edge", {750, 400}, {}, screen, {800 - 179, 300}},
        {"just reaching the right edge", {631, 400}, {}, screen, {621, 300}},
        {"just inside it", {630, 400}, {}, screen, {630, 300}},
        {"x below 10", {4, 400}, {}, screen, {10, 300}},
        {"a shift that brings x below 10", {60, 400}, {true, false, false}, screen, {10, 300}},
        {"no screen: no right limit", {750, 400}, {}, std::nullopt, {750, 300}},
        {"never kept inside vertically", {200, 20}, {}, screen, {200, -80}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contextMenuOrigin(c.point, size, c.placement, c.screen), c.origin) << c.what;
    }
}

// The point returned is where the sub-menu's top edge goes. To the left the menu's width and a gap
// of 2 come off the row's x, giving 129; to the right 5 is added to the row's right edge, giving
// 485. A direction of none acts as right.
TEST(VXContextMenuGeometry, subMenusOpenBesideTheRowAtItsTop) {
    const QRectF row(300, 200, 180, 24);  // y-up: its top edge is at 224
    EXPECT_EQ(subMenuPoint(row, 169, VXContextSubMenuDirection::left), QPointF(300 - 169 - 2, 224));
    EXPECT_EQ(subMenuPoint(row, 169, VXContextSubMenuDirection::right), QPointF(480 + 5, 224));
    EXPECT_EQ(subMenuPoint(row, 169, VXContextSubMenuDirection::none), QPointF(480 + 5, 224));
}

}  // namespace
