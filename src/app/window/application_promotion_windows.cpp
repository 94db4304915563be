/*
 * Opens the about window, which it owns and rebuilds, and hands the other requests to shared
 * controllers, a static call or the one contact function that the about window gets too.
 */
#include "app/window/application_promotion_windows.h"

#include "VXCocoaPackage/windows/window_placement.h"
#include "VXCommonCocoaControls/about/vx_about_wc.h"
#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"
#include "promotion/VXCocoaPromo/windows/news_dialog_wc.h"
#include "promotion/about/about_factory.h"
#include "promotion/manager/promo_manager.h"
#include "promotion/support/support_dialog_window_presenter.h"

// An empty function is replaced here, so contactUs_ can be called later without a check.
ApplicationPromotionWindows::ApplicationPromotionWindows(std::function<void()> contactUs)
    : contactUs_(contactUs ? std::move(contactUs) : [] { SupportDialogWindowPresenter::shared().showWindow(); }) {}

// Defined here, where VXAboutWC is a complete type, as unique_ptr needs that to delete it.
ApplicationPromotionWindows::~ApplicationPromotionWindows() = default;

void ApplicationPromotionWindows::showAboutScreen() {
    // A visible window is presented without being centred again; only a new one is centred.
    if (about_ && about_->window()->isVisible()) {
        vxPresent(about_->window());
        return;
    }
    about_ = AboutFactory::generateAboutWithContactUsBlock(contactUs_);
    vxPositionCenterOnActiveScreen(about_->window());
    vxPresent(about_->window());
}

void ApplicationPromotionWindows::showOptimizationTools() { AmbryDialogWC::sharedController().pleaseShowWindow(); }

void ApplicationPromotionWindows::openNewsWindow() { NewsDialogWC::sharedController().showWithPositionAccordingToSavedState(); }

void ApplicationPromotionWindows::openContactUsWindow() { contactUs_(); }

void ApplicationPromotionWindows::openHelp() { PromoManager::openHelpURL(); }
