/*
 * Shows a downloaded HTML page in an embedded web view and turns the page's actions into opening
 * an application or a web address. Loads start from a queued call after construction or from the
 * content-changed notification. loadURL picks the local file or the broken-page text, and a
 * successful finish leads to didFinishNavigation, which reveals the page and connects the script
 * bridge. Page actions arrive in performPageAction, which looks them up in the catalogue. loading_
 * holds from the start of a load to its finish callback; constraintsConfigured_ tells whether the
 * event filter or a layout sizes the page.
 */
#include "promotion/views/corvane_advertisement_vc.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/links/velmora_site.h"
#include "localization/ui_accessibility_id.h"
#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "promotion/manager/corvane_manager.h"
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"
#include "web/downloader/html_downloader.h"
#include "web/draggable/draggable_wk_web_view.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"
#include "web/page/page_workspace.h"
#include "web/page/web_page.h"

namespace {

using App = CorvaneAdvertisementVC::SiblingApplication;

const std::vector<std::pair<std::string, App>>& builtInCatalogue() {
    // Built on first use and kept for the whole run. A vector keeps the written order, which
    // actions() hands out.
    static const std::vector<std::pair<std::string, App>> catalogue = {
        {"openCorvaneProAppOrPage", {{"com.velmora.Corvane-PRO-QRVN"}, "/corvane"}},
        {"openOstrelAppOrPage", {{"com.velmora.Ostrel-QRVN"}, "/ostrel"}},
        {"openGMRAppOrPage", {{"com.velmora.Gemmorin-QRVN"}, "/gemmorin"}},
        {"openLumetraAppOrPage", {{"com.velmora.Lumetra-QRVN"}, "/lumetra"}},
        {"openORXAppOrPage", {{"com.velmora.Ordwell-QRVN"}, "/ordwell"}},
        {"openHalvikAppOrPage", {{"com.velmora.Halvik-QRVN"}, "/halvik"}},
    };
    return catalogue;
}

// The setting's entry of an action, when it is a dictionary with a page path.
std::optional<App> storedApplication(const std::string& action) {
    // Read anew for each lookup, so a changed setting counts from the next action. The pointers
    // below lead into this value, so it has to stay in scope while they are used.
    const auto stored = platform::UserDefaults::standard()->objectForKey(CorvaneAdvertisementVC::kCatalogueKey);
    const platform::PlistValue* entry = stored ? stored->find(action) : nullptr;
    const platform::PlistValue* page = entry ? entry->find("page") : nullptr;
    // The page path is the one required part. Without it the whole entry is ignored and the caller
    // falls back to the built-in application.
    if (!page || !page->isString()) return std::nullopt;
    App app{{}, *page->getIf<std::string>()};
    // The identifiers are optional, and elements that are not strings are skipped. They are not
    // merged with the built-in ones: an entry with just a page leaves the list empty, so its
    // action goes straight to the web page.
    if (const platform::PlistValue* ids = entry->find("bundleIds"); ids && ids->isArray()) {
        for (const platform::PlistValue& id : *ids->getIf<platform::PlistValue::Array>())
            if (id.isString()) app.bundleIds.push_back(*id.getIf<std::string>());
    }
    return app;
}

}  // namespace

std::vector<std::string> CorvaneAdvertisementVC::actions() {
    std::vector<std::string> names;
    for (const auto& [action, app] : builtInCatalogue()) names.push_back(action);
    return names;
}

std::optional<CorvaneAdvertisementVC::SiblingApplication> CorvaneAdvertisementVC::applicationForAction(
    const QString& action) {
    const std::string text = action.toStdString();
    // The built-in names decide what counts as an action. A name found only in the setting is not
    // accepted; the setting can change where a known action leads, not add one.
    for (const auto& [name, app] : builtInCatalogue()) {
        if (name == text) return storedApplication(name).value_or(app);
    }
    return std::nullopt;
}

QUrl CorvaneAdvertisementVC::pageURL(const SiblingApplication& application) {
    // One leading slash is dropped before the path is joined to the site's address, so "/ostrel"
    // and "ostrel" give the same page.
    QUrl url(QString::fromStdString(VelmoraSite::address(application.page.starts_with('/') ? application.page.substr(1)
                                                                                         : application.page)));
    // Starts from the query the address already has, so items in a catalogue path are kept and the
    // campaign items follow them.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("utm_source"), QString::fromStdString(utmSource(platform::Bundle::main())));
    query.addQueryItem(QStringLiteral("utm_medium"), QStringLiteral("banner"));
    url.setQuery(query);
    return url;
}

CorvaneAdvertisementVC::CorvaneAdvertisementVC(QWidget* parent, ContentSource contentSource)
    : QWidget(parent),
      htmlControllerHandler_(std::make_unique<VXCocoaPackageHTMLControllerHandlerImp>()),
      contentSource_(std::move(contentSource)) {
    htmlControllerHandler_->setIdentifier(std::string("extratools"));
    if (!contentSource_) {
        // The downloader is asked at each load, not once here, so a reload sees the content of
        // that moment.
        contentSource_ = [] { return CorvaneManager::shared().downloader()->contentData(); };
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    webViewContainer_ = new QWidget(this);
    layout->addWidget(webViewContainer_);

    // Registered before the engine check, so it exists without a page too; loadURL then returns at
    // once. The weak pointer keeps a late notification from reaching a destroyed view.
    htmlChanged_ = platform::NotificationCenter::defaultCenter().addObserver(
        CorvaneManager::corvaneAdvertisementHtmlChangedNotificationName, nullptr,
        [self = QPointer<CorvaneAdvertisementVC>(this)](const platform::Notification&) {
            if (self) self->loadURL();
        });

    // Null means there is no web engine. The label then takes the page's place and the constructor
    // ends early, with no callbacks, event filter or first load.
    webView_ = WebPage::make(webViewContainer_);
    if (!webView_) {
        auto* containerLayout = new QVBoxLayout(webViewContainer_);
        noEngineLabel_ = new QLabel(QString::fromUtf8(kBrokenPageHtml), webViewContainer_);
        noEngineLabel_->setTextFormat(Qt::RichText);
        noEngineLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        containerLayout->addWidget(noEngineLabel_);
        return;
    }
    QWidget* view = webView_->widget();
    // Until the first page gives it its layout, the page takes the container's bounds.
    view->setGeometry(webViewContainer_->rect());
    webViewContainer_->installEventFilter(this);
    htmlControllerHandler_->setContentPage(webView_.get());
    // The bridge answers by calling one of the two blocks. They write to a local variable by
    // reference, so they must run before webViewWithLoad returns. If neither runs, the starting
    // value cancels the navigation.
    webView_->setNavigationCallback([this](const QString& url, bool) {
        if (url.isEmpty()) return WebPage::NavigationDecision::allow;
        auto decision = WebPage::NavigationDecision::cancel;
        htmlControllerHandler_->webViewWithLoad(
            url, [&] { decision = WebPage::NavigationDecision::allow; },
            [&] { decision = WebPage::NavigationDecision::cancel; });
        return decision;
    });
    webView_->setLoadFinished([this](bool ok) {
        // Cleared after a failed load as well; otherwise each later file load would be dropped.
        loading_ = false;
        if (ok) didFinishNavigation();
    });
    DraggableWKWebView::install(*webView_);
    htmlControllerHandler_->installConsentOn(webView_.get());
    webView_->setTransparentBackground(true);
    // Invisible until its first navigation has finished.
    view->setVisible(false);
    setAccessibilityIdentifier(view, std::string(UIAccessibilityID::corvaneAdWebView));
    // Queued, so the first load runs from the event loop once construction is complete, and not at
    // all if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { loadURL(); });
}

CorvaneAdvertisementVC::~CorvaneAdvertisementVC() {
    // The observer goes first, so no notification can start a load during teardown. The page's
    // callbacks hold a plain this, so the page is destroyed here, while the members they use still
    // exist.
    htmlChanged_.reset();
    // The bridge forgets the page before the page goes.
    htmlControllerHandler_->setContentPage(nullptr);
    webView_.reset();
}

bool CorvaneAdvertisementVC::eventFilter(QObject* watched, QEvent* event) {
    // Sizes the page by hand only until loadURL has put it into a layout. The event is always
    // passed on to the base class.
    if (watched == webViewContainer_ && event->type() == QEvent::Resize && webView_ && !constraintsConfigured_)
        webView_->widget()->setGeometry(webViewContainer_->rect());
    return QWidget::eventFilter(watched, event);
}

// isHidden() reads the page's own state, so the answer does not depend on the window being on
// screen; isVisible() would be false under a hidden parent.
bool CorvaneAdvertisementVC::isPageVisible() const { return webView_ && !webView_->widget()->isHidden(); }

void CorvaneAdvertisementVC::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    CorvaneManager::shared().updateInstalledState();
}

void CorvaneAdvertisementVC::loadURL() {
    if (!webView_) return;
    const auto content = contentSource_ ? contentSource_() : nullptr;
    // Missing content and an address that is not a local file, an empty one included, both end in
    // the broken-page text below.
    if (content && content->htmlURL.isLocalFile()) {
        if (loading_) return;
        if (!constraintsConfigured_) {
            // The page fills its container from here on.
            auto* containerLayout = new QVBoxLayout(webViewContainer_);
            containerLayout->setContentsMargins(0, 0, 0, 0);
            containerLayout->addWidget(webView_->widget());
            constraintsConfigured_ = true;
        }
        loading_ = true;
        webView_->loadFile(content->htmlURL.toLocalFile().toStdString());
        return;
    }
    loading_ = true;
    webView_->loadHtml(QString::fromUtf8(kBrokenPageHtml), std::nullopt);
}

// Runs after each successful load, the broken-page text included, and gives the bridge fresh
// blocks each time. The blocks hold weak pointers, so a script or action that comes after the page
// or view is gone does nothing.
void CorvaneAdvertisementVC::didFinishNavigation() {
    QTimer::singleShot(kFadeInDelayMs, this, [this] {
        if (webView_) webView_->widget()->setVisible(true);
    });
    QPointer<QObject> page(webView_.get());
    htmlControllerHandler_->webViewOnLoadWithPerformJSBlock([page](const QString& script) {
        if (auto* p = static_cast<WebPage*>(page.data())) p->runScript(script);
    });
    htmlControllerHandler_->setAppActionWithBlock([self = QPointer<CorvaneAdvertisementVC>(this)](const QString& action) {
        if (self) self->performPageAction(action);
    });
}

void CorvaneAdvertisementVC::performPageAction(const QString& action) {
    const auto application = applicationForAction(action);
    if (!application) return;
    const std::shared_ptr<PageWorkspace> workspace = PageWorkspace::shared();
    const auto own = platform::Bundle::main().bundleIdentifier();
    // The identifiers are tried in order. One that is installed but fails to open does not end the
    // search; the web page is the last resort.
    for (const std::string& id : application->bundleIds) {
        // Starting this application again would only bring back the window the user is in.
        if (id == CorvaneManagerObjcHelper::kDefaultOwnIdentifier || (own && id == *own)) continue;
        if (workspace->isAppInstalled(id) && workspace->openApp(id)) return;
    }
    workspace->openURL(pageURL(*application).toString(QUrl::FullyEncoded));
}
