/*
 * Builds one value holding the whole look of an alert window and stores it in the shared alerts
 * manager. Small helpers turn raw design numbers into text styles, colours and button
 * configurations; makeAlertConfig() joins them with a factory for the background view and a hook
 * that prepares the window. Nothing is cached, so applying the look again builds every part anew.
 * The two lambdas capture nothing and therefore do not depend on the applyer staying alive.
 */
#include "widgets/alerts_styles_applyer.h"

#include "VXAlert/vx_alerts_manager.h"
#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/buttons/check_boxes.h"
#include "VXCocoaPackage/drawing/popup_window_main_view.h"
#include "VXCocoaPackage/drawing/ui_constants.h"
#include "widgets/text_style_applier_generator.h"

namespace {

// The raw number must be one fromRaw() knows, because its result is dereferenced unchecked; the
// same holds for token() below.
FigmaTextStyle textStyle(FigmaTextStyle::RawValue raw) { return *FigmaTextStyle::fromRaw(raw); }
FigmaColor token(FigmaColor::RawValue raw) { return *FigmaColor::fromRaw(raw); }

std::shared_ptr<StyledTextBridge> bridge(FigmaTextStyle::RawValue style, FigmaColor::RawValue color) {
    auto made = std::make_shared<StyledTextBridge>();
    apply(*made, textStyle(style), token(color));
    return made;
}

VXCustomAlertButtonConfig answerButton(FigmaTextStyle::RawValue style, FigmaColor::RawValue color,
                                       const ButtonPlate& plate) {
    // The text style's modifier goes first, then the list with colour, margins and baseline
    // offset.
    auto modifier = std::make_shared<CompoundCustomButtonStyleModifier>(std::vector<CustomButtonStyleModifierRef>{
        makeButtonStyleModifier(textStyle(style)),
        compoundModifier({CustomButtonStyleDefaultModifier::textColor(token(color).color()),
                          CustomButtonStyleDefaultModifier::textMargin(25, 25),
                          CustomButtonStyleDefaultModifier::baseLineOffset(0.5)})});
    return VXCustomAlertButtonConfig::withPaints(modifier, plate.fill, plate.border, plate.borderWidth,
                                                 plate.cornerRadius);
}

}  // namespace

VXCustomAlertWindowConfig AlertsStylesApplyer::makeAlertConfig() const {
    // The check box title is turned into attributed text right here, while the style with token
    // 634 is passed on as a bridge.
    const auto boxTitle = TextStyleApplierGenerator::makeStyledTextBridge(textStyle(37), token(999));
    AlertWindowSuppressionButtonConfig box{boxTitle->attributedString(VXAlertsManager::doNotShowAgainCheckboxTitle()),
                                           uncheckedBoxImage(), namedImage("check"),
                                           TextStyleApplierGenerator::makeStyledTextBridge(textStyle(37), token(634))};
    AlertWindowLinkButtonConfig link{std::make_shared<CompoundCustomButtonStyleModifier>(
        std::vector<CustomButtonStyleModifierRef>{
            makeButtonStyleModifier(textStyle(36)),
            compoundModifier({CustomButtonStyleDefaultModifier::textColor(token(942).color()),
                              CustomButtonStyleDefaultModifier::textMargin(5, 5)})})};
    // box and link are moved from in this call, so no later line may read them.
    return VXCustomAlertWindowConfig(
        bridge(38, 1002), bridge(11, 999), answerButton(5, 701, button_plates::accent(6)),
        answerButton(3, 711, button_plates::secondary(6)),
        [] {
            // The view is created without a parent, so whoever calls the factory has to take
            // ownership of it.
            auto* view = new PopupWindowMainView;
            view->setGeometry(0, 0, 100, 100);
            view->setDrawHeader(false);
            view->setCornerRadius(ORXUIConstants::alertCornerRadius);
            return view;
        },
        [](QWidget* window) {
            // No title bar and a clear, shadowed window: the popup background draws the rounded plate.
            window->setWindowFlag(Qt::FramelessWindowHint, true);
            // Qt hides a visible widget when its window flags change, so this hook belongs before
            // the window is shown.
            window->setAttribute(Qt::WA_TranslucentBackground, true);
        },
        std::move(box), std::move(link), 105, 0);
}

void AlertsStylesApplyer::applyStylesToAlers() const { VXAlertsManager::shared().setStyles(makeAlertConfig()); }
