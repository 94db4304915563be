/*
 * Keeps the one page factory of the process and passes a page's navigation questions and load
 * reports to its owner's callbacks.
 */
#include "web/page/web_page.h"

namespace {
WebPage::Factory& factory() {
    static WebPage::Factory f;
    return f;
}
}  // namespace

void WebPage::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<WebPage> WebPage::make(QWidget* parent) {
    if (!factory()) return nullptr;
    return factory()(parent);
}

WebPage::NavigationDecision WebPage::decideNavigation(const QString& url, bool isMainFrame) const {
    // Checked first because calling an empty std::function throws.
    if (!navigationCallback_) return NavigationDecision::cancel;
    return navigationCallback_(url, isMainFrame);
}

void WebPage::reportLoadFinished(bool ok) const {
    if (loadFinished_) loadFinished_(ok);
}
