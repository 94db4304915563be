// The four window classes: what becomes of the style mask they are given, their setup, and
// whether they may become key and main.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "VXCocoaPackage/windows/windows_test_support.h"
#include "VXCommonCocoaControls/windows/window_classes.h"

namespace {

// The title-bar buttons read their images from the built bundle.
[[maybe_unused]] testing::Environment* const kBundle = testing::AddGlobalTestEnvironment(new BuiltBundleEnvironment);

// What one case observed. The mask and the key and main answers are copied while the concrete type
// is still known, because `window` is a plain QWidget without those methods.
struct Made {
    WindowStyleMask mask;
    bool canBecomeKey;
    bool canBecomeMain;
    bool frameless;
    bool translucent;
    bool shadowed;
    std::unique_ptr<QWidget> window;
};

// Each row builds a window from some mask and lists the expected outcome. Where a class ignores
// its argument the two masks differ: the popup is given titled | closable | resizable and must end
// with 0.
TEST(WindowClassesTest, EachClassSetsItselfUp) {
    using namespace window_style;
    const WindowStyleMask borderless = 0;
    struct Case {
        const char* name;
        std::function<Made()> make;
        WindowStyleMask mask;
        bool canBecomeMain;
        bool frameless;
        bool translucent;
    };
    // Serves both custom-controls rows: the derived window arrives as a base pointer, and the
    // virtual canBecomeMainWindow() still gives the derived answer.
    auto custom = [](std::unique_ptr<WindowWithCustomControlsCanBecomeKeyWindow> w) {
        EXPECT_EQ(w->setup(), transparentWindowSetup(true));
        EXPECT_TRUE(w->setup().titleHidden);
        // The three false values are overwritten by finish(). The answers have to be read before
        // the move below empties w.
        Made made{w->styleMask(), w->canBecomeKeyWindow(), w->canBecomeMainWindow(), false, false, false, nullptr};
        made.window = std::move(w);
        return made;
    };
    auto finish = [](Made made) {
        // These can be asked of any QWidget, so one helper covers every row. The shadow hint is
        // negative and is therefore inverted.
        made.frameless = made.window->windowFlags().testFlag(Qt::FramelessWindowHint);
        made.translucent = made.window->testAttribute(Qt::WA_TranslucentBackground);
        made.shadowed = !made.window->windowFlags().testFlag(Qt::NoDropShadowWindowHint);
        EXPECT_FALSE(made.window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        return made;
    };
    const Case cases[] = {
        {"key window from a borderless mask",
         [&] { return custom(std::make_unique<WindowWithCustomControlsCanBecomeKeyWindow>(borderless)); },
         titled | closable, false, true, true},
        {"key and main window from a resizable mask",
         [&] {
             return custom(std::make_unique<WindowWithCustomControlsCanBecomeKeyAndMainWindow>(titled | resizable));
         },
         titled | closable, true, true, true},
        {"popup from a resizable titled mask",
         [] {
             auto w = std::make_unique<VXPopupWindow>(titled | closable | resizable);
             EXPECT_EQ(w->setup(), transparentWindowSetup(false));
             Made made{w->styleMask(), w->canBecomeKeyWindow(), w->canBecomeMainWindow(), false, false, false, nullptr};
             made.window = std::move(w);
             return made;
         },
         borderless, false, true, true},
        {"alert keeps its mask",
         [] {
             // The extra miniaturizable bit shows that the whole mask is kept, not just the titled
             // bit that decides the frame.
             auto w = std::make_unique<AlertWindowCanBecomeKeyWindow>(titled | closable | miniaturizable);
             Made made{w->styleMask(), w->canBecomeKeyWindow(), w->canBecomeMainWindow(), false, false, false, nullptr};
             made.window = std::move(w);
             return made;
         },
         titled | closable | miniaturizable, true, false, false},
    };
    for (const Case& c : cases) {
        // Owns the window, so it is destroyed before the next row builds its own.
        const Made made = finish(c.make());
        EXPECT_EQ(made.mask, c.mask) << c.name;
        EXPECT_TRUE(made.canBecomeKey) << c.name;
        EXPECT_EQ(made.canBecomeMain, c.canBecomeMain) << c.name;
        EXPECT_EQ(made.frameless, c.frameless) << c.name;
        EXPECT_EQ(made.translucent, c.translucent) << c.name;
        EXPECT_TRUE(made.shadowed) << c.name;
    }
}

}  // namespace
