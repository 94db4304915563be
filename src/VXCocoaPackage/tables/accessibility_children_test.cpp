// What the reader is shown of a view tree: the children filter, published lists and their
// notices, replacing a list only when it changed with the focus given back, the silent views, and
// the custom title-bar buttons of a window.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/tables/accessibility_children.h"

namespace {

// The observer captures this, so the object must stay where it was built. The destructor clears
// the observer, or a later test would call into a dead recorder.
struct Notices {
    std::vector<std::pair<QObject*, QAccessible::Event>> heard;
    Notices() {
        setAccessibilityNoticeObserverForTesting([this](QObject* o, QAccessible::Event e) { heard.emplace_back(o, e); });
    }
    ~Notices() { setAccessibilityNoticeObserverForTesting(nullptr); }
};

// The parent owns the returned view, so the tests never delete it.
QWidget* ignoredBox(QWidget* parent) { return new ColoredViewNotAccessibility(parent); }

TEST(AccessibilityChildren, TheFilterDropsHiddenAbsentAndRepeatedEntries) {
    QWidget root;
    auto* visible = new QWidget(&root);
    auto* hidden = new QWidget(&root);
    // root is never shown, so `visible` is not on screen either. The filter must drop widgets that
    // were hidden themselves or sit in a hidden parent, not everything that is currently off
    // screen.
    hidden->hide();
    auto* hiddenParent = new QWidget(&root);
    auto* insideHidden = new QWidget(hiddenParent);
    hiddenParent->hide();
    QObject equalA, equalB;  // distinct objects that read the same
    equalA.setObjectName("same");
    equalB.setObjectName("same");

    // Seven entries become three: the null, the hidden widget, the one inside a hidden parent and
    // the second `visible` go. The two objects with equal names both stay, because repeats are
    // judged by identity.
    const AccessibilityChildren filtered =
        filteredAccessibilityChildren({nullptr, visible, hidden, insideHidden, visible, &equalA, &equalB});
    EXPECT_EQ(filtered, (AccessibilityChildren{visible, &equalA, &equalB}));
}

TEST(AccessibilityChildren, AnIgnoredEntryStandsForItsFirstUnignoredDescendant) {
    QWidget root;
    QWidget* box = ignoredBox(&root);
    auto* inner = ignoredBox(box);
    auto* first = new QPushButton("First", inner);
    auto* second = new QPushButton("Second", box);
    // The search goes down before it goes sideways: inner is also ignored, so its button is found
    // before `second`, although `second` is a direct child of box.
    EXPECT_EQ(unignoredDescendant(box), first);
    EXPECT_EQ(filteredAccessibilityChildren({box, second}), (AccessibilityChildren{first, second}));
    // The same object reached twice, once through its container, is kept once.
    EXPECT_EQ(filteredAccessibilityChildren({box, first}), AccessibilityChildren{first});

    // With its only button hidden, inner yields no entry at all, unlike the childless view below.
    first->hide();
    EXPECT_TRUE(filteredAccessibilityChildren({inner}).empty());
    // An ignored view with nothing below it stands for itself.
    QWidget* empty = ignoredBox(&root);
    EXPECT_EQ(filteredAccessibilityChildren({empty}), AccessibilityChildren{empty});
}

TEST(AccessibilityChildren, CustomChildrenNoneAndEmptyAreDifferentAndEveryWriteIsNoticed) {
    Notices notices;
    VXCustomAccessibilityChildrenView view;
    auto* a = new QPushButton("A", &view);
    auto* b = new QPushButton("B", &view);
    // With nothing published, the list is the view's own children in the order they were created.
    EXPECT_EQ(accessibilityChildren(&view), (AccessibilityChildren{a, b}));
    EXPECT_TRUE(isAccessibilityIgnored(&view));

    view.setCustomAccessibilityChildren(std::vector<QObject*>{b});
    EXPECT_EQ(accessibilityChildren(&view), AccessibilityChildren{b});
    // The interface is fetched once and reused below, so the checks also show that it follows
    // later writes and does not keep the list it first saw.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->childCount(), 1);
    EXPECT_EQ(iface->child(0)->object(), b);

    // A published empty list means no children, although a and b still exist; only std::nullopt
    // goes back to the view's own children.
    view.setCustomAccessibilityChildren(std::vector<QObject*>{});
    EXPECT_TRUE(accessibilityChildren(&view).empty());
    EXPECT_EQ(iface->childCount(), 0);

    view.setCustomAccessibilityChildren(std::nullopt);
    EXPECT_EQ(view.customAccessibilityChildren(), std::nullopt);
    EXPECT_EQ(accessibilityChildren(&view), (AccessibilityChildren{a, b}));
    // One notice for each of the three writes so far, including the one that published an empty
    // list. The reads in between add none.
    ASSERT_EQ(notices.heard.size(), 3u);
    for (const auto& [object, event] : notices.heard) {
        EXPECT_EQ(object, &view);
        EXPECT_EQ(event, QAccessible::ObjectReorder);
    }

    // A published child that is destroyed drops out.
    view.setCustomAccessibilityChildren(std::vector<QObject*>{a, b});
    // The published list still names a at this point, so the getter has to leave out the destroyed
    // object instead of returning a dangling pointer.
    delete a;
    EXPECT_EQ(accessibilityChildren(&view), AccessibilityChildren{b});
}

struct AlwaysKey : KeyWindowProvider {
    bool isKeyWindow(const QWidget* window) const override { return window != nullptr; }
};

TEST(AccessibilityChildren, ReplacingOnlyWhenChangedAndGivingTheFocusBack) {
    Notices notices;
    QWidget window;
    auto* panel = new VXCustomAccessibilityChildrenViewWindowDraggable(&window);
    auto* a = new QLineEdit(panel);
    auto* group = new QWidget(panel);  // an element: it stands in the list for itself
    auto* deep = new QLineEdit(group);
    auto* outside = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);

    setAccessibilityChildrenIfChanged(panel, std::vector<QObject*>{a, group});
    EXPECT_EQ(accessibilityChildren(panel), (AccessibilityChildren{a, group}));
    // Forgets what the first publication caused, so the checks below count only the calls that
    // follow.
    notices.heard.clear();

    // Same objects, same order: nothing.
    setAccessibilityChildrenIfChanged(panel, std::vector<QObject*>{a, group});
    EXPECT_TRUE(notices.heard.empty());

    // The focus stays inside, deep in a child element: replaced, nothing posted.
    deep->setFocus();
    ASSERT_EQ(window.focusWidget(), deep);
    // The same two objects in another order count as a change. The focused field is not in the
    // list itself, but its parent `group` is, and that is enough for the focus to count as inside.
    setAccessibilityChildrenIfChanged(panel, std::vector<QObject*>{group, a});
    EXPECT_EQ(accessibilityChildren(panel), (AccessibilityChildren{group, a}));
    EXPECT_TRUE(notices.heard.empty());

    // The focus is outside the new children: layout changed on the window, focus given back.
    outside->setFocus();
    setAccessibilityChildrenIfChanged(panel, std::vector<QObject*>{a});
    // Stops the test here if the count is wrong, because the lines below index both entries. Their
    // order matters too: the layout notice comes first, then the focus notice.
    ASSERT_EQ(notices.heard.size(), 2u);
    EXPECT_EQ(notices.heard[0].first, &window);
    EXPECT_EQ(notices.heard[0].second, QAccessible::ObjectReorder);
    EXPECT_EQ(notices.heard[1].second, QAccessible::Focus);
    EXPECT_EQ(window.focusWidget(), outside);

    // A view in no window only gets its list replaced.
    notices.heard.clear();
    VXCustomAccessibilityChildrenView loose;
    auto* child = new QWidget(&loose);
    // The list is new here, yet no notice is expected, so the layout and focus notices depend on
    // the view being in a window.
    setAccessibilityChildrenIfChanged(&loose, std::vector<QObject*>{child});
    EXPECT_EQ(accessibilityChildren(&loose), AccessibilityChildren{child});
    EXPECT_TRUE(notices.heard.empty());
}

TEST(AccessibilityChildren, TheSilentViews) {
    QWidget root;
    auto* image = new AccessibilityHiddenImageView(&root);
    // The button gives the image view a real child, so the zero child count below shows that the
    // view hides its subtree and is not just empty.
    new QPushButton("below", image);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->childCount(), 0);
    EXPECT_EQ(iface->parent(), nullptr);
    EXPECT_TRUE(iface->state().invisible);
    EXPECT_TRUE(isAccessibilityIgnored(image));

    auto* colored = new ColoredViewNotAccessibility(&root);
    auto* button = new QPushButton("reachable", colored);
    EXPECT_TRUE(isAccessibilityIgnored(colored));
    // Being ignored does not cut off what lies below: the search passes through the colored view
    // to its button, whereas the image view above reports no children.
    EXPECT_EQ(unignoredDescendant(colored), button);
}

TEST(AccessibilityChildren, AttributedTextSetsTheAccessibleName) {
    AttributedLabel label;
    // The same label is set twice, so the second round shows that a later call replaces the name.
    setAccessibleAttributedString(label, AttributedString("Free 12 GB"));
    EXPECT_EQ(label.accessibleName(), "Free 12 GB");
    setAccessibleAttributedString(label, AttributedString(""));
    EXPECT_EQ(label.accessibleName(), "");
    EXPECT_EQ(label.attributedString().string(), "");
}

// Stands in for a window with custom controls. The test fills the table, and the map holds plain
// pointers without owning the buttons.
class FakeCustomWindow : public QWidget, public WindowWithCustomControls {
public:
    std::map<WindowButtonKind, QAbstractButton*> buttons() const override { return table; }
    std::map<WindowButtonKind, QAbstractButton*> table;
};

TEST(AccessibilityChildren, CustomControlButtonsInKindOrder) {
    QWidget plain;
    // A widget that does not implement WindowWithCustomControls gives an empty list.
    EXPECT_TRUE(customControlButtons(&plain).empty());
    FakeCustomWindow window;
    QPushButton close, miniaturize;
    // The entries are written with miniaturize first, but std::map sorts by key, so close is
    // expected first whatever the order of insertion.
    window.table = {{WindowButtonKind::miniaturize, &miniaturize}, {WindowButtonKind::close, &close}};
    EXPECT_EQ(customControlButtons(&window), (std::vector<QObject*>{&close, &miniaturize}));
}

}  // namespace
