#include "promotion/VXCocoaPromo/windows/promo_window_placement.h"

#include <gtest/gtest.h>

namespace {

// The visible frame of a 1440 x 900 screen without 25 points at the top and the bottom.
const QRectF kVisible(0, 25, 1440, 850);
const QSizeF kNews(380, 349);

TEST(PromoWindowPlacement, DefaultPlaceBesideTheMainWindowOrInsideTheScreensEdge) {
    struct Case {
        const char* what;
        QRectF main;
        QPointF origin;
    };
    const Case cases[] = {
        // Right edge 900: 20 right of it, tops aligned (800 - 349).
        {"room on the right", {100, 300, 800, 500}, {920, 451}},
        // 1040 + 20 + 380 reaches the right edge 1440 but does not go beyond it.
        {"exactly no room", {140, 300, 900, 500}, {1040, 471}},
        // 20 inside the right edge, the top 20 above the main window's.
        {"near the edge", {700, 300, 700, 500}, {1040, 471}},
        // Top 870 + 20 would end above the visible top 875: lowered by 15.
        {"near the edge and the top", {700, 370, 700, 500}, {1040, 526}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(promoWindowDefaultOrigin(kVisible, c.main, kNews), c.origin);
    }
}

TEST(PromoWindowPlacement, SavedTextsAndTheirReading) {
    const std::string saved = promoWindowSavedText(QSizeF(1440, 850), QRectF(920, 451, 380, 349));
    EXPECT_EQ(saved, "{1440, 850}:{{920, 451}, {380, 349}}");
    EXPECT_EQ(promoWindowSavedText(QSizeF(1440, 850), QRectF(-0.5, 12.25, 380, 349)),
              "{1440, 850}:{{-0.5, 12.25}, {380, 349}}");

    struct Case {
        std::optional<std::string> text;
        std::optional<QRectF> frame;
        bool remove;
    };
    const Case cases[] = {
        {saved, QRectF(920, 451, 380, 349), false},
        {"{1440,850}:{ {-0.5, 12.25},{380, 349} }", QRectF(-0.5, 12.25, 380, 349), false},
        {std::nullopt, std::nullopt, false},
        {"{1920, 1050}:{{920, 451}, {380, 349}}", std::nullopt, true},  // another screen size
        {"junk", std::nullopt, true},
        {"{1440, 850}", std::nullopt, true},
        {"{1440, 850}:{{1, 2}, {3, 4}}:x", std::nullopt, true},
        {"{1440, 850}:{{1, 2}, {3}}", std::nullopt, true},
        {"{1440, 850}:{{a, 2}, {3, 4}}", std::nullopt, true},
        {"", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("none"));
        const PromoSavedFrame read = promoReadSavedFrame(c.text, QSizeF(1440, 850));
        EXPECT_EQ(read.frame, c.frame);
        EXPECT_EQ(read.remove, c.remove);
    }
}

TEST(PromoWindowPlacement, TheAnchorPointGoesToThePosition) {
    const QSizeF size(400, 300);
    EXPECT_EQ(promoAnchoredOrigin({500, 500}, size, {0, 0}), QPointF(500, 500));
    EXPECT_EQ(promoAnchoredOrigin({500, 500}, size, {0.5, 0.5}), QPointF(300, 350));
    EXPECT_EQ(promoAnchoredOrigin({500, 500}, size, {1, 1}), QPointF(100, 200));
}

}  // namespace
