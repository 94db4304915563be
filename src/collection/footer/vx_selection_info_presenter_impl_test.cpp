/*
 * Checks the footer from the model down to the label texts: first the display decision alone, then
 * the presenter with fake models, then the factory's look and size text, and last the localized
 * words. The fake model's fields are set directly and its listeners hear of it through changed(),
 * so a test decides when a refresh happens and can tell a missing one from a needless one. The
 * threaded test uses a real summary instead and drains the main run loop to receive its events.
 */
#include "collection/footer/vx_selection_info_presenter_impl.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "collection/footer/files_size_view_controller_localizable.h"
#include "collection/footer/footer_test_support.h"
#include "collection/footer/selection_info_display.h"
#include "collection/footer/vx_selection_info_presenter_impl_factory.h"
#include "collection/selection_info_state.h"
#include "design_tokens/common_controls/resource_bundle_accessor.h"
#include "design_tokens/figma_color.h"
#include "localization/text_table_test_support.h"
#include "platform/run_loop.h"
#include "widgets/figma_text_style.h"

namespace {

using namespace footertest;
using Mode = SelectionInfoMode;

// One translated entry in the package bundle, so the footer's table is seen to read it there.
[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new localization::test_support::TestBundleEnvironment([](auto& bundle) {
        // The last test reads this entry back, with the count 3 in place of "%d".
        bundle.addResource(std::string(VXCommonCocoaControls::kBundleName) +
                               ".bundle/en.lproj/FilesSizeViewControllerLocalizable.strings",
                           "\"TaskCountKey\" = \"%d tasks waiting\";\n");
    }));

// Several passes, so that work queued by earlier work gets its turn too.
void drainMainQueue() {
    for (int i = 0; i < 3; ++i) platform::RunLoop::main().processPending();
}

std::string textOf(const AttributedString& text) { return text.string(); }

// The text is captured by value, so the function can outlive the argument. It ignores the byte
// count, which lets a case pair any text with any size.
VXSelectionInfoSizeConverter fixedText(std::string text) {
    return [text](std::int64_t) { return text; };
}

TEST(SelectionInfoDisplay, ModeAndVisibilityFollowTheTotalsAndTheFlag) {
    struct Case {
        std::int64_t count, size;
        Mode modelMode;
        bool hideEmpty;
        bool hidden;
        Mode shown;
    };
    // Count 0 beside size 500 gives sizeOnly when the flag is on, but beside size -5 both halves
    // stay: negative totals do not make the other half give way. With both totals 0 the footer is
    // hidden and the mode remains the model's own.
    const Case cases[] = {
        {0, 0, Mode::sizeAndCount, true, true, Mode::sizeAndCount},
        {0, 500, Mode::sizeAndCount, true, false, Mode::sizeOnly},
        {0, 500, Mode::sizeAndCount, false, false, Mode::sizeAndCount},
        {3, 0, Mode::sizeAndCount, true, false, Mode::countOnly},
        {3, 500, Mode::sizeAndCount, true, false, Mode::sizeAndCount},
        {0, 500, Mode::countOnly, true, false, Mode::countOnly},  // only the two-halves mode gives way
        {-2, -5, Mode::sizeAndCount, true, false, Mode::sizeAndCount},
        {0, -5, Mode::sizeAndCount, true, false, Mode::sizeAndCount},
    };
    // Three digits, as in the presenter's own formatter.
    const CompactDecimalFormatter formatter(3);
    for (const Case& c : cases) {
        auto info = fakeInfo(c.count, c.size, c.modelMode);
        const auto display = selectionInfoDisplay(info.get(), c.hideEmpty, {}, formatter);
        // Stops the test here, since the next checks would otherwise read an empty optional.
        ASSERT_TRUE(display);
        EXPECT_EQ(display->hidden, c.hidden) << c.count << " " << c.size;
        EXPECT_EQ(display->mode, c.shown) << c.count << " " << c.size << " hide " << c.hideEmpty;
    }
    // A missing model gives no display at all, unlike an empty one, which gives a display marked
    // hidden.
    EXPECT_EQ(selectionInfoDisplay(nullptr, false, {}, formatter), std::nullopt);
}

TEST(SelectionInfoDisplay, TheSizeTextSplitsAtItsOnlySpace) {
    struct Case {
        const char* converted;
        std::int64_t size;
        bool unavailable;
        const char* value;
        const char* unit;
    };
    // Only a text with exactly one space is split. "1 2 KB" has two and "1.2  GB" a double one, so
    // both stay whole in the value and the unit is empty. The dash replaces the number when the
    // size is 0 and marked unavailable: "0 KB" becomes a dash with "KB", while "Zero", which has
    // no unit to split off, stays.
    const Case cases[] = {
        {"1.2 GB", 1'200'000'000, false, "1.2", "GB"},
        {"12", 12, false, "12", ""},
        {"1 2 KB", 12'000, false, "1 2 KB", ""},
        {"1.2  GB", 5, false, "1.2  GB", ""},
        {"", 5, false, "", ""},
        {"0 KB", 0, true, "\u2013", "KB"},
        {"0 KB", 0, false, "0", "KB"},
        {"3 KB", 3000, true, "3", "KB"},  // a size of its own stays
        {"Zero", 0, true, "Zero", ""},
        {"-1.2 KB", -1200, false, "-1.2", "KB"},
    };
    const CompactDecimalFormatter formatter(3);
    for (const Case& c : cases) {
        auto info = fakeInfo(1, c.size);
        info->unavailable = c.unavailable;
        const auto display = selectionInfoDisplay(info.get(), false, fixedText(c.converted), formatter);
        EXPECT_EQ(display->sizeValue, c.value) << '"' << c.converted << '"';
        EXPECT_EQ(display->sizeUnit, c.unit) << '"' << c.converted << '"';
    }
    // The size is 5, so the empty value comes from the missing converter and not from an empty
    // model.
    auto info = fakeInfo(1, 5);
    EXPECT_EQ(selectionInfoDisplay(info.get(), false, {}, formatter)->sizeValue, "") << "no converter: no size texts";
}

TEST(SelectionInfoPresenter, TheCountIsCompactAndItsStyleChangesAtTen) {
    struct Case {
        std::int64_t count;
        bool withAlternative;
        const char* value;
        Color mark;
    };
    // The alternative style starts at 10 and only where the look has one; 9 and -3 keep the
    // ordinary mark. With three significant digits 1234 becomes "1.23K".
    const Case cases[] = {
        {9, true, "9", kValueMark},        {10, true, "10", kAlternativeMark},
        {10, false, "10", kValueMark},     {999, true, "999", kAlternativeMark},
        {1234, true, "1.23K", kAlternativeMark}, {-3, true, "-3", kValueMark},
    };
    for (const Case& c : cases) {
        // A new presenter for each case, so no text or style is left over from the one before.
        VXSelectionInfoPresenterImpl presenter(markingLook(c.withAlternative));
        auto info = fakeInfo(c.count, 1);
        info->unit = "Things";
        presenter.show(info);
        VXFilesSizePresenterImpl& count = presenter.countPresenter();
        EXPECT_EQ(textOf(count.valueAttributedString()), c.value);
        // Each style of the marking look leaves its own color, so the mark tells which style made
        // the text.
        EXPECT_EQ(markOf(count.valueAttributedString()), c.mark) << c.count << " alternative " << c.withAlternative;
        EXPECT_EQ(textOf(count.metrixAttributedString()), "Things");
        EXPECT_EQ(markOf(count.metrixAttributedString()), kMetrixMark);
        // The model has no state text of its own here, so the localized word fills in.
        EXPECT_EQ(textOf(count.stateAttributedString()), "selected");
        EXPECT_EQ(markOf(count.stateAttributedString()), kStateMark);
    }
}

TEST(SelectionInfoPresenter, ShowsTheModelsTextsAndHidesWithoutOne) {
    VXSelectionInfoPresenterImpl presenter(markingLook(false));
    // isHidden() reads the widget's own hidden flag. isVisible() would be of no use, as the view
    // is never put on the screen and would be false throughout.
    EXPECT_TRUE(presenter.view()->isHidden()) << "no model yet";
    EXPECT_EQ(presenter.currentMode(), std::nullopt);
    EXPECT_EQ(presenter.sizePresenter().vc().sizeField()->objectName(), "selectedSize.value.label");
    EXPECT_EQ(presenter.countPresenter().vc().stateField()->objectName(), "selectedCount.state.label");
    EXPECT_EQ(textOf(presenter.sizePresenter().stateAttributedString()), "selected");

    auto info = fakeInfo(12, 1'200'000'000);
    info->state = "to remove";
    // Set before show(), because setting a converter does not refresh by itself.
    presenter.setSizeConverter(fixedText("1.2 GB"));
    presenter.show(info);
    EXPECT_FALSE(presenter.view()->isHidden());
    EXPECT_EQ(presenter.currentMode(), Mode::sizeAndCount);
    EXPECT_EQ(textOf(presenter.sizePresenter().valueAttributedString()), "1.2");
    EXPECT_EQ(markOf(presenter.sizePresenter().valueAttributedString()), kValueMark);
    EXPECT_EQ(textOf(presenter.sizePresenter().metrixAttributedString()), "GB");
    EXPECT_EQ(textOf(presenter.countPresenter().stateAttributedString()), "to remove");
    EXPECT_EQ(textOf(presenter.sizePresenter().stateAttributedString()), "selected") << "the size half keeps its word";

    info->state.reset();
    info->count = 0;
    info->size = 0;
    // One call after all three edits, so the refresh sees them together: no state text and both
    // totals 0.
    info->changed();
    EXPECT_TRUE(presenter.view()->isHidden());
    // The word has replaced "to remove" although the footer is hidden: a hidden display still
    // updates the texts.
    EXPECT_EQ(textOf(presenter.countPresenter().stateAttributedString()), "selected");

    // changed() is left out on purpose, so only the flag's own refresh can pick up the 7. With
    // count 0 and the flag on, the mode becomes sizeOnly.
    info->size = 7;
    presenter.setHideEmptyComponent(true);
    EXPECT_EQ(presenter.currentMode(), Mode::sizeOnly) << "the flag refreshes";
    presenter.show(nullptr);
    EXPECT_TRUE(presenter.view()->isHidden());
}

TEST(SelectionInfoPresenter, TheHalvesAreArrangedOnlyWhenTheModeChanges) {
    // Declared before the stranger below, which is therefore destroyed first and leaves its
    // parent. In the other order the container would delete it as a child and the unique_ptr would
    // delete it again.
    VXSelectionInfoPresenterImpl presenter(markingLook(false));
    auto info = fakeInfo(2, 100);
    presenter.show(info);
    VXSelectionInfoViewController& vc = presenter.vc();
    // Arranging empties the containers: a stranger left there shows whether it ran.
    auto stranger = std::make_unique<QWidget>(vc.leftContainerView());
    // The new size and the flag each cause a refresh, but count 2 and size 300 keep both halves,
    // so the mode stays sizeAndCount.
    info->size = 300;
    info->changed();
    presenter.setHideEmptyComponent(false);
    EXPECT_EQ(stranger->parentWidget(), vc.leftContainerView()) << "the same mode again arranges nothing";

    // The count is still 2 at this point, so the flag alone changes nothing; the mode moves to
    // sizeOnly with the zero count and the changed() call.
    presenter.setHideEmptyComponent(true);
    info->count = 0;
    info->changed();
    EXPECT_EQ(presenter.currentMode(), Mode::sizeOnly);
    // Arranging has taken the stranger out of the container, so it has no parent and the
    // unique_ptr is its only owner.
    EXPECT_EQ(stranger->parentWidget(), nullptr);
    EXPECT_EQ(presenter.sizePresenter().vc().view()->parentWidget(), vc.leftContainerView());
}

TEST(SelectionInfoPresenter, ListensOnlyToItsCurrentModel) {
    VXSelectionInfoPresenterImpl presenter(markingLook(false));
    auto first = fakeInfo(1, 1);
    auto second = fakeInfo(2, 2);
    presenter.show(first);
    presenter.setSelectionInfo(second);
    // Only the registration has moved to the second model; the texts are still those of the first.
    EXPECT_EQ(textOf(presenter.countPresenter().valueAttributedString()), "1") << "setting does not refresh";
    first->count = 5;
    first->changed();
    // A call from the old model would refresh from the current one and show "2", so the unchanged
    // "1" shows that the old registration is gone.
    EXPECT_EQ(textOf(presenter.countPresenter().valueAttributedString()), "1") << "the old model is not heard";
    second->changed();
    EXPECT_EQ(textOf(presenter.countPresenter().valueAttributedString()), "2");
}

TEST(SelectionInfoPresenter, ASummaryUpdatedOnAnotherThreadReachesTheFooterOnTheMainThread) {
    auto state = SelectionInfoState::make();
    auto presenter = VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
    presenter->showWithSelectionInfoState(state);
    EXPECT_TRUE(presenter->view()->isHidden()) << "a new summary is empty";

    // updateSize takes the size first and the count second, while SelectionTotals at the end of
    // this test lists the count first. Joining at once means the update is complete before the
    // next check, so a footer that is still hidden is waiting for the main loop and not for the
    // thread.
    std::thread([&] { state->updateSize(1'200'000'000, 12); }).join();
    EXPECT_TRUE(presenter->view()->isHidden()) << "not before the main thread runs";
    drainMainQueue();
    EXPECT_FALSE(presenter->view()->isHidden());
    EXPECT_EQ(textOf(presenter->sizePresenter().valueAttributedString()), "1.2");
    EXPECT_EQ(textOf(presenter->sizePresenter().metrixAttributedString()), "GB");
    EXPECT_EQ(textOf(presenter->countPresenter().valueAttributedString()), "12");
    EXPECT_EQ(textOf(presenter->countPresenter().metrixAttributedString()), "Items");

    // Released with an event on its way: the summary calls nobody.
    state->updateSize(5, 1);
    // Destroyed before the loop runs, while the event is still queued. A listener left registered
    // would be called here through a reference to a dead presenter.
    presenter.reset();
    drainMainQueue();
    // A second update after the presenter's end covers the case where the event is also created
    // without it.
    std::thread([&] { state->updateSize(7, 2); }).join();
    drainMainQueue();
    // The summary itself keeps working and holds the last update, count 2 and size 7.
    EXPECT_EQ(state->selectedTotals(), (SelectionTotals{2, 7}));
}

TEST(SelectionInfoPresenterFactory, BuildsTheCollectionsLook) {
    auto presenter = VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
    const VXSelectionInfoUIConfigurator& look = presenter->configurator();
    EXPECT_EQ(look.borderWidth, 1);
    EXPECT_EQ(look.cornerRadius, 14);
    EXPECT_EQ(look.fillColor, Color());
    EXPECT_EQ(look.strokeColors, (std::vector<Color>{Color(), Color()}));
    ASSERT_TRUE(look.separatorConfigurator);
    EXPECT_EQ(look.separatorConfigurator->color, FigmaColor::varFooterSeparate.color());
    // Without an alternative style the value style is used for all counts.
    EXPECT_EQ(look.alternativeValueStyle, nullptr);
    const VXSelectionInfoUILayoutConfigurator& l = look.layoutConfigurator;
    // Compared by position, so exchanged values such as the leadings 8 and 3 would show. An
    // exchange among the five leading zeros would not.
    EXPECT_EQ((std::vector<double>{l.distanceBetweenViews, l.leftCounterMinWidth, l.rightCounterMinWidth,
                                   l.leftContainerMinWidth, l.rightContainerMinWidth, l.leftCounterTrailingDistance,
                                   l.rightCounterTrailingDistance, l.leftContainerInfoDistance,
                                   l.rightContainerInfoDistance, l.valueCenterPosition, l.metrixCenterPosition,
                                   l.stateCenterPosition, l.leftCounterLeading, l.rightCounterLeading}),
              (std::vector<double>{0, 0, 0, 0, 0, 3, 3, 6, 6, -1, -7, 5, 8, 3}));

    // The style member is a reference into the presenter's configurator, so the cases are valid
    // only while the presenter lives.
    struct StyleCase {
        const VXSelectionInfoUIConfigurator::Style& style;
        FigmaTextStyle textStyle;
        FigmaColor color;
        ParagraphStyle::Alignment alignment;
    };
    const StyleCase styles[] = {
        {look.valueStyle, FigmaTextStyle::largetitle, FigmaColor::varFooterTitle, ParagraphStyle::Alignment::center},
        {look.metrixStyle, FigmaTextStyle::footnote1, FigmaColor::varFooterSubtitle, ParagraphStyle::Alignment::left},
        {look.stateStyle, FigmaTextStyle::footnote3, FigmaColor::varFooterBody, ParagraphStyle::Alignment::left},
    };
    for (const StyleCase& s : styles) {
        ASSERT_TRUE(s.style);
        // Styles are compared by what they do to a sample text: the attributes at its first
        // character give the font, color and alignment.
        const TextAttributes attributes = s.style->attributedString("12").attributesAt(0);
        ASSERT_TRUE(attributes.font);
        EXPECT_EQ(attributes.font->size, s.textStyle.textStyleData().size) << s.textStyle.styleName();
        EXPECT_EQ(attributes.foregroundColor, s.color.color()) << s.textStyle.styleName();
        ASSERT_TRUE(attributes.paragraphStyle);
        EXPECT_EQ(attributes.paragraphStyle->alignment, s.alignment) << s.textStyle.styleName();
    }
    // Checks that the factory has installed its converter, which a presenter made directly does
    // not have.
    EXPECT_EQ(presenter->sizeConverter()(1'200'000'000), "1.2 GB");
}

TEST(SelectionInfoPresenterFactory, TheSizeTextOfANegativeCountCarriesAMinus) {
    EXPECT_EQ(selectionFooterSizeText(1200), "1.2 KB");
    EXPECT_EQ(selectionFooterSizeText(-1200), "-1.2 KB");
    // The smallest 64-bit value has no positive counterpart, so a plain negation would overflow.
    // Only the sign is checked, not the digits.
    EXPECT_EQ(selectionFooterSizeText(std::numeric_limits<std::int64_t>::min()).front(), '-');
}

TEST(FilesSizeViewControllerLocalizable, CountsTakeTheSingularForOneAndTheTableIsThePackages) {
    // Only 1 takes the singular; 0 goes with the plural, like 2.
    for (auto [count, items, issues] : std::vector<std::tuple<std::int64_t, const char*, const char*>>{
             {0, "Items", "Issues"}, {1, "Item", "Issue"}, {2, "Items", "Issues"}}) {
        EXPECT_EQ(FilesSizeViewControllerLocalizable::itemsCountLabel(count), items) << count;
        EXPECT_EQ(FilesSizeViewControllerLocalizable::issuesCountLabel(count), issues) << count;
    }
    EXPECT_EQ(FilesSizeViewControllerLocalizable::selectedLabel(), "selected");
    EXPECT_EQ(FilesSizeViewControllerLocalizable::fileLabel(), "File");
    EXPECT_EQ(FilesSizeViewControllerLocalizable::selectedSizeAccessibilityLabel(), "Selected Size");
    EXPECT_EQ(FilesSizeViewControllerLocalizable::selectedCountAccessibilityLabel(), "Selected Count");
    EXPECT_EQ(FilesSizeViewControllerLocalizable::taskLabel(3), "3 tasks waiting") << "from the package bundle";
}

}  // namespace
