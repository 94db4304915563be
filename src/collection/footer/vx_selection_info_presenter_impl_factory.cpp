/*
 * Fills a configurator with the footer's text styles, colors and distances, builds a presenter
 * from it and then gives it the byte text function as size converter. No model is set, so the
 * footer stays hidden until the caller shows one.
 */
#include "collection/footer/vx_selection_info_presenter_impl_factory.h"

#include "design_tokens/figma_color.h"
#include "foundation/size_texts.h"
#include "widgets/text_style_applier_generator.h"

// The display splits this text at its single space, so "1.2 GB" reaches the footer as value "1.2"
// and unit "GB".
std::string selectionFooterSizeText(std::int64_t bytes) { return FileSize::itemSizeText(bytes); }

std::unique_ptr<VXSelectionInfoPresenterImpl> VXSelectionInfoPresenterImplFactory::generateSelectionInfoPresenter() {
    using Alignment = TextStyleApplierGenerator::Alignment;
    // alternativeValueStyle is not set below, so counts of ten and more keep the ordinary value
    // style.
    VXSelectionInfoUIConfigurator look;
    look.valueStyle =
        TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::largetitle, FigmaColor::varFooterTitle, Alignment::center);
    look.metrixStyle =
        TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::footnote1, FigmaColor::varFooterSubtitle, Alignment::left);
    look.stateStyle =
        TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::footnote3, FigmaColor::varFooterBody, Alignment::left);

    const Color clear;
    look.borderWidth = 1;
    look.fillColor = clear;
    look.cornerRadius = 14;
    look.strokeColors = std::vector<Color>{clear, clear};
    look.borderColor = clear;
    look.separatorConfigurator = VXSelectionInfoUISeparatorConfigurator{FigmaColor::varFooterSeparate.color(), 0, 0};
    // The centre positions count downwards from the middle: the unit sits 7 above it and the label
    // 5 below, 12 between their centres. Counter widths of 0 let each half be as narrow as its
    // texts.
    look.layoutConfigurator = VXSelectionInfoUILayoutConfigurator{
        .distanceBetweenViews = 0,
        .leftCounterMinWidth = 0,
        .rightCounterMinWidth = 0,
        .leftContainerMinWidth = 0,
        .rightContainerMinWidth = 0,
        .leftCounterTrailingDistance = 3,
        .rightCounterTrailingDistance = 3,
        .leftContainerInfoDistance = 6,
        .rightContainerInfoDistance = 6,
        .valueCenterPosition = -1,
        .metrixCenterPosition = -7,
        .stateCenterPosition = 5,
        .leftCounterLeading = 8,
        .rightCounterLeading = 3,
    };

    auto presenter = std::make_unique<VXSelectionInfoPresenterImpl>(std::move(look));
    // Setting the converter does not refresh, which is enough while no model is shown.
    presenter->setSizeConverter(selectionFooterSizeText);
    return presenter;
}
