// The window with its own title-bar buttons: which buttons show and where, their images by window
// state, hover and Alt, what they do, and the background and edges that move and resize the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <memory>

#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCocoaPackage/plumbing/pointer_test_support.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/windows/custom_control_button.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCocoaPackage/windows/windows_test_support.h"

namespace {

[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

using Kind = WindowButtonKind;
constexpr WindowStyleMask kAll =
    window_style::titled | window_style::closable | window_style::miniaturizable | window_style::resizable;

// Whether `image` draws exactly what the kit's image `name` draws.
bool draws(const Image& image, const std::string& name) {
    const Image expected = VXCocoaPackageBundle::image(name);
    if (expected.isNull() || image.isNull()) return false;
    return image.render(QSize(28, 28)) == expected.render(QSize(28, 28));
}

class WindowWithCustomControlsTest : public testing::Test {
protected:
    std::unique_ptr<WindowWithCustomControlsImpl> shown(WindowStyleMask mask = kAll) {
        auto window = std::make_unique<WindowWithCustomControlsImpl>(mask);
        window->resize(480, 320);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    void setKey(WindowWithCustomControlsImpl* window, bool key) {
        keys.fake.key = key ? window : nullptr;
        send(window, QEvent(key ? QEvent::WindowActivate : QEvent::WindowDeactivate));
    }
    static QPoint inContent(const WindowWithCustomControlsImpl& window, Kind kind) {
        return window.button(kind)->mapTo(window.contentView(), QPoint(0, 0));
    }

    ScopedKeyWindow keys;
};

TEST_F(WindowWithCustomControlsTest, showsTheButtonsItsStyleAllowsAtTheirPlace) {
    auto window = shown(window_style::titled | window_style::closable | window_style::miniaturizable);
    CustomControlButton* close = window->button(Kind::close);
    CustomControlButton* minimise = window->button(Kind::miniaturize);
    ASSERT_TRUE(close && minimise && window->button(Kind::zoom));
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(minimise->isVisible());
    EXPECT_FALSE(window->button(Kind::zoom)->isVisible());
    EXPECT_EQ(close->size(), QSize(12, 12)) << "the image gives the size";
    EXPECT_EQ(inContent(*window, Kind::close), QPoint(24, 24));
    EXPECT_EQ(inContent(*window, Kind::miniaturize), QPoint(24 + 12 + 8, 24));

    window->setControlsLeading(18);
    window->setControlsTop(18);
    EXPECT_EQ(inContent(*window, Kind::close), QPoint(18, 18));

    setKey(window.get(), true);
    window->setControlsType(ControlsType::modern);
    window->stackView()->adjustSize();
    EXPECT_EQ(inContent(*window, Kind::miniaturize).x() - (18 + close->width()), 9);
    EXPECT_TRUE(draws(close->mainImage(), "m_window_btn_red"));
    EXPECT_TRUE(draws(minimise->hoveredImage(), "m_window_btn_yellow_select"));

    // What accessibility and the published children see.
    EXPECT_EQ(close->objectName(), "window.close.button");
    EXPECT_EQ(minimise->objectName(), "window.miniaturize.button");
    EXPECT_EQ(window->button(Kind::zoom)->objectName(), "window.zoom.button");
    const std::vector<QObject*> published = customControlButtons(window.get());
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0], close);
    EXPECT_EQ(published[2], window->button(Kind::zoom));
}

TEST_F(WindowWithCustomControlsTest, imagesFollowKeyStateFullScreenAndAlt) {
    auto window = shown();
    struct Expect {
        Kind kind;
        const char* main;
        const char* hovered;
    };
    auto check = [&](const char* state, std::initializer_list<Expect> expected) {
        for (const Expect& e : expected) {
            CustomControlButton* button = window->button(e.kind);
            EXPECT_TRUE(draws(button->mainImage(), e.main)) << state << ": " << e.main;
            EXPECT_TRUE(draws(button->hoveredImage(), e.hovered)) << state << ": " << e.hovered;
        }
    };
    check("not key", {{Kind::close, "window_btn_0", "window_btn_0"},
                      {Kind::miniaturize, "window_btn_0", "window_btn_0"},
                      {Kind::zoom, "window_btn_0", "window_btn_0"}});
    setKey(window.get(), true);
    check("key", {{Kind::close, "window_btn_red", "window_btn_red_select"},
                  {Kind::miniaturize, "window_btn_yellow", "window_btn_yellow_select"},
                  {Kind::zoom, "window_btn_green", "window_btn_green_select-1"}});

    // Alt over the zoom button: it would zoom, not go full screen.
    enter(window->button(Kind::zoom));
    ASSERT_TRUE(window->button(Kind::zoom)->isHovered());
    QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
    check("Alt", {{Kind::zoom, "window_btn_green", "window_btn_green_select"}});
    EXPECT_TRUE(draws(window->button(Kind::zoom)->image(), "window_btn_green_select"));
    QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
    check("Alt released", {{Kind::zoom, "window_btn_green", "window_btn_green_select-1"}});

    window->showFullScreen();
    EXPECT_TRUE(window->styleMask() & window_style::fullScreen);
    check("full screen", {{Kind::close, "window_btn_red", "window_btn_red_select"},
                          {Kind::miniaturize, "window_btn_0", "window_btn_0"},
                          {Kind::zoom, "window_btn_green", "window_btn_green_select-2"}});
    window->showNormal();

    setKey(window.get(), false);
    check("resigned key", {{Kind::zoom, "window_btn_0", "window_btn_0"}});
    EXPECT_TRUE(draws(window->button(Kind::zoom)->image(), "window_btn_0")) << "hovered or not";
}

TEST_F(WindowWithCustomControlsTest, hoversOnlyInTheKeyWindowAndLooksAgainAfterAPress) {
    auto window = shown();
    CustomControlButton* close = window->button(Kind::close);
    CustomControlButton* minimise = window->button(Kind::miniaturize);
    enter(close);
    EXPECT_FALSE(close->isHovered()) << "not the key window";
    setKey(window.get(), true);
    enter(close);
    EXPECT_TRUE(close->isHovered());
    EXPECT_FALSE(minimise->isHovered()) << "each button hovers on its own";
    leave(close);
    EXPECT_FALSE(close->isHovered());
    EXPECT_TRUE(draws(close->image(), "window_btn_red"));

    // The press minimises the window; the button must not stay hovered for its return.
    enter(minimise);
    QTest::mouseClick(minimise, Qt::LeftButton);
    EXPECT_TRUE(window->isMinimized());
    QTest::qWait(CustomControlButton::kRecheckDelayMs + 50);
    EXPECT_FALSE(minimise->isHovered());
    window->showNormal();
    EXPECT_TRUE(draws(minimise->image(), "window_btn_yellow"));
}

TEST_F(WindowWithCustomControlsTest, buttonsCloseMinimiseAndToggleFullScreenOrZoomWithAlt) {
    auto window = shown();
    QTest::mouseClick(window->button(Kind::zoom), Qt::LeftButton);
    EXPECT_TRUE(window->isFullScreen());
    window->toggleFullScreen(nullptr);
    EXPECT_FALSE(window->isFullScreen());

    QTest::mouseClick(window->button(Kind::zoom), Qt::LeftButton, Qt::AltModifier);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();

    // Another action replaces the button's own, and ends with its target.
    int calls = 0;
    auto target = std::make_unique<QObject>();
    window->setTarget(Kind::close, target.get(), [&](QObject* sender) {
        EXPECT_EQ(sender, window->button(Kind::close));
        ++calls;
    });
    QTest::mouseClick(window->button(Kind::close), Qt::LeftButton);
    target.reset();
    QTest::mouseClick(window->button(Kind::close), Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window->isVisible());

    QTest::mouseClick(window->button(Kind::miniaturize), Qt::LeftButton);
    EXPECT_TRUE(window->isMinimized());

    auto closing = shown();
    QTest::mouseClick(closing->button(Kind::close), Qt::LeftButton);
    EXPECT_FALSE(closing->isVisible());
}

TEST_F(WindowWithCustomControlsTest, aSheetOrChildWindowKeepsOnlyItsCloseButton) {
    auto parent = shown();
    auto window = shown();
    EXPECT_TRUE(window->button(Kind::zoom)->isVisible());
    window->setParent(parent.get(), window->windowFlags());
    window->show();
    EXPECT_TRUE(window->button(Kind::zoom)->isVisibleTo(window.get())) << "until the next update";
    window->updateControls();
    EXPECT_TRUE(window->button(Kind::close)->isVisibleTo(window.get()));
    EXPECT_FALSE(window->button(Kind::miniaturize)->isVisibleTo(window.get()));
    EXPECT_FALSE(window->button(Kind::zoom)->isVisibleTo(window.get()));
}

TEST_F(WindowWithCustomControlsTest, styleMaskChangesAndKeysWithoutButtons) {
    auto window = shown();
    window->setStyleMask(window_style::titled | window_style::closable);
    EXPECT_FALSE(window->button(Kind::miniaturize)->isVisible());
    EXPECT_FALSE(window->button(Kind::zoom)->isVisible());
    window->setStyleMask(window->styleMask() | window_style::fullScreen);
    EXPECT_TRUE(window->isFullScreen());
    window->setStyleMask(window_style::titled | window_style::closable | window_style::resizable);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->button(Kind::zoom)->isVisible());

    const auto none = static_cast<Kind>(3);
    EXPECT_EQ(window->button(none), nullptr);
    window->setTarget(none, nullptr, [](QObject*) { ADD_FAILURE(); });
    window->setKeyEquivalent(none, "w");
    window->setKeyEquivalent(Kind::close, "Ctrl+W");
    EXPECT_EQ(window->button(Kind::close)->shortcut(), QKeySequence("Ctrl+W"));

    // An image the bundle lacks leaves the button without one: nothing drawn, no room taken.
    CustomControlButton lone;
    lone.setMainImage(VXCocoaPackageBundle::image("window_btn_missing"));
    EXPECT_TRUE(lone.image().isNull());
    EXPECT_EQ(lone.sizeHint(), QSize(0, 0));
    lone.resize(12, 12);
    QImage drawn(12, 12, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    lone.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(drawn.pixelColor(6, 6).alpha(), 0);
}

TEST_F(WindowWithCustomControlsTest, theBackgroundMovesTheWindowAndItsEdgesResizeIt) {
    int moves = 0;
    Qt::Edges resized;
    setWindowMoverForTesting([&](QWindow*) { ++moves; });
    WindowWithCustomControlsImpl::setSystemResizerForTesting([&](QWindow*, Qt::Edges edges) { resized = edges; });

    auto window = shown();
    auto* still = new NSViewWindowNotDraggable(window->contentView());
    still->setGeometry(300, 200, 100, 80);
    still->show();
    QTest::mouseClick(window->contentView(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(moves, 0) << "a click leaves the window where it is";
    QTest::mousePress(window->contentView(), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(window->contentView(), QPoint(201, 151));
    EXPECT_EQ(moves, 0) << "within the drag distance";
    QTest::mouseMove(window->contentView(), QPoint(200 + 3 * QApplication::startDragDistance(), 150));
    EXPECT_EQ(moves, 1) << "a drag of the background";
    QTest::mouseMove(window->contentView(), QPoint(200 + 6 * QApplication::startDragDistance(), 150));
    QTest::mouseRelease(window->contentView(), Qt::LeftButton, {}, QPoint(200 + 6 * QApplication::startDragDistance(), 150));
    EXPECT_EQ(moves, 1) << "one move for one drag";
    QTest::mousePress(still, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(still, QPoint(10 + 3 * QApplication::startDragDistance(), 10));
    QTest::mouseRelease(still, Qt::LeftButton, {}, QPoint(10 + 3 * QApplication::startDragDistance(), 10));
    EXPECT_EQ(moves, 1) << "a view that keeps the window still";
    window->setTarget(Kind::close, nullptr, [](QObject*) {});
    QTest::mouseClick(window->button(Kind::close), Qt::LeftButton);
    EXPECT_EQ(moves, 1) << "the buttons take their presses";

    QTest::mousePress(window->contentView(), Qt::LeftButton, {}, QPoint(479, 319));
    EXPECT_EQ(resized, Qt::RightEdge | Qt::BottomEdge);
    QTest::mousePress(window->contentView(), Qt::LeftButton, {}, QPoint(1, 150));
    EXPECT_EQ(resized, Qt::LeftEdge);
    EXPECT_EQ(moves, 1);

    window->setStyleMask(window_style::titled | window_style::closable);
    resized = {};
    QTest::mousePress(window->contentView(), Qt::LeftButton, {}, QPoint(1, 150));
    QTest::mouseMove(window->contentView(), QPoint(1 + 3 * QApplication::startDragDistance(), 150));
    EXPECT_EQ(resized, Qt::Edges()) << "not resizable";
    EXPECT_EQ(moves, 2);

    setWindowMoverForTesting(nullptr);
    WindowWithCustomControlsImpl::setSystemResizerForTesting(nullptr);
}

TEST_F(WindowWithCustomControlsTest, theButtonsMoveWithTheContentViewAndStayOnTop) {
    auto window = shown();
    auto* content = new QWidget;
    window->setContentView(content);
    EXPECT_EQ(window->contentView(), content);
    EXPECT_EQ(window->stackView()->parentWidget(), content);
    auto* cover = new QLabel("covers the corner", content);
    cover->setGeometry(0, 0, 200, 60);
    cover->show();
    EXPECT_EQ(content->children().last(), window->stackView()) << "drawn last, above the content";
    EXPECT_EQ(inContent(*window, Kind::close), QPoint(24, 24));
}

}  // namespace
