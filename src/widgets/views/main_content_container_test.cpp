/*
 * Runs the sheet container through real slides in the event loop and checks geometry, content
 * visibility, the observable flag and the calls the controller receives. Each test puts a Sheet on
 * the container of a Window and waits for a condition instead of a fixed slide time. The first
 * entry in a sheet's events tells that the slide in has ended. What the container does
 * synchronously, such as refusing a sheet or finishing without a view, is checked straight after
 * the call.
 */
#include "widgets/views/main_content_container.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "testsupport/screenshot.h"

namespace {

// A sheet whose view is a label; it records what the container told it.
struct Sheet : PresentableAsSheetController {
    Sheet() {
        label->setAutoFillBackground(true);
        label->setPalette(QPalette(QColor(200, 230, 255)));
        label->setAlignment(Qt::AlignCenter);
    }
    QWidget* view() override { return label.get(); }
    void setContainer(MainContentContainer* to) override { container = to; }
    void presenterDidShow() override { events.push_back("didShow"); }
    void presenterWillHide() override { events.push_back("willHide"); }

    // Owned here, so a container that deleted its sheet's view as a child would cause a double
    // deletion.
    std::unique_ptr<QLabel> label = std::make_unique<QLabel>("Remove 3 items");
    // Reads null by itself once the container is destroyed, which also makes it a weak hold.
    QPointer<MainContentContainer> container;
    std::vector<std::string> events;
};

// Records every value `hasSheetView` takes, and what the completion saw of it.
struct Values : ObservableBooleanListener {
    void observableBooleanValueChanged(const ObservableBoolean& sender) override { seen.push_back(sender.value()); }
    std::vector<bool> seen;
};

// A shown container of 320 by 200, the size the expected geometries are built on. The content is
// added before show() so that it becomes visible together with its parent, which also deletes it.
struct Window {
    Window() {
        container.resize(320, 200);
        content = new QLabel("Content", &container);
        addToContainer(content, &container);
        container.setContentView(content);
        container.show();
    }
    MainContentContainer container;
    QLabel* content;
};

// Runs the event loop while waiting, so animations advance. The limit of 5000 ms is ten times the
// length of a slide and is reached only on failure.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

}  // namespace

TEST(MainContentContainer, ASheetSlidesInAndOutWithTheContentHiddenOnlyWhileFullyShown) {
    Window window;
    auto values = std::make_shared<Values>();
    // Added before the presentation, so that the change to true is recorded as well.
    window.container.hasSheetView()->addWithListener(values);
    auto sheet = std::make_shared<Sheet>();
    int completions = 0;
    bool valueAtCompletion = false;

    ASSERT_TRUE(window.container.presentAsSheet(sheet, [&] {
        ++completions;
        valueAtCompletion = window.container.hasSheetView()->value();
    }));
    EXPECT_EQ(sheet->container, &window.container);
    EXPECT_TRUE(window.container.hasSheetView()->value()) << "true from the start";
    EXPECT_EQ(sheet->label->geometry(), QRect(0, -200, 320, 200)) << "just above the visible area";
    // The sheet travels from -200 to 0, so past -150 it has covered a quarter of the way: clearly
    // moving, yet with time left before the content is hidden.
    ASSERT_TRUE(waitFor([&] { return sheet->label->y() > -150; }));
    EXPECT_TRUE(window.content->isVisible()) << "the content shows through while the sheet slides in";
    EXPECT_TRUE(saveScreenshot(window.container.grab().toImage(), "widgets/main_content_container_mid_slide"));

    // didShow() tells the controller and hides the content in one call, so both have happened by
    // the time the wait returns.
    ASSERT_TRUE(waitFor([&] { return !sheet->events.empty(); }));
    EXPECT_EQ(sheet->label->geometry(), QRect(0, 0, 320, 200));
    EXPECT_FALSE(window.content->isVisible()) << "hidden while fully shown";
    // In the shown phase the container's resize handler sets the sheet to y 0 and the new size,
    // without an animation.
    window.container.resize(400, 240);
    EXPECT_EQ(sheet->label->geometry(), QRect(0, 0, 400, 240)) << "it sizes with the container";

    window.container.dismissSheet(false);
    EXPECT_TRUE(window.content->isVisible()) << "shown again as the sheet leaves";
    EXPECT_TRUE(window.container.hasSheetView()->value());
    window.container.dismissSheet(false);  // twice: the second does nothing
    ASSERT_TRUE(waitFor([&] { return completions > 0; }));
    // Gives a wrongly repeated completion time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(valueAtCompletion) << "false only after the completion";
    EXPECT_FALSE(window.container.hasSheetView()->value());
    // Two entries: the repeated dismissal and the completion add no further changes to the flag.
    EXPECT_EQ(values->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(sheet->events, (std::vector<std::string>{"didShow", "willHide"}));
    EXPECT_EQ(sheet->label->parentWidget(), nullptr) << "handed back, not deleted";

    window.container.dismissSheet(true);  // nothing presented
    EXPECT_FALSE(window.container.hasSheetView()->value());
}

TEST(MainContentContainer, ASecondPresentIsRefusedWhileASheetIsUpOrLeaving) {
    Window window;
    auto first = std::make_shared<Sheet>();
    auto second = std::make_shared<Sheet>();
    int firstCompletions = 0, secondCompletions = 0;
    ASSERT_TRUE(window.container.presentAsSheet(first, [&] { ++firstCompletions; }));
    EXPECT_FALSE(window.container.presentAsSheet(second, [&] { ++secondCompletions; }));
    // No container and no parent: the refusal comes before the second controller or its view is
    // touched.
    EXPECT_EQ(second->container, nullptr);
    EXPECT_EQ(second->label->parentWidget(), nullptr);

    ASSERT_TRUE(waitFor([&] { return !first->events.empty(); }));
    window.container.dismissSheet(false);
    EXPECT_FALSE(window.container.presentAsSheet(second)) << "refused while the first leaves";
    ASSERT_TRUE(waitFor([&] { return firstCompletions == 1; }));

    EXPECT_TRUE(window.container.presentAsSheet(second, [&] { ++secondCompletions; })) << "free again";
    // The completion belongs to the dismissal, so presenting alone does not run it. The test ends
    // with this slide under way, which leaves the container's destructor to stop it and detach the
    // view.
    EXPECT_EQ(secondCompletions, 0);
}

TEST(MainContentContainer, TheSnapshotKeepsTheSheetsLookWhileItLeaves) {
    Window window;
    auto sheet = std::make_shared<Sheet>();
    ASSERT_TRUE(window.container.presentAsSheet(sheet));
    ASSERT_TRUE(waitFor([&] { return !sheet->events.empty(); }));
    // Taken before the dismissal, while the label still has its first text, as the reference for
    // the comparison below.
    const QImage before = sheet->label->grab().toImage();

    window.container.dismissSheet(true);
    sheet->label->setText("Something else entirely");
    // grab() draws child widgets too, so the picture lying on top is what gets compared, not the
    // changed text beneath it.
    EXPECT_EQ(sheet->label->grab().toImage(), before) << "the picture covers the live label";
    ASSERT_TRUE(waitFor([&] { return !window.container.hasSheetView()->value(); }));
}

TEST(MainContentContainer, ASheetViewDeletedMidSlideStillEndsTheDismissal) {
    Window window;
    auto sheet = std::make_shared<Sheet>();
    int completions = 0;
    ASSERT_TRUE(window.container.presentAsSheet(sheet, [&] { ++completions; }));
    // Deleting the label clears the container's QPointer, but the animation belongs to the
    // container and runs to its end, so didShow still arrives.
    sheet->label.reset();  // mid-slide
    ASSERT_TRUE(waitFor([&] { return !sheet->events.empty(); }));
    // There is no view left to take a picture of or to move, so the dismissal ends within this
    // call and the checks need no wait.
    window.container.dismissSheet(true);
    EXPECT_EQ(completions, 1) << "nothing left to slide";
    EXPECT_FALSE(window.container.hasSheetView()->value());
    EXPECT_TRUE(window.content->isVisible());
}

TEST(MainContentContainer, AContainerThatGoesTakesItsSnapshotOffTheSheet) {
    // Declared outside the inner block so that the sheet and its label outlive the container.
    auto sheet = std::make_shared<Sheet>();
    {
        Window window;
        ASSERT_TRUE(window.container.presentAsSheet(sheet));
        ASSERT_TRUE(waitFor([&] { return !sheet->events.empty(); }));
        window.container.dismissSheet(true);
        ASSERT_TRUE(waitFor([&] { return !window.container.hasSheetView()->value(); }));
        // The flag is already false here, so the slide has ended and the picture is still a child
        // of the label. Destroying the container at the end of the block is what removes it.
        EXPECT_EQ(sheet->label->findChildren<QLabel*>().size(), 1) << "the picture stays on the sheet that left";
    }
    EXPECT_TRUE(sheet->label->findChildren<QLabel*>().empty()) << "a later presentation shows the live sheet";
}
