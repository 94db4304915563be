#pragma once

// What the news and tools window controllers share: their window with its page (or, without a
// page, the broken-page text), the page handler (the default one when none is set), the consent
// variable before the page's scripts, the page files they may load, the saved place under their
// key and the default place beside the main window.
//
// - A page loads only an existing, readable regular file: the content's page, else the bundle's
//   "404.html"; without the bundle, the built-in 404 text. An address of no such file loads
//   nothing new.
// - Moves of the window are saved unless the controller is placing it itself.
// - Screens come from ScreenSource (y-up); the main window from the provider the install step
//   sets. Main thread only.

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "VXCocoaPackage/windows/screen_frames.h"
#include "foundation/owned_view.h"
#include "promotion/VXCocoaPromo/handlers/html_controller_handler.h"
#include "promotion/VXCocoaPromo/news/promo_window_protocols.h"
#include "promotion/VXCocoaPromo/windows/promo_window.h"
#include "web/page/web_page.h"

class DraggableWKWebView;
class QLabel;

class PromoDialogWC : public QObject {
public:
    static constexpr QSizeF kNoContentSize{400, 300};
    static constexpr const char* kConsentScriptFormat = "window.__vxAnalyticsConsent = %1;";
    static constexpr const char* kBrokenPageText = "This page is not available.";

    // The application's main window, for placement; none: placement uses this window's screen.
    static void setMainWindowProvider(std::function<QWidget*()> provider);
    static QWidget* mainWindow();

    ~PromoDialogWC() override;

    // The window, made on first use.
    PromoWindow* window();
    bool isWindowLoaded() const { return window_ != nullptr; }
    WebPage* page() const { return page_.get(); }
    DraggableWKWebView* dragHelper() const { return drag_; }

    std::shared_ptr<HTMLControllerHandler> htmlControllerHandler() const;
    void setHtmlControllerHandlerShared(std::shared_ptr<HTMLControllerHandler> handler);
    // The handler in use: the one set, else the default one (made on demand).
    std::shared_ptr<HTMLControllerHandler> handler();

    const std::string& positionKey() const { return positionKey_; }
    // The saved frame for the screen the window would go on; junk or another size is removed.
    std::optional<QRectF> getWindowSavedFrame();
    bool ignoreWindowMoveEvents() const { return ignoreWindowMoveEvents_; }
    // The file the page was last asked to load; empty for the built-in text or nothing.
    const std::string& loadedPagePath() const { return loadedPagePath_; }

protected:
    explicit PromoDialogWC(std::string positionKey);
    virtual PromoWindow* makeWindow() = 0;
    virtual void windowDidLoad() {}
    virtual void windowWillClose() {}

    void setIgnoreWindowMoveEvents(bool ignore) { ignoreWindowMoveEvents_ = ignore; }
    // The window's height outside its page.
    double outsideHeight();
    // The default origin for a window of that size.
    QPointF defaultOrigin(const QSizeF& size);
    // Runs `then` once the main window stands where the window manager put it (at once when
    // it does already, or when there is none); 2 s at most.
    void whenMainWindowPlaced(std::function<void()> then);
    void loadPage(const QUrl& htmlURL);

private:
    std::optional<ScreenFrames> placementScreen();
    void windowDidMove();
    void pageDidLoad(bool ok);

    std::string positionKey_;
    std::unique_ptr<WebPage> page_;
    QPointer<QLabel> brokenText_;
    DraggableWKWebView* drag_ = nullptr;
    mutable std::mutex handlerMutex_;  // the handler may be set from the promotion manager's callbacks
    std::shared_ptr<HTMLControllerHandler> htmlControllerHandler_;
    std::shared_ptr<HTMLControllerHandlerImpBase> defaultHtmlControllerHandler_;
    bool ignoreWindowMoveEvents_ = false;
    std::string loadedPagePath_;
    OwnedView<PromoWindow> window_;  // last, so it goes first, as a delete in the destructor did
};
