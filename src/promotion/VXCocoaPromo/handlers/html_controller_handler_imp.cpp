/*
 * Passes navigations, load reports and the close block to one script bridge, made the first time
 * any of them needs it. The identifier is kept here as well, so it can be set before the bridge
 * exists and is still used for link reports.
 */
#include "promotion/VXCocoaPromo/handlers/html_controller_handler_imp.h"

#include <QPointer>

#include "analytics/center/help_desk_analytics.h"
#include "web/page/web_page.h"

HTMLControllerHandlerImp::HTMLControllerHandlerImp() : linkReporter_(&HelpDeskAnalytics::onHTMLLinkOpened) {}

void HTMLControllerHandlerImp::setIdentifier(const std::optional<std::string>& identifier) {
    identifier_ = identifier;
    if (htmlControllerHandler_) htmlControllerHandler_->setIdentifier(identifier);
}

const std::shared_ptr<VXCocoaPackageHTMLControllerHandlerImp>& HTMLControllerHandlerImp::htmlControllerHandler() {
    if (!htmlControllerHandler_) {
        htmlControllerHandler_ = std::make_shared<VXCocoaPackageHTMLControllerHandlerImp>();
        htmlControllerHandler_->setIdentifier(identifier_);
        // The bridge is owned by this handler, so a strong reference in its block would keep both
        // alive for ever. The handler must itself be held by a shared_ptr, or the lock finds
        // nothing and actions are dropped.
        std::weak_ptr<HTMLControllerHandlerImp> weakSelf = weak_from_this();
        htmlControllerHandler_->setAppActionWithBlock([weakSelf](const QString& action) {
            if (const auto self = weakSelf.lock()) self->performAppAction(action);
        });
    }
    return htmlControllerHandler_;
}

std::optional<bool> HTMLControllerHandlerImp::analyticsConsent() const {
    // Every bridge answers the process-wide provider; none needs making for it.
    return VXCocoaPackageHTMLControllerHandlerImp::providedConsent();
}

void HTMLControllerHandlerImp::setCloseBlock(std::function<void()> block) {
    htmlControllerHandler()->setCloseWithBlock(std::move(block));
}

void HTMLControllerHandlerImp::webViewDecidePolicyForNavigationAction(WebPage* webView, const QString& url, bool,
                                                                      const DecisionListener& decisionListener) {
    // An empty URL is neither reported nor decided, and does not cause the bridge to be made.
    if (url.isEmpty()) return;
    if (linkReporter_) linkReporter_(url.toStdString(), identifier_);
    const auto bridge = htmlControllerHandler();
    bridge->setContentPage(webView);
    bridge->webViewWithLoad(url, decisionListener.use, decisionListener.ignore);
}

void HTMLControllerHandlerImp::webViewDidFinishLoadForFrame(WebPage* webView, bool) {
    // The bridge keeps the block after this call, so the page may be destroyed before a script
    // arrives; the QPointer is null by then.
    QPointer<WebPage> weakView(webView);
    htmlControllerHandler()->webViewOnLoadWithPerformJSBlock([weakView](const QString& script) {
        if (weakView) weakView->runScript(script);
    });
}

void HTMLControllerHandlerImp::performAppAction(const QString&) {}
