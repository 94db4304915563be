#pragma once

// The page handler of a promotion window: it decides each navigation of the window's page, hears
// when the page has loaded, and holds the block that closes the window.
//
// - A decision is given at most once; a navigation given none does not happen (the page stays).
// - The window reports main-frame loads only, so a page of two frames is reported once.
// - Main thread only.

#include <QString>

#include <functional>
#include <optional>

class WebPage;

class HTMLControllerHandler {
public:
    // What the handler tells the page: use the navigation, or ignore it.
    struct DecisionListener {
        std::function<void()> use;
        std::function<void()> ignore;
    };

    virtual ~HTMLControllerHandler() = default;
    // The page, the URL as the page asked for it, whether the main frame navigates, the listener.
    virtual void webViewDecidePolicyForNavigationAction(WebPage* webView, const QString& url, bool isMainFrame,
                                                        const DecisionListener& decisionListener) = 0;
    virtual void webViewDidFinishLoadForFrame(WebPage* webView, bool isMainFrame) = 0;
    virtual void setCloseBlock(std::function<void()> block) = 0;
    // Optional: none when the handler does not say.
    virtual std::optional<bool> analyticsConsent() const { return std::nullopt; }
    // Optional: false when the handler does not take the consent.
    virtual bool setAnalyticsConsent(bool) { return false; }

    // The listener's answer as a page decision: ignored unless told to use.
    static bool decide(HTMLControllerHandler& handler, WebPage* webView, const QString& url, bool isMainFrame);
};

// The package's default: a window makes one for itself when it was given none.
// - "about:blank" and the page's own files load; app://close runs the close block; app://copy?key=K
//   copies K and uses the navigation (the page stays); every other link goes to the desktop
//   (web and mail links only) and is not loaded.
class HTMLControllerHandlerImpBase : public HTMLControllerHandler {
public:
    void webViewDecidePolicyForNavigationAction(WebPage* webView, const QString& url, bool isMainFrame,
                                                const DecisionListener& decisionListener) override;
    void webViewDidFinishLoadForFrame(WebPage*, bool) override {}
    void setCloseBlock(std::function<void()> block) override { closeHandler_ = std::move(block); }
    void setCloseHandler(std::function<void()> block) { closeHandler_ = std::move(block); }
    const std::function<void()>& closeHandler() const { return closeHandler_; }
    std::optional<bool> analyticsConsent() const override { return analyticsConsent_; }
    bool setAnalyticsConsent(bool consent) override {
        analyticsConsent_ = consent;
        return true;
    }

    // The value of the URL's first query item of that name (none also for one without a value).
    static std::optional<QString> valueForKey(const QString& key, const QString& url);

private:
    bool analyticsConsent_ = true;
    std::function<void()> closeHandler_;
};
