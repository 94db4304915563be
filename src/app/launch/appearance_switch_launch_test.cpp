// The look switched while the program runs, with the review sheet and the settings open: what
// was built in one look shows the other's colours at once, read from the pixels a user sees.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/launch/launch_test_support.h"
#include "app/launch/outline_columns_test_support.h"
#include "app/preferences/preferences_wc.h"
#include "app/state/app_appearance.h"
#include "design_tokens/figma_color.h"
#include "lists/outline/outline_cells.h"
#include "testsupport/screenshot.h"
#include "testsupport/window_events.h"

namespace {

namespace ev = testsupport;

int distance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// How many opaque pixels of `picture` lie within `tolerance` of `color` in every channel.
int pixelsNear(const QImage& picture, QColor color, int tolerance = 10) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() == 255 && distance(pixel, color) <= tolerance) ++count;
        }
    return count;
}

class LookSwitchWhileOpenTest : public launchtest::LaunchOnMachine {
protected:
    LookSwitchWhileOpenTest() {
        for (int f = 1; f < 4; ++f)
            file(volume + "/folder" + std::to_string(f) + "/file" + std::to_string(f), 409600u * static_cast<std::size_t>(f));
    }
    ~LookSwitchWhileOpenTest() override {
        AppAppearanceManager::shared().setMode(AppAppearanceType::dark);
        PreferencesWC::resetSharedForTesting();
    }

    std::vector<QAbstractItemView*> outlines() { return launchtest::outlineColumns(&window()); }
    static QModelIndex row(QAbstractItemView* view, int r) { return launchtest::outlineRow(view, r); }
    static QRect checkboxOf(QAbstractItemView* view, int r) { return launchtest::outlineCheckbox(view, r).toRect(); }

    QPointer<QAbstractItemView> list_;
    QPointer<QWidget> value_;

    // Everything a user sees in the other look once the look changes to `look`.
    void thereAndBackAgain(AppAppearanceType first, bool underReview = false);


    void expectLook(Appearance look, const char* name) {
        SCOPED_TRACE(name);
        const Appearance other = look == Appearance::dark ? Appearance::light : Appearance::dark;
        windowtest::pump(0.3);

        const Color menuText = FigmaColor::color(636);
        const QImage menu = window().findChild<QMenuBar*>()->grab().toImage();
        EXPECT_GT(pixelsNear(menu, menuText.qColor(look)), 0) << "the menu titles lack the look's text colour";
        EXPECT_EQ(pixelsNear(menu, menuText.qColor(other)), 0) << "the menu titles keep the other look's colour";

        // An unticked box: its middle is the look's box fill, its edge the look's stroke.
        // Kept from before the sheet: it hides the lists from the search by name.
        ASSERT_TRUE(list_);
        QAbstractItemView* list = list_;
        ASSERT_TRUE(qobject_cast<OutlineFileCellView*>(list->itemDelegateForIndex(row(list, 1))));
        const QRect box = checkboxOf(list, 1);
        const QImage boxes = list->viewport()->grab(box).toImage();
        EXPECT_TRUE(saveScreenshot(list->grab().toImage(), QStringLiteral("launch/look_switched_list"),
                                   look == Appearance::dark ? "-dark" : ""));
        EXPECT_LE(distance(boxes.pixelColor(box.width() / 2, box.height() / 2),
                           FigmaColor::varPopupsCheckboxBg.color().qColor(look)), 12)
            << "the unticked box's fill";
        EXPECT_LE(distance(boxes.pixelColor(0, box.height() / 2), FigmaColor::varPopupsCheckboxStroke.color().qColor(look)),
                  40)
            << "the unticked box's outline";

        const Color valueText = FigmaColor::color(1066);
        QWidget* value = value_;
        ASSERT_TRUE(value);
        const QImage values = value->grab().toImage();
        EXPECT_EQ(pixelsNear(values, valueText.qColor(other), 4), 0) << "a preview value in the other look's colour";
        EXPECT_EQ(value->palette().color(QPalette::WindowText), valueText.qColor(look));

        // The main button's accent plate beside its title (at rest or under the pointer), and the title.
        QWidget* remove = ev::findControl(&window(), "removeList.remove.button");
        ASSERT_TRUE(remove);
        const QColor plate = remove->grab().toImage().pixelColor(12, remove->height() / 2);
        EXPECT_LE(std::min(distance(plate, FigmaColor::dodgerBlue700.color().qColor(look)),
                           distance(plate, FigmaColor::dodgerBlue800.color().qColor(look))),
                  6)
            << "the Remove button's plate";
        QWidget* sheet = remove->window();
        const QImage title = sheet->grab(QRect(remove->mapTo(sheet, QPoint()), remove->size())).toImage();
        EXPECT_GT(pixelsNear(title, FigmaColor::varButtonsMainTxt.color().qColor(look), 24), 0) << "the Remove title";

    }
};

TEST_F(LookSwitchWhileOpenTest, BothWaysWithTheReviewAndTheSettingsOpenEveryColourFollows) {
    AppAppearanceManager::shared().setMode(AppAppearanceType::dark);
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(activateWindow());
    windowtest::pump(1.5);

    // A file of the biggest folder is ticked and previewed; the next folder's box stays empty.
    QAbstractItemView* first = outlines().front();
    list_ = first;
    ev::click(first->viewport(), first->visualRect(row(first, 0)).center());
    windowtest::pump(0.3);
    ASSERT_EQ(outlines().size(), 2u);
    QAbstractItemView* inner = outlines().back();
    ev::click(inner->viewport(), checkboxOf(inner, 0).center());
    ev::click(inner->viewport(), inner->visualRect(row(inner, 0)).center());
    ASSERT_TRUE(windowtest::runUntil([&] { return value_ = ev::findControl(&window(), "previewMetadataRow.value.label"); }, 5));

    ev::keyClick(&window(), Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(windowtest::runUntil([&] { return PreferencesWC::shared().window() && PreferencesWC::shared().window()->isVisible(); }, 5));

    QWidget* review = ev::findControl(&window(), "doCollection.action.button");
    ASSERT_TRUE(review && review->isEnabled());
    ev::click(review);
    ASSERT_TRUE(windowtest::runUntil([&] { return ev::findControl(&window(), "removeList.remove.button"); }, 5));
    windowtest::pump(0.8);

    AppAppearanceManager::shared().setMode(AppAppearanceType::light);
    expectLook(Appearance::light, "dark to light");
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/look_switched_under_review")));
    AppAppearanceManager::shared().setMode(AppAppearanceType::dark);
    expectLook(Appearance::dark, "light to dark");
    EXPECT_TRUE(saveScreenshot(window().grab().toImage(), QStringLiteral("launch/look_switched_under_review"), "-dark"));
}

// The bounds of the pixels in which two pictures of one window differ (empty: none).
QRect differences(const QImage& before, const QImage& after) {
    QRect differs;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y)
        for (int x = 0; x < std::min(before.width(), after.width()); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) differs |= QRect(x, y, 1, 1);
    return differs;
}

// Launched in `first`, over to the other look and back again: whatever took a colour once and
// missed the change, or came back with it, shows as pixels that differ from before.
void LookSwitchWhileOpenTest::thereAndBackAgain(AppAppearanceType first, bool underReview) {
    const AppAppearanceType other = first == AppAppearanceType::light ? AppAppearanceType::dark : AppAppearanceType::light;
    AppAppearanceManager::shared().setMode(first);
    ASSERT_TRUE(launchAndScan());
    ASSERT_TRUE(activateWindow());
    ev::keyClick(&window(), Qt::Key_Comma, Qt::ControlModifier);
    QWidget* settings = nullptr;
    ASSERT_TRUE(windowtest::runUntil([&] { return (settings = PreferencesWC::shared().window()) && settings->isVisible(); }, 5));
    if (underReview) {
        QAbstractItemView* list = outlines().front();
        ev::click(list->viewport(), checkboxOf(list, 0).center());
        ev::click(ev::findControl(&window(), "doCollection.action.button"));
        ASSERT_TRUE(windowtest::runUntil([&] { return ev::findControl(&window(), "removeList.remove.button"); }, 5));
        // The pointer away from the buttons, which would show their hover.
        ev::hover(ev::findControl(&window(), "removeList.remove.button"), QPoint(-300, -300));
    }
    windowtest::pump(2.0);
    const QImage window0 = window().grab().toImage();
    const QImage settings0 = settings->grab().toImage();
    AppAppearanceManager::shared().setMode(other);
    windowtest::pump(0.5);
    AppAppearanceManager::shared().setMode(first);
    windowtest::pump(0.5);
    for (const auto& [name, before, after] : {std::tuple("window", window0, window().grab().toImage()),
                                              std::tuple("settings", settings0, settings->grab().toImage())}) {
        const QRect differs = differences(before, after);
        EXPECT_EQ(before.size(), after.size()) << name;
        EXPECT_TRUE(differs.isEmpty()) << name << ": pixels differ in " << differs.x() << "," << differs.y() << " "
                                       << differs.width() << "x" << differs.height();
    }
}

TEST_F(LookSwitchWhileOpenTest, FromLightThereAndBackAgainTheWindowAndTheSettingsAreAsTheyWere) {
    thereAndBackAgain(AppAppearanceType::light);
}

TEST_F(LookSwitchWhileOpenTest, FromDarkThereAndBackAgainTheWindowAndTheSettingsAreAsTheyWere) {
    thereAndBackAgain(AppAppearanceType::dark);
}

TEST_F(LookSwitchWhileOpenTest, FromDarkThereAndBackAgainTheReviewIsAsItWas) {
    thereAndBackAgain(AppAppearanceType::dark, true);
}

TEST_F(LookSwitchWhileOpenTest, FromLightThereAndBackAgainTheReviewIsAsItWas) {
    thereAndBackAgain(AppAppearanceType::light, true);
}

}  // namespace
