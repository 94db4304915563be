#pragma once

// The rate dialogue: a RateWindow holding a transparent page that talks to the application
// through the script bridge (identifier "rate"). Setting a loader sizes the window to the page
// and loads it; a loader without a page, or a page that cannot be made, shows the broken-page
// text. The page's app messages that the bridge does not answer itself are the page's actions.
//
// - The window and its page are made at construction, and again when the sheet layer has let
//   the previous window go (it deletes a window sheet once it ended).
// - Loader and delegate are held weakly. Main thread only.
//
// Not the star dialog's controller of dialog/ (that one is global and unrelated).

#include <QLabel>
#include <QPointer>

#include <memory>
#include <string>

#include "foundation/owned_view.h"
#include "web/VelmoraRate/window/rate_dialogue.h"
#include "web/VelmoraRate/window/rate_window.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"
#include "web/page/web_page.h"

namespace VelmoraRate {

class RateWindowController : public RateDialogue {
public:
    static constexpr const char* kBridgeIdentifier = "rate";
    // Left unclosed, as the pages have always had it.
    static constexpr const char* kBrokenPageHTML = "<center><br><br>Oops. Something broken...<br><h1>◕︵◕";
    static constexpr int kDefaultWidth = 760;
    static constexpr int kDefaultHeight = 361;

    RateWindowController();
    ~RateWindowController() override;
    RateWindowController(const RateWindowController&) = delete;
    RateWindowController& operator=(const RateWindowController&) = delete;

    std::shared_ptr<RateDialogueDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RateDialogueDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::shared_ptr<RateUniversalHTMLLoader> loader() const override { return loader_.lock(); }
    void setLoader(const std::shared_ptr<RateUniversalHTMLLoader>& loader) override;

    QWidget* window() override;
    QWidget* currentWindow() const override { return window_; }

    // Sizes the window from the loader and loads its page (or the broken-page text).
    void reloadPage();

    bool isLoaded() const { return isLoaded_; }
    // None when no page could be made (the broken-page text stands in its place).
    WebPage* wkWebView() const { return wkWebView_.get(); }
    VXCocoaPackageHTMLControllerHandlerImp& htmlControllerHandler() { return htmlControllerHandler_; }

private:
    // True when a window was made.
    bool ensureWindow();
    void pageDidFinish();
    void windowDidClose(const QWidget* window, bool destroyed);

    VXCocoaPackageHTMLControllerHandlerImp htmlControllerHandler_;
    std::weak_ptr<RateDialogueDelegate> delegate_;
    std::weak_ptr<RateUniversalHTMLLoader> loader_;
    bool isLoaded_ = false;
    std::unique_ptr<WebPage> wkWebView_;
    QPointer<QLabel> brokenText_;
    QMetaObject::Connection windowDestroyed_;
    OwnedView<RateWindow> window_;  // last, so it goes first, as a delete in the destructor did
};

}  // namespace VelmoraRate
