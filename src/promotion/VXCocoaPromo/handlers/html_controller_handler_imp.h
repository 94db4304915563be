#pragma once

// The older core's page handler of the tools and news windows: it hands every navigation and
// load to the script bridge, so those pages follow the bridge's messages, navigation rule, value
// store and consent scripts, and it reports each link to the help-desk analytics with its
// identifier first.
//
// - The bridge is made on first use and takes the identifier; a later identifier moves it (and
//   with it the namespace of the page's values).
// - The pages' own app actions are ignored; "close" reaches the close block through the bridge.
// - Scripts go to the page that reported the load, held weakly: one for a page gone is dropped.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "promotion/VXCocoaPromo/handlers/html_controller_handler.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"

class HTMLControllerHandlerImp : public HTMLControllerHandler,
                                 public std::enable_shared_from_this<HTMLControllerHandlerImp> {
public:
    // Hears each link with the handler's identifier before it is decided.
    using LinkReporter = std::function<void(const std::string& url, const std::optional<std::string>& identifier)>;

    HTMLControllerHandlerImp();

    const std::optional<std::string>& identifier() const { return identifier_; }
    void setIdentifier(const std::optional<std::string>& identifier);
    const std::shared_ptr<VXCocoaPackageHTMLControllerHandlerImp>& htmlControllerHandler();
    void setHtmlControllerHandler(std::shared_ptr<VXCocoaPackageHTMLControllerHandlerImp> handler) {
        htmlControllerHandler_ = std::move(handler);
    }
    // The help-desk analytics unless a test puts another in its place.
    void setLinkReporter(LinkReporter reporter) { linkReporter_ = std::move(reporter); }

    std::optional<bool> analyticsConsent() const override;
    void setCloseBlock(std::function<void()> block) override;
    void webViewDecidePolicyForNavigationAction(WebPage* webView, const QString& url, bool isMainFrame,
                                                const DecisionListener& decisionListener) override;
    void webViewDidFinishLoadForFrame(WebPage* webView, bool isMainFrame) override;
    void performAppAction(const QString& action);

private:
    std::optional<std::string> identifier_;
    std::shared_ptr<VXCocoaPackageHTMLControllerHandlerImp> htmlControllerHandler_;
    LinkReporter linkReporter_;
};
