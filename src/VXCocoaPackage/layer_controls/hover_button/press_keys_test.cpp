// The kit's two kinds of button answer the same keys: Space, Return and Enter press the focused
// one; with a modifier the key is the window's.

#include <gtest/gtest.h>

#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include "VXCocoaPackage/buttons/button_test_support.h"
#include "VXCocoaPackage/buttons/custom_button.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_button_test_support.h"
#include "VXCocoaPackage/layer_controls/hover_button/hover_layer_based_button.h"

namespace {

TEST(PressKeysTest, BothKindsOfButtonTakeTheSameKeysAndLeaveTheRestToTheWindow) {
    ButtonStage stage;
    ManualQueue queue;
    auto* kit = CustomButton::create(&stage.window);
    kit->setGeometry(20, 20, 90, 30);
    kit->setFocusPolicy(Qt::StrongFocus);
    auto* hover = new HoverLayerBasedButton(&stage.window, queue);
    hover->setButtonAppearance(std::make_unique<FakeAppearance>());
    hover->setGeometry(120, 20, 90, 30);
    int hoverRuns = 0;
    hover->setActionBlock([&hoverRuns] { ++hoverRuns; });
    QSignalSpy kitClicks(kit, &QAbstractButton::clicked);
    // A window's own keys: a default action on Return and a command on Ctrl+Return.
    int windowReturns = 0, windowCommands = 0;
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Return), &stage.window), &QShortcut::activated,
                     [&windowReturns] { ++windowReturns; });
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), &stage.window), &QShortcut::activated,
                     [&windowCommands] { ++windowCommands; });
    stage.show();
    stage.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stage.window));

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, false},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, false},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        for (QWidget* button : {static_cast<QWidget*>(kit), static_cast<QWidget*>(hover)}) {
            const bool isKit = button == kit;
            SCOPED_TRACE(std::string(c.name) + (isKit ? " on the kit button" : " on the hover button"));
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            const int clicksBefore = static_cast<int>(kitClicks.count()), runsBefore = hoverRuns;
            const int commandsBefore = windowCommands;
            // Through the window, as the keyboard's keys come: the shortcut map sees them first.
            QTest::keyClick(stage.window.windowHandle(), c.key, c.modifiers);
            QTest::qWait(250);  // the kit's Return flashes the button before it clicks
            queue.runNow();
            queue.runLater();
            const int pressed = isKit ? static_cast<int>(kitClicks.count()) - clicksBefore : hoverRuns - runsBefore;
            EXPECT_EQ(pressed, c.presses ? 1 : 0);
            if (c.key == Qt::Key_Return && c.modifiers == Qt::ControlModifier) {
                EXPECT_EQ(windowCommands, commandsBefore + 1) << "the window's command keeps its key";
            }
        }
    }
    EXPECT_EQ(windowReturns, 0) << "the focused button's Return is its own";
}

}  // namespace
