// The desktop's button layout: its text read as a desktop reads it, and the settings portal asked
// for it.

#include "platform/title_bar_layout.h"

#include <gtest/gtest.h>

namespace {

using platform::TitleBarButton;
using platform::TitleBarLayout;
constexpr TitleBarButton kClose = TitleBarButton::close;
constexpr TitleBarButton kMax = TitleBarButton::maximize;
constexpr TitleBarButton kMin = TitleBarButton::minimize;

TEST(TitleBarLayout, ReadsBothEndsOfTheLayout) {
    struct Case {
        const char* text;
        std::optional<TitleBarLayout> layout;
    };
    const Case cases[] = {
        {"appmenu:minimize,maximize,close", TitleBarLayout{{}, {kMin, kMax, kClose}}},
        {":close", TitleBarLayout{{}, {kClose}}},
        {"close,minimize:", TitleBarLayout{{kClose, kMin}, {}}},
        {"close,maximize,minimize", TitleBarLayout{{kClose, kMax, kMin}, {}}},  // no colon: all at the left
        {"icon,menu:spacer,minimize,maximize,close", TitleBarLayout{{}, {kMin, kMax, kClose}}},
        {"close:maximize", TitleBarLayout{{kClose}, {kMax}}},
        {" minimize , close ", TitleBarLayout{{kMin, kClose}, {}}},
        {"close:close,minimize", TitleBarLayout{{kClose}, {kMin}}},  // a button shows once
        {"minimize:maximize:close", TitleBarLayout{{kMin}, {}}},     // past a second colon nothing counts
        {"", std::nullopt},
        {":", std::nullopt},
        {"appmenu:", std::nullopt},
        {"Close,MAXIMIZE", std::nullopt},  // the names are lower case
    };
    for (const Case& c : cases) EXPECT_EQ(platform::parseTitleBarLayout(c.text), c.layout) << '"' << c.text << '"';
}

}  // namespace
