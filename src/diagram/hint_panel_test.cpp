// The hint panel: its sizing rule, when its look is applied again, hiding on deactivation and
// on a close post, and a PNG of a filled hint in build/screenshots.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>

#include "diagram/hint_panel.h"

TEST(HintPanel, SizingLookAndHiding) {
    PanelController panel;
    panel.setPathText("x", "", std::nullopt, "");
    ASSERT_NE(panel.attachedWindow(), nullptr);
    EXPECT_EQ(panel.attachedWindow()->height(), 30);
    EXPECT_GE(panel.attachedWindow()->width(), 165);
    EXPECT_TRUE(panel.attachedWindow()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(panel.attachedWindow()->testAttribute(Qt::WA_ShowWithoutActivating));

    panel.setPathText("<b>Photos</b>", "1.23 GB", std::nullopt, "Size:");
    const int looks = panel.lookApplications();
    EXPECT_GT(panel.attachedWindow()->height(), 30);
    panel.setPathText("<b>Photos</b>", "1.23 GB", std::nullopt, "Size:");
    EXPECT_EQ(panel.lookApplications(), looks);  // same size, look kept

    panel.setFrameTopLeftPoint(QPointF(100, 200), 14);
    EXPECT_EQ(panel.attachedWindow()->x(), 114);
    QDir().mkpath("screenshots");
    EXPECT_TRUE(panel.attachedWindow()->grab().save("screenshots/diagram-hint.png"));

    platform::NotificationCenter::defaultCenter().post("applicationIsDeactivating");
    EXPECT_EQ(panel.attachedWindow(), nullptr);
    panel.showPanel();
    platform::NotificationCenter::defaultCenter().post("performCloseHintPanel");
    EXPECT_EQ(panel.attachedWindow(), nullptr);
    platform::NotificationCenter::defaultCenter().post("applicationActivated");
    EXPECT_EQ(panel.attachedWindow(), nullptr);
}
