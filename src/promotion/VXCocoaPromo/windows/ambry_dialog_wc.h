#pragma once

// The controller of the window of the maker's other tools: one shared controller, its window
// made on first use. The promotion manager is its delegate: it names the downloader of the tools
// page and hears when the window was presented and when it closes.
//
// - The window takes the current page's size (400 by 300 without a downloader or content, with
//   the 404 page) and goes to its saved place when that has the window's size, else beside the
//   main window; it is reported as presented either way.
// - Shown with a main window not yet placed by the window manager (at launch), it waits for
//   that place, 2 s at most.
// - Escape closes it; a change of the screens places it again. Main thread only.

#include <memory>

#include "promotion/VXCocoaPromo/windows/promo_dialog_wc.h"

class AmbryDialogWC : public PromoDialogWC, public AmbryDialogWCProtocol {
public:
    static constexpr const char* kPositionKey = "ambry_positionInfo";

    static AmbryDialogWC& sharedController();
    static void resetPositionToDefault();

    AmbryDialogWC();

    void setBehaviorType(PromoWindowBehaviorType type) override { behaviorType_ = type; }
    PromoWindowBehaviorType behaviorType() const { return behaviorType_; }
    void setDelegate(std::weak_ptr<AmbryDialogWCDelegate> delegate) override { delegate_ = std::move(delegate); }
    void setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler> handler) override {
        setHtmlControllerHandlerShared(std::move(handler));
    }
    void setIgnoreUpdateOnWindowLoad(bool ignore) { ignoreUpdateOnWindowLoad_ = ignore; }

    void pleaseShowWindow() override;
    void hideItself() override;
    void closeAmbryWC();
    void updateContent();
    void onScreenResolutionUpdated() { updateContent(); }

    std::optional<HTMLDownloaderContentData> dowloaderContentData();

protected:
    PromoWindow* makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    bool ignoreUpdateOnWindowLoad_ = false;
    PromoWindowBehaviorType behaviorType_ = PromoWindowBehaviorType::ordinary;
    std::weak_ptr<AmbryDialogWCDelegate> delegate_;
};
