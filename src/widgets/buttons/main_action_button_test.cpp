#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "design_tokens/figma_color.h"
#include "testsupport/screenshot.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "widgets/buttons/main_action_button.h"

namespace {

// The colour of the label's text, as its attributed string carries it.
QColor labelColor(const MainActionButtonContent& content) {
    const AttributedString& text = content.titleLabel()->attributedString();
    if (text.length() == 0) return {};
    const std::optional<Color> color = text.attributesAt(0).foregroundColor;
    return color ? color->qColor() : QColor();
}

struct Panel {
    QWidget root;
    MainActionButton* button = new MainActionButton(&root);
    Panel() {
        root.resize(260, 60);
        button->setGeometry(20, 12, 220, 36);
    }
};

}  // namespace

TEST(MainActionButtonTest, WithoutAParentThereIsNoContent) {
    MainActionButton button;
    button.setTitle("Review to Remove");
    button.awakeFromNib();
    EXPECT_EQ(button.content(), nullptr);
    button.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.title(), "Review to Remove");
}

TEST(MainActionButtonTest, AnEarlyTitleReachesTheLabelAndDisablingSwapsArrowAndColour) {
    Panel panel;
    panel.button->setTitle("Scan");
    panel.button->awakeFromNib();
    MainActionButtonContent* content = panel.button->content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->parentWidget(), &panel.root);
    EXPECT_EQ(content->geometry(), panel.button->geometry());
    EXPECT_EQ(content->titleLabel()->attributedString().string(), "Scan");
    EXPECT_EQ(content->arrowImageName(), "choose_action_arrow");
    EXPECT_EQ(labelColor(*content), FigmaColor::varButtonsMainTxt.color().qColor());

    panel.button->setEnabled(false);
    panel.button->setTitle("Review to Remove");
    EXPECT_EQ(content->arrowImageName(), "choose_action_arrow_disabled");
    EXPECT_EQ(labelColor(*content), FigmaColor::varButtonsMainTxtDisabled.color().qColor());
    EXPECT_EQ(content->titleLabel()->attributedString().string(), "Review to Remove");
    panel.button->setEnabled(true);
    EXPECT_EQ(content->arrowImageName(), "choose_action_arrow");
    EXPECT_EQ(labelColor(*content), FigmaColor::varButtonsMainTxt.color().qColor());

    // The button draws its own title invisibly, and its disabled picture at full opacity.
    EXPECT_EQ(panel.button->style().textColor().qColor().alpha(), 0);
    EXPECT_EQ(panel.button->style().alphaValueForDisabledState(), 1.0);
}

TEST(MainActionButtonTest, TheRowKeepsTenPointsFromTheRightAndPressesReachTheButton) {
    Panel panel;
    panel.button->setTitle("A title far too long to fit into the main action button");
    panel.button->awakeFromNib();
    MainActionButtonContent* content = panel.button->content();
    EXPECT_LE(content->optionsButton()->geometry().right() + 1, content->width() - MainActionButtonContent::kTrailingInset);
    EXPECT_TRUE(content->titleLabel()->shownText().endsWith(QChar(0x2026)));

    QSignalSpy clicked(panel.button, &QAbstractButton::clicked);
    QSignalSpy options(content->optionsButton(), &QAbstractButton::clicked);
    const QPointF onLabel = content->titleLabel()->geometry().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, onLabel, content->mapToGlobal(onLabel), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(content, &event);
    }
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(options.count(), 0);
}

TEST(MainActionButtonTest, Screenshots) {
    for (const auto& look : kScreenshotLooks) {
        ScopedCurrentAppearance current(look.appearance);
        QWidget root;
        root.setAutoFillBackground(true);
        // On the bar the button lies in: its disabled colours are meant for that ground.
        QPalette palette;
        palette.setColor(QPalette::Window, FigmaColor::varFooterBg.color().qColor());
        root.setPalette(palette);
        root.resize(260, 104);
        auto* enabled = new MainActionButton(&root);
        enabled->setGeometry(20, 12, 220, 36);
        enabled->setTitle("Review to Remove");
        enabled->awakeFromNib();
        auto* disabled = new MainActionButton(&root);
        disabled->setGeometry(20, 56, 220, 36);
        disabled->setTitle("Review to Remove");
        disabled->awakeFromNib();
        disabled->setEnabled(false);
        root.show();
        EXPECT_TRUE(saveScreenshot(root.grab().toImage(), "widgets/main_action_button", look.suffix));
    }
}
