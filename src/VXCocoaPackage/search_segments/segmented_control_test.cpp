// The segmented control: segment widths and titles, the hover rule, selection by click, by
// accessibility and in code with the slide's completions (slides of 0 s complete on the next
// turn), the row's spacing and the selection's inset, corner radii, and what accessibility sees.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

#include <vector>

#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCocoaPackage/search_segments/segment_view.h"
#include "VXCocoaPackage/search_segments/segmented_container_view.h"
#include "VXCocoaPackage/search_segments/segmented_controller.h"

namespace {

// Keeps the indices in the order they were told, so one comparison with `picks` checks which
// choices were reported, in what order and how often.
struct Listener : VXSegmentedControllerListener {
    std::vector<int> picks;
    void segmentedController(VXSegmentedContoller&, int index) override { picks.push_back(index); }
};

// The active title is the plain one with " *" added, so "Files" becomes "Files *" and a test can
// read from the label alone whether a segment shows its active or its ordinary title.
VXSegmentItem item(const char* title, std::optional<double> minWidth = std::nullopt, double titleMargin = 0) {
    return VXSegmentItem(AttributedString(QString::fromUtf8(title)),
                         AttributedString(QString::fromUtf8(title) + QStringLiteral(" *")), QSizeF(), titleMargin,
                         minWidth);
}

// A control 300 x 28 in a shown window: insets 3 and 2, gap 4, slides and fades of 0 s.
struct Stage {
    // Declared before the control so that it is destroyed after it: the control's root view is a
    // child of this window, and the control takes that view away while its parent still exists.
    QWidget window;
    VXSegmentedContoller control{Color(0.5, 0.5, 0.5), Color(0.2, 0.4, 0.9), Color(0.9, 0.9, 0.9), std::nullopt,
                                 1, 100, 6, 3, 2, 0, 4};
    // The control holds its listener weakly, so this shared pointer is what keeps it alive for the
    // length of a test.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();

    Stage() {
        control.vc().setSlideDuration(0);
        // Must come before setSegments, which hands the fade duration to each segment as it is
        // built; segments that exist already would keep the old one.
        control.vc().setFadeDuration(0);
        control.setListener(listener);
        control.view()->setParent(&window);
        // The view has its size before the segments come, so their first layout already works with
        // 300 x 28. With insets of 3 the row then takes x 3 to 297, which is 294 wide.
        control.view()->setGeometry(10, 10, 300, 28);
        window.resize(320, 48);
        control.setSegments({item("Folders"), item("Files"), item("Apps")}, true, 1);
        // Showing is also what fits the corner radii, since they are computed on the root view's
        // Show event.
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    VXSegmentView* segment(int i) const { return control.vc().segments().at(std::size_t(i)); }
    QRect selection() const { return control.vc().selectionView()->geometry(); }
    // Where the selection sits under segment i: its frame in the root, inset by 3 on each side.
    QRect under(int i) const {
        // The segment is a child of the row, and the row itself starts at x 3, so its frame has to
        // be mapped to the root before it can be compared with the selection. Segment 0 starts at
        // root x 3 and its selection at 6: the inset counts once for the row and once inside the
        // segment.
        const QRect frame(segment(i)->mapTo(control.view(), QPoint(0, 0)), segment(i)->size());
        return QRect(frame.x() + 3, 2, frame.width() - 6, 24);
    }
    // One turn of the event loop, enough for the completion of a 0 s slide to run. Between a click
    // and this call the index has changed but the listener has not heard of it.
    void settle() { QCoreApplication::processEvents(); }
};

// The numbers, case by case: 120 leaves 20 over, so 10 goes to each; 80 is 20 short, so 10 comes
// off each and the second just reaches its minimum of 50; 60 is less than the minimums' sum of 90,
// which then win. With equal widths the share is 150 / 3 = 50, or 80 where a minimum asks for it.
TEST(SegmentedContainerView, sharesTheRowByNaturalWidthsAndMinimums) {
    struct Case {
        std::vector<double> naturals, minimums;
        double available;
        bool equal;
        std::vector<double> expected;
    };
    for (const Case& c : {
             Case{{40, 60}, {0, 0}, 120, false, {50, 70}},          // room to spare, shared evenly
             Case{{40, 60}, {0, 50}, 80, false, {30, 50}},          // missing room, one at its minimum
             Case{{40, 60}, {35, 55}, 60, false, {35, 55}},         // both at their minimums: overflows
             Case{{40, 60, 20}, {0, 80, 0}, 150, true, {80, 80, 80}},  // equal, raised to the largest minimum
             Case{{40, 60, 20}, {0, 0, 0}, 150, true, {50, 50, 50}},
             Case{{}, {}, 100, true, {}},
         }) {
        const std::vector<double> widths = stackItemWidths(c.naturals, c.minimums, c.available, c.equal);
        ASSERT_EQ(widths.size(), c.expected.size());
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.expected[i], 1e-6) << i;
    }
}

TEST(VXSegmentedContoller, buildsEqualSegmentsWithIdentifiersAndTheActiveTitle) {
    Stage stage;
    ASSERT_EQ(stage.control.vc().segments().size(), 3u);
    const int width = stage.segment(0)->width();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stage.segment(i)->width(), width);
        // Segments fill the whole height of the row. The vertical inset of 2 applies to the
        // selection and hover backgrounds only.
        EXPECT_EQ(stage.segment(i)->height(), 28);
        EXPECT_EQ(stage.segment(i)->objectName(), QStringLiteral("VXSegmentItem:%1").arg(i));
        EXPECT_EQ(stage.segment(i)->isActive(), i == 1);
    }
    // Segment 1 was selected by setSegments itself, so the active title has to be in place without
    // any click or call to selectSegment.
    EXPECT_EQ(stage.segment(1)->titleLabel()->attributedString().text(), "Files *");
    EXPECT_EQ(stage.segment(0)->titleLabel()->attributedString().text(), "Folders");
    EXPECT_EQ(stage.selection(), stage.under(1));
}

TEST(VXSegmentedContoller, spacesTheRowSoThatBackgroundsStandTheGapApart) {
    Stage stage;
    // The gap of 4 less an inset of 3 from each of the two neighbours: 4 − 2 × 3 = −2.
    EXPECT_DOUBLE_EQ(stage.control.vc().stackView()->spacing(), -2);
    // Neighbouring segments overlap by 2; their insets of 3 leave 4 between the backgrounds.
    const QRect first = stage.segment(0)->geometry(), second = stage.segment(1)->geometry();
    EXPECT_EQ(second.x() - (first.x() + first.width()), -2);
    const QRect firstBG(stage.segment(0)->hoverBG()->mapTo(stage.control.view(), QPoint(0, 0)),
                        stage.segment(0)->hoverBG()->size());
    const QRect secondBG(stage.segment(1)->hoverBG()->mapTo(stage.control.view(), QPoint(0, 0)),
                         stage.segment(1)->hoverBG()->size());
    // The overlap of 2 and the two insets add up to the gap asked for: −2 + 3 + 3 = 4.
    EXPECT_EQ(secondBG.x() - (firstBG.x() + firstBG.width()), 4);
    EXPECT_EQ(stage.selection().width(), second.width() - 6);
    // The height of 28 less the vertical inset of 2 at the top and at the bottom.
    EXPECT_EQ(firstBG.height(), 24);
}

TEST(VXSegmentedContoller, tellsTheListenerOnceTheSlideHasEndedAndOnlyTheLatestChoice) {
    Stage stage;
    QTest::mouseClick(stage.segment(2), Qt::LeftButton);
    // The index and the active title change within the click; only the selection's arrival and the
    // listener's call wait for the slide. That is why `picks` is still empty here.
    EXPECT_EQ(stage.control.selectedIndex(), 2);
    EXPECT_TRUE(stage.segment(2)->isActive());
    EXPECT_TRUE(stage.control.vc().isAnimatingSelection());
    EXPECT_TRUE(stage.listener->picks.empty());
    stage.settle();
    EXPECT_EQ(stage.listener->picks, std::vector<int>{2});
    EXPECT_FALSE(stage.control.vc().isAnimatingSelection());
    EXPECT_EQ(stage.selection(), stage.under(2));

    QTest::mouseClick(stage.segment(0), Qt::LeftButton);
    QTest::mouseClick(stage.segment(1), Qt::LeftButton);  // before the first slide completes
    stage.settle();
    // The click on segment 0 leaves no entry: its completion finds that a later selection has
    // taken a new change ID and returns without telling anyone.
    EXPECT_EQ(stage.listener->picks, (std::vector<int>{2, 1}));
    EXPECT_EQ(stage.selection(), stage.under(1));

    // An accessibility press is a click.
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(stage.segment(0));
    ASSERT_NE(tab, nullptr);
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    stage.settle();
    // Index 0 is reported this time because the slide ran to its end with no later choice.
    EXPECT_EQ(stage.listener->picks, (std::vector<int>{2, 1, 0}));

    // Without a listener nothing is told and nothing breaks.
    stage.control.setListener({});
    QTest::mouseClick(stage.segment(2), Qt::LeftButton);
    stage.settle();
    // The selection still works without a listener, since the index belongs to the view controller
    // and not to whoever listens.
    EXPECT_EQ(stage.control.selectedIndex(), 2);
}

TEST(VXSegmentedContoller, selectsInCodeWithOrWithoutTellingTheListener) {
    Stage stage;
    stage.control.selectSegment(0, false, false);
    // Checked before any event is processed: without animation the selection view is moved inside
    // the call.
    EXPECT_EQ(stage.selection(), stage.under(0));
    stage.settle();
    // An event turn has passed, so this also rules out a late report.
    EXPECT_TRUE(stage.listener->picks.empty());

    stage.control.selectSegment(2, false, true);
    EXPECT_EQ(stage.listener->picks, std::vector<int>{2});  // at once, no slide

    // Out of range: no segment active, the selection stays, the index is still reported.
    const QRect before = stage.selection();
    // Asks for a slide, but there is no segment to slide to, so the completion runs inside the
    // call. Hence 5 is reported without settle() and the animating flag is already down again.
    stage.control.selectSegment(5, true, true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(stage.segment(i)->isActive());
    EXPECT_EQ(stage.selection(), before);
    EXPECT_EQ(stage.listener->picks, (std::vector<int>{2, 5}));
    EXPECT_FALSE(stage.control.vc().isAnimatingSelection());
    stage.control.selectSegment(-1, false, false);
    EXPECT_EQ(stage.selection(), before);

    // An empty list leaves an empty row and the index as it was.
    stage.control.selectSegment(2, false, false);
    // The index 0 passed here is ignored: with no views the call returns before it stores the
    // index, which stays at 2.
    stage.control.setSegments({}, false, 0);
    EXPECT_TRUE(stage.control.vc().segments().empty());
    EXPECT_EQ(stage.control.selectedIndex(), 2);
    stage.settle();
    EXPECT_TRUE(stage.control.vc().stackView()->arrangedSubviews().empty());
}

TEST(VXSegmentedContoller, roundsTheBackgroundToFitItsHeight) {
    // Half the shorter side less half the border is 20 / 2 − 1 / 2 = 9.5, below the bound of 100.
    // In the next line the bound of 6 is the smaller, and in the last an empty view would give
    // −0.5, which is raised to 0.
    EXPECT_DOUBLE_EQ(segmentedCornerRadius(100, 300, 20, 1), 9.5);
    EXPECT_DOUBLE_EQ(segmentedCornerRadius(6, 300, 20, 1), 6);
    EXPECT_DOUBLE_EQ(segmentedCornerRadius(6, 0, 0, 1), 0);
    Stage stage;  // radius 100 and border 1 in 28 points; the selection's own radius 6 in 24
    // 28 / 2 − 1 / 2 = 13.5. The selection could take 24 / 2 = 12 with its border of 0, so its own
    // bound of 6 decides.
    EXPECT_DOUBLE_EQ(stage.control.vc().backgroundView()->cornerRadius(), 13.5);
    EXPECT_DOUBLE_EQ(stage.control.vc().selectionView()->cornerRadius(), 6);
}

TEST(VXSegmentView, showsItsHoverBackgroundOnlyWhileHoveredAndNotSelected) {
    ScopedKeyWindow key;
    Stage stage;
    key.fake.key = &stage.window;
    enter(stage.segment(0));
    // With a fade of 0 s the alpha can be read straight after the pointer enters.
    EXPECT_DOUBLE_EQ(stage.segment(0)->hoverBG()->alphaValue(), 1);
    enter(stage.segment(1));  // the selected one
    EXPECT_DOUBLE_EQ(stage.segment(1)->hoverBG()->alphaValue(), 0);
    // No pointer event goes with this change. Selecting refreshes the hover state of each segment,
    // so the background of 0 goes and that of 1, still under the pointer, appears.
    stage.control.selectSegment(0, false, false);
    EXPECT_DOUBLE_EQ(stage.segment(0)->hoverBG()->alphaValue(), 0);
    EXPECT_DOUBLE_EQ(stage.segment(1)->hoverBG()->alphaValue(), 1);  // hovered, no longer selected
    leave(stage.segment(1));
    EXPECT_DOUBLE_EQ(stage.segment(1)->hoverBG()->alphaValue(), 0);

    // Without a hover paint there is never a hover background.
    VXSegmentView plain(item("Plain"), 4, std::nullopt, 3, 2, std::nullopt, 0);
    plain.setFadeDuration(0);
    plain.mouseEntered();
    EXPECT_DOUBLE_EQ(plain.hoverBG()->alphaValue(), 0);
}

TEST(VXSegmentView, keepsItsMinimumWidthAndElidesATitleWithoutRoom) {
    Stage stage;
    stage.control.setSegments({item("A", 80), item("A rather long title for a segment", std::nullopt, 6)}, false, 0);
    // Resizing after the segments are set takes the other way into layout: the root's Resize
    // event, seen by the view controller's event filter. At 120 wide the row is 114, too little
    // for the long title beside a segment that may not go below 80.
    stage.control.view()->resize(120, 28);
    const VXSegmentView* narrow = stage.segment(0);
    const VXSegmentView* wordy = stage.segment(1);
    EXPECT_GE(narrow->width(), 80);
    const QRect title = wordy->titleLabel()->geometry();
    EXPECT_LE(title.x() + title.width(), wordy->width() - 4 - 6);
    // 0x2026 is the single ellipsis character, so a title ending in three full stops would not
    // pass.
    EXPECT_TRUE(wordy->titleLabel()->shownText().endsWith(QChar(0x2026)));
    EXPECT_FALSE(narrow->titleLabel()->shownText().endsWith(QChar(0x2026)));
}

TEST(SegmentedContainerView, showsAccessibilityAPageTabListOfItsSegmentsOnly) {
    Stage stage;
    SegmentedContainerView* row = stage.control.vc().stackView();
    auto* stray = new QWidget;
    row->addArrangedSubview(stray);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    // Four views are arranged but three are counted, because the stray widget is not a segment
    // view.
    ASSERT_EQ(list->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* tab = list->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->object(), stage.segment(i));
        EXPECT_EQ(list->indexOfChild(tab), i);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        // Only the selected segment is checked, the same rule that decides which one shows its
        // active title.
        EXPECT_EQ(tab->state().checked, i == 1);
        EXPECT_EQ(tab->childCount(), 0);
    }
    // A tab's name follows the title shown at the moment, so the selected one reads "Files *".
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Folders");
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "Files *");
    // A widget that is not among the list's children has the index −1, even though it is arranged
    // in the row.
    EXPECT_EQ(list->indexOfChild(QAccessible::queryAccessibleInterface(stray)), -1);
}

}  // namespace
