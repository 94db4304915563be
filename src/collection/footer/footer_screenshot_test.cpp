// The collection's footer as the factory makes it, on the footer's background: both halves
// ("1.2 GB" and "12 Items"), a large count, the size half alone and the count half alone; and
// one footer with visible strokes. Light and dark, written to build/screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <memory>
#include <vector>

#include "VXCocoaPackage/painted/render_test_support.h"
#include "collection/footer/footer_test_support.h"
#include "collection/footer/vx_selection_info_presenter_impl_factory.h"
#include "design_tokens/figma_color.h"
#include "foundation/appearance.h"
#include "testsupport/screenshot.h"
#include "widgets/text_style_applier_generator.h"

namespace {

using namespace footertest;
using Mode = SelectionInfoMode;

// The collection panel's footer strip.
class Strip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The temporary painter is destroyed at the end of the statement, which ends painting before
    // the event handler returns.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), FigmaColor::varFooterBg.color().qColor()); }
};

struct Sample {
    const char* caption;
    std::int64_t count, size;
    bool hideEmpty;
};

// Takes the factory's look as a starting point, edits a copy of it and builds a separate presenter
// from the result. The factory's own presenter is dropped on return.
std::unique_ptr<VXSelectionInfoPresenterImpl> strokedFooter() {
    auto factory = VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
    VXSelectionInfoUIConfigurator look = factory->configurator();
    look.fillColor = lightDarkColor(0x0B3A60, 0x061F33);
    look.strokeColors = std::vector<Color>{lightDarkColor(0x4F86B5, 0x2B4E69), lightDarkColor(0x0B3A60, 0x0A2A44)};
    look.layoutConfigurator.distanceBetweenViews = 6;
    look.separatorConfigurator.reset();  // the gap parts the halves
    auto presenter = std::make_unique<VXSelectionInfoPresenterImpl>(look);
    // This presenter is constructed directly, so the size converter is set here by hand.
    presenter->setSizeConverter(selectionFooterSizeText);
    return presenter;
}

TEST(FooterScreenshotTest, TheFooterInItsModes) {
    // The order matters: the mode checks below read indexes 2 and 3, and the last sample is the
    // one that gets the stroked footer.
    const Sample samples[] = {{"both halves", 12, 1'200'000'000, false},
                              {"a large count", 1234, 987'654'321'000, false},
                              {"size only (mode 0)", 0, 1'200'000'000, true},
                              {"count only (mode 1)", 12, 0, true},
                              {"one item, stroked halves", 1, 4'200, false}};
    constexpr int kWidth = 320, kHeight = 48, kGap = 22;
    for (const auto& look : kScreenshotLooks) {
        // Declared before the sheet, so the appearance is in force while the widgets are built,
        // shown and rendered, and ends only after they are gone.
        ScopedScreenshotLook current(look.appearance);
        SampleSheet sheet;
        // The width leaves 20 pixels on each side of a strip. Five rows of 48 + 22 plus 16 give a
        // height of 366, with 8 pixels above the first caption.
        sheet.root.resize(kWidth + 40, int(std::size(samples)) * (kHeight + kGap) + 16);
        // Both vectors keep the presenters and their data alive past the loop, through the checks
        // and both renders. Being declared after the sheet, they are destroyed before it.
        std::vector<std::unique_ptr<VXSelectionInfoPresenterImpl>> presenters;
        std::vector<std::shared_ptr<FakeSelectionInfo>> infos;
        int y = 8;
        for (const Sample& sample : samples) {
            sheet.caption(sample.caption, 20, y, kWidth, Qt::AlignLeft | Qt::AlignTop);
            auto* strip = new Strip(&sheet.root);
            strip->setGeometry(20, y + 18, kWidth, kHeight);
            // The address comparison works because sample is a reference into the array; a copy
            // would never match.
            auto presenter = &sample == &samples[std::size(samples) - 1]
                                 ? strokedFooter()
                                 : VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter();
            presenter->setHideEmptyComponent(sample.hideEmpty);
            presenter->view()->setParent(strip);
            presenter->view()->setGeometry(strip->rect());
            auto info = fakeInfo(sample.count, sample.size);
            // The label follows the count, so the sample with one item can differ from those with
            // many, and it is set before the presenter shows the data.
            info->unit = itemsCountLabel(sample.count);
            presenter->show(info);
            presenters.push_back(std::move(presenter));
            infos.push_back(info);
            // Captions start at 8, 78, 148, 218 and 288, each strip 18 pixels lower; the last
            // strip ends at 354, inside the sheet.
            y += kHeight + kGap;
        }
        sheet.root.show();
        // Exposure has to come before the checks below: in a window not yet shown, isVisible is
        // false for every half, so all of them would be skipped and the text checks would pass
        // without testing anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet.root));
        QApplication::processEvents();
        // With hideEmpty set, a count of 0 leaves the size half alone, and a size of 0 leaves the
        // count half alone.
        EXPECT_EQ(presenters[2]->currentMode(), Mode::sizeOnly);
        EXPECT_EQ(presenters[3]->currentMode(), Mode::countOnly);
        for (const auto& presenter : presenters) {
            for (VXFilesSizePresenterImpl* half : {&presenter->sizePresenter(), &presenter->countPresenter()}) {
                VXFilesSizeView* view = half->vc().view();
                if (!view->isVisible()) continue;
                for (AttributedLabel* field : {view->sizeField(), view->sizeMetrixField(), view->stateField()}) {
                    // Text shortened to fit would differ from the full attributed string.
                    EXPECT_EQ(field->shownText(), field->attributedString().text()) << "nothing cut";
                    // The field's origin is mapped into the footer view's coordinates, so both
                    // rectangles share one origin however deeply the field is nested. A field
                    // touching the edge still counts as inside.
                    EXPECT_TRUE(QRect(QPoint(0, 0), presenter->view()->size())
                                    .contains(QRect(field->mapTo(presenter->view(), QPoint(0, 0)), field->size())))
                        << field->objectName().toStdString() << " lies inside the footer";
                }
            }
        }
        // The expectations above do not stop the test, so the pictures are still saved when a
        // layout check fails and can show what went wrong.
        EXPECT_TRUE(saveScreenshot(sheet.render(1), "selection-footer", look.suffix));
        EXPECT_TRUE(saveScreenshot(sheet.render(2), "selection-footer", look.suffix));
    }
}

}  // namespace
