/*
 * Drives the container swapper and the clickable label with real widgets and checks geometry,
 * parents and call order. The swapper tests give a 200x100 widget to an AtomPresenterContainerImpl
 * and show presenters in it; an animated show counts as finished once currentVisibleView returns
 * the new view, so the tests run the event loop until then. The label test reads the order of
 * calls from one log, written by both the delegate and an overridden inheritedMousePress.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "widgets/views/atom_presenter_container.h"
#include "widgets/views/text_fields.h"

namespace {

// Owns its widget, which is also a Qt child of the container while shown. Presenters are therefore
// declared after the container: they are destroyed first, and the widget takes itself off its
// parent. The other way round, the container would delete a widget that owned deletes again.
struct Presenter : AtomPresenter {
    std::unique_ptr<QWidget> owned = std::make_unique<QWidget>();
    QWidget* view() const override { return owned.get(); }
};

// Runs the event loop until the condition holds; false after 10000 ms without it.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

TEST(AtomPresenterContainerTest, ShowAtOnceAndTheSameViewIsANoOp) {
    QWidget container;
    container.resize(200, 100);
    AtomPresenterContainerImpl swapper(&container);
    Presenter a, b;
    swapper.show(a);
    EXPECT_EQ(swapper.currentVisibleView(), a.view());
    EXPECT_EQ(a.view()->geometry(), QRect(0, 0, 200, 100));
    // A geometry that show would not choose, so a second layout of the same view would be noticed.
    a.view()->setGeometry(5, 5, 10, 10);
    swapper.show(a);
    swapper.show(a, AnimationType::push);
    EXPECT_EQ(a.view()->geometry(), QRect(5, 5, 10, 10)) << "showing the shown view does nothing";
    a.view()->setGeometry(0, 0, 200, 100);
    // A hidden widget gets its resize event only when it is shown; a visible one gets it at once,
    // before the check below.
    container.show();
    container.resize(300, 120);
    EXPECT_EQ(a.view()->size(), QSize(300, 120));

    swapper.show(b);
    EXPECT_EQ(a.view()->parentWidget(), nullptr);
    EXPECT_EQ(b.view()->parentWidget(), &container);
    // Taken out of the container, the shown view comes back on a plain show.
    b.view()->setParent(nullptr);
    swapper.show(b);
    EXPECT_EQ(b.view()->parentWidget(), &container);
}

TEST(AtomPresenterContainerTest, PushSlidesInFromTheRightAndPopWithoutACurrentView) {
    QWidget container;
    container.resize(200, 100);
    AtomPresenterContainerImpl swapper(&container);
    Presenter a, b;
    swapper.show(a, AnimationType::pop);  // nothing current: added below, nothing visible moves
    EXPECT_EQ(a.view()->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(swapper.currentVisibleView(), nullptr);
    ASSERT_TRUE(waitFor([&] { return swapper.currentVisibleView() == a.view(); }));

    swapper.show(b, AnimationType::push);
    // No events have run since show, so this is the slide's start: one container width, 200, to
    // the right.
    EXPECT_EQ(b.view()->x(), 200);
    EXPECT_EQ(container.children().last(), b.view()) << "pushed on top";
    ASSERT_TRUE(waitFor([&] { return swapper.currentVisibleView() == b.view(); }));
    EXPECT_EQ(b.view()->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(a.view()->parentWidget(), nullptr);

    swapper.show(a, AnimationType::pop);
    // Sibling widgets are stacked in child order, so a lower index lies underneath.
    EXPECT_LT(container.children().indexOf(a.view()), container.children().indexOf(b.view())) << "popped below";
    ASSERT_TRUE(waitFor([&] { return swapper.currentVisibleView() == a.view(); }));
    EXPECT_EQ(b.view()->parentWidget(), nullptr);
}

TEST(AtomPresenterContainerTest, ASwapperGoneBeforeTheSlideEndsLeavesBothViews) {
    QWidget container;
    container.resize(200, 100);
    Presenter a, b;
    auto swapper = std::make_unique<AtomPresenterContainerImpl>(&container);
    swapper->show(a);
    swapper->show(b, AnimationType::push);
    swapper.reset();
    ASSERT_TRUE(waitFor([&] { return b.view()->x() == 0; }));
    // Leaves time for a late end-of-slide step, which must not take the old view out once the
    // swapper is gone.
    QTest::qWait(50);
    EXPECT_EQ(a.view()->parentWidget(), &container);
    EXPECT_EQ(b.view()->parentWidget(), &container);
}

TEST(AtomPresenterContainerTest, HideSlidesUpThenRemovesAndCallsBack) {
    QWidget container;
    container.resize(200, 100);
    AtomPresenterContainerImpl swapper(&container);
    Presenter a;
    swapper.show(a);
    bool called = false;
    swapper.hide(a, [&] {
        called = true;
        EXPECT_EQ(a.view()->parentWidget(), nullptr) << "removed before the closure";
    });
    ASSERT_TRUE(waitFor([&] { return called; }));
    EXPECT_EQ(swapper.currentVisibleView(), a.view()) << "hide leaves the current view alone";
}

struct Recorder : ClickableTextFieldDelegate {
    // Borrowed from the field under test; set it before the first click.
    std::vector<std::string>* log;
    void clickableTextFieldClicked(ClickableTextField*) override { log->push_back("delegate"); }
};

class RecordingField : public ClickableTextField {
public:
    std::vector<std::string> log;

protected:
    void inheritedMousePress(QMouseEvent* event) override {
        log.push_back("inherited");
        ClickableTextField::inheritedMousePress(event);
    }
};

TEST(ClickableTextFieldTest, TheDelegateIsToldBeforeTheInheritedHandlingOncePerPress) {
    RecordingField field;
    field.setText("a value");
    field.resize(100, 20);
    field.show();
    QTest::mouseClick(&field, Qt::LeftButton);
    EXPECT_EQ(field.log, (std::vector<std::string>{"inherited"})) << "no delegate: a plain click";
    field.log.clear();
    Recorder recorder;
    recorder.log = &field.log;
    field.setClickDelegate(&recorder);
    QTest::mouseClick(&field, Qt::LeftButton);
    EXPECT_EQ(field.log, (std::vector<std::string>{"delegate", "inherited"}));
    field.log.clear();
    // What a double click delivers: press, release, double click, release.
    QTest::mouseClick(&field, Qt::LeftButton);
    QTest::mouseDClick(&field, Qt::LeftButton);
    QTest::mouseRelease(&field, Qt::LeftButton);
    // One pair comes from the click and one from the double-click event; releases log nothing.
    EXPECT_EQ(field.log, (std::vector<std::string>{"delegate", "inherited", "delegate", "inherited"}))
        << "a double click is two presses";
    EXPECT_TRUE(MultilineWordWrapTextField().wordWrap());
}

}  // namespace
