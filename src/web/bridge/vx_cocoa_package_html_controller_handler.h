#pragma once

// The script bridge of one page: a page talks to the application by navigating to "app" URLs
// (app://close, app://getValue?key=k, ...), the application answers by running short scripts
// that call a page function only when the page defines it.
//
// - One bridge serves one page. Its owner sets the identifier and the blocks, then attach()es the
//   page (or forwards every navigation to webViewWithLoad() and every load to
//   webViewOnLoadWithPerformJSBlock() itself).
// - Pages load only "about:blank" and their own files (inside the page's content folder or the
//   bundle's resources); web and mail links leave for the desktop, the maker's site with campaign
//   items; every other navigation is cancelled.
// - Scripts made before the page has loaded wait, in order, and follow the onViewLoaded script.
// - Every text that comes from a page or the bundle enters a script as a string literal
//   (jsStringLiteral), so no page can turn a value into code.
// - Page values live in the standard user defaults, one namespace per identifier, "shared_"
//   names in one namespace for all. Only the maker's sibling applications can be started or
//   looked for.
// - Main thread only; the consent provider is one process-wide block, set once at launch.

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_center.h"
#include "web/page/web_page.h"

// The text as a JSON string literal with its quotes, with U+2028 and U+2029 escaped as well, so
// that it stays one valid script string.
QString jsStringLiteral(const QString& text);

class VXCocoaPackageHTMLControllerHandler {
public:
    virtual ~VXCocoaPackageHTMLControllerHandler() = default;
    // Calls exactly one of the blocks, once, before it returns.
    virtual void webViewWithLoad(const QString& url, const std::function<void()>& allowBlock,
                                 const std::function<void()>& cancelBlock) = 0;
    virtual void webViewOnLoadWithPerformJSBlock(std::function<void(const QString&)> block) = 0;
    virtual void setCloseWithBlock(std::function<void()> block) = 0;
    virtual void setAppActionWithBlock(std::function<void(const QString&)> block) = 0;
    virtual const std::optional<std::string>& identifier() const = 0;
    virtual void setIdentifier(const std::optional<std::string>& identifier) = 0;
    virtual bool analyticsConsent() const = 0;
    virtual QString earlyConsentJS() const = 0;
    virtual void installConsentOn(WebPage* webView) = 0;
};

class VXCocoaPackageHTMLControllerHandlerImp final : public VXCocoaPackageHTMLControllerHandler {
public:
    static constexpr const char* kValueKeyPrefix = "VXCocoaPackageHTMLControllerHandlerImp_";

    // Replaces the provider; with none every consent script says "true".
    static void registerConsentProvider(std::function<bool()> provider);
    // The provider's answer, true without one; what every bridge's analyticsConsent() says.
    static bool providedConsent();

    VXCocoaPackageHTMLControllerHandlerImp();
    // An attached page that outlives the bridge stops asking it.
    ~VXCocoaPackageHTMLControllerHandlerImp() override;
    VXCocoaPackageHTMLControllerHandlerImp(const VXCocoaPackageHTMLControllerHandlerImp&) = delete;
    VXCocoaPackageHTMLControllerHandlerImp& operator=(const VXCocoaPackageHTMLControllerHandlerImp&) = delete;

    const std::optional<std::string>& identifier() const override { return identifier_; }
    void setIdentifier(const std::optional<std::string>& identifier) override { identifier_ = identifier; }
    bool analyticsConsent() const override;
    QString earlyConsentJS() const override;
    WebPage* consentWebView() const { return consentWebView_; }
    // Sets the consent script as the page's document-start script and keeps the page (weakly).
    void installConsentOn(WebPage* webView) override;
    void onConsentChanged();
    void webViewWithLoad(const QString& url, const std::function<void()>& allowBlock,
                         const std::function<void()>& cancelBlock) override;
    void webViewOnLoadWithPerformJSBlock(std::function<void(const QString&)> block) override;
    void performJS(const QString& script);
    const std::vector<QString>& pendingScripts() const { return pendingScripts_; }
    void setCloseWithBlock(std::function<void()> block) override { closeBlock_ = std::move(block); }
    void setAppActionWithBlock(std::function<void(const QString&)> block) override { appActionBlock_ = std::move(block); }

    // The owner's wiring in one call: the consent script, the page's navigations and its loads
    // go to this bridge, and its files count as the page's own. The page is held weakly.
    void attach(WebPage& page);
    // Only the page whose files count as its own, for owners that forward navigations themselves.
    void setContentPage(WebPage* page) { page_ = page; }

    // The user-defaults key of a page value of this bridge.
    std::string storageKey(const QString& name) const;

private:
    void performAppMessage(const QString& url);
    void openWebLink(const QString& url) const;

    std::optional<std::string> identifier_;
    QPointer<WebPage> consentWebView_;
    QPointer<WebPage> page_;
    std::function<void(const QString&)> performJSBlock_;
    std::vector<QString> pendingScripts_;
    std::function<void()> closeBlock_;
    std::function<void(const QString&)> appActionBlock_;
    platform::ObserverToken consentObserver_;
};
