#include "promotion/VXCocoaPromo/handlers/html_controller_handler.h"

#include "web/page/page_url.h"
#include "web/page/page_workspace.h"
#include "web/page/web_page.h"

bool HTMLControllerHandler::decide(HTMLControllerHandler& handler, WebPage* webView, const QString& url,
                                   bool isMainFrame) {
    // Starts false so that a handler that never calls the listener counts as ignoring. The
    // listener captures this local by reference, so the handler must answer before it returns.
    bool use = false;
    handler.webViewDecidePolicyForNavigationAction(webView, url, isMainFrame, {[&] { use = true; }, [&] { use = false; }});
    return use;
}

std::optional<QString> HTMLControllerHandlerImpBase::valueForKey(const QString& key, const QString& url) {
    return PageURL::queryItemValue(url, key);
}

void HTMLControllerHandlerImpBase::webViewDecidePolicyForNavigationAction(WebPage* webView, const QString& url, bool,
                                                                          const DecisionListener& decisionListener) {
    const auto use = [&] {
        if (decisionListener.use) decisionListener.use();
    };
    if (url == QLatin1String("about:blank")) return use();
    if (url.startsWith(QLatin1String("file://"))) {
        // Only the page's own files; anything else gets no decision and does not load.
        if (isAllowedLocalFile(url, webView ? webView->contentFolder() : std::nullopt)) use();
        return;
    }
    if (PageURL::scheme(url) == QStringLiteral("app")) {
        const QString host = PageURL::host(url).value_or(QString());
        if (host == QLatin1String("close")) {
            if (closeHandler_) closeHandler_();
        } else if (host == QLatin1String("copy")) {
            if (const auto key = valueForKey(QStringLiteral("key"), url)) {
                PageWorkspace::shared()->copyText(*key);
                use();
            }
        }
        return;
    }
    PageWorkspace::shared()->openURL(url);
}
