/*
 * Decides where each navigation of a page may go and turns "app" URLs into commands.
 * webViewWithLoad() allows or cancels the navigation and passes links on to the desktop or to
 * performAppMessage(), whose answers go back through performJS(). Scripts need the block that
 * webViewOnLoadWithPerformJSBlock() stores at a load; until then they queue. Consent takes its own
 * route: a document-start script at installation, then a script run at each change notification.
 */
#include "web/bridge/vx_cocoa_package_html_controller_handler.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include "VXCommonCocoaControls/links/velmora_site.h"
#include "analytics/settings/improvement_program_settings.h"
#include "analytics/settings/vx_analytics_shared_storage.h"
#include "foundation/string_helpers.h"
#include "platform/bundle.h"
#include "platform/user_defaults.h"
#include "VXCommonCocoaControls/links/campaign_parameters.h"
#include "web/page/page_url.h"
#include "web/page/page_workspace.h"

namespace {

// A local static is made on first use, so registering a provider does not depend on the order in
// which files initialise their globals.
std::function<bool()>& consentProvider() {
    static std::function<bool()> provider;
    return provider;
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A call of a page function that the page may leave undefined.
QString pageCall(const QString& function, const QString& arguments) {
    return QStringLiteral("if (typeof %1 === 'function') {\n    %1(%2);\n}").arg(function, arguments);
}

bool isSibling(const std::string& bundleId) {
    return VXAnalyticsSharedStorage::siblingBundleIdentifiers()->count(bundleId) > 0;
}

// The stored object as the page reads it: a string unchanged, a number or Boolean as written.
QString valueText(const std::optional<platform::PlistValue>& value) {
    // The word is ordinary text to getValue, which quotes it: the page receives the string
    // "undefined" for a missing key, not the undefined value.
    if (!value) return QStringLiteral("undefined");
    if (const auto s = value->asString(); s && value->isString()) return QString::fromStdString(*s);
    if (value->isBool()) return value->asBool().value_or(false) ? QStringLiteral("1") : QStringLiteral("0");
    if (value->isInteger()) return QString::number(value->asInteger().value_or(0));
    // 17 significant digits bring a double back exactly, so 0.1 is written 0.10000000000000001.
    // Very large values get an exponent, as in 1e+20, which getValue then passes as a string.
    if (value->isReal()) return QString::number(value->asReal().value_or(0), 'g', 17);
    return QString();
}

}  // namespace

QString jsStringLiteral(const QString& text) {
    // A JSON document needs an array or object at its top, so the text is wrapped in an array and
    // the brackets are cut off again: ["a\"b"] becomes "a\"b". The shortest valid result, [""],
    // has four bytes.
    const QByteArray json = QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact);
    if (json.size() < 4) return QStringLiteral("\"\"");
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    // JSON allows these two separators unescaped in a string, but older JavaScript engines read
    // them as line ends, which would break the literal.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return literal;
}

void VXCocoaPackageHTMLControllerHandlerImp::registerConsentProvider(std::function<bool()> provider) {
    consentProvider() = std::move(provider);
}

VXCocoaPackageHTMLControllerHandlerImp::VXCocoaPackageHTMLControllerHandlerImp()
    : consentObserver_(platform::NotificationCenter::defaultCenter().addObserver(
          ImprovementProgramSettings::didChangeNotificationName(), nullptr,
          [this](const platform::Notification&) { onConsentChanged(); })) {}

VXCocoaPackageHTMLControllerHandlerImp::~VXCocoaPackageHTMLControllerHandlerImp() {
    // Both callbacks set by attach() capture this. The pointer is null when the page went first,
    // and then nothing is left to detach.
    if (!page_) return;
    page_->setNavigationCallback({});
    page_->setLoadFinished({});
}

bool VXCocoaPackageHTMLControllerHandlerImp::providedConsent() { return consentProvider() ? consentProvider()() : true; }

bool VXCocoaPackageHTMLControllerHandlerImp::analyticsConsent() const { return providedConsent(); }

QString VXCocoaPackageHTMLControllerHandlerImp::earlyConsentJS() const {
    return QStringLiteral("window.__vxAnalyticsConsent = %1;").arg(boolText(analyticsConsent()));
}

void VXCocoaPackageHTMLControllerHandlerImp::installConsentOn(WebPage* webView) {
    if (!webView) return;
    webView->setDocumentStartScript(earlyConsentJS());
    consentWebView_ = webView;
}

void VXCocoaPackageHTMLControllerHandlerImp::onConsentChanged() {
    const QString script = QStringLiteral("if (typeof setAnalyticsConsent === 'function') { setAnalyticsConsent(%1); }")
                               .arg(boolText(analyticsConsent()));
    // Unlike performJS(), nothing is queued here before the first load. An attached page that has
    // loaded is reached by both routes, so its setAnalyticsConsent must bear being called twice
    // with the same value.
    if (performJSBlock_) performJSBlock_(script);
    if (consentWebView_) consentWebView_->runScript(script);
}

void VXCocoaPackageHTMLControllerHandlerImp::performJS(const QString& script) {
    if (performJSBlock_) {
        performJSBlock_(script);
    } else {
        pendingScripts_.push_back(script);
    }
}

void VXCocoaPackageHTMLControllerHandlerImp::webViewOnLoadWithPerformJSBlock(std::function<void(const QString&)> block) {
    // The block stays for later scripts, so performJS() stops queueing after the first load. An
    // empty block switches queueing on again and leaves the waiting scripts in place.
    performJSBlock_ = std::move(block);
    if (!performJSBlock_) return;
    const platform::Bundle bundle = platform::Bundle::main();
    const auto bundleId = bundle.bundleIdentifier();
    const auto version = bundle.stringForInfoKey("CFBundleShortVersionString");
    const auto build = bundle.stringForInfoKey("CFBundleVersion");
    // The page function takes all three texts, so it is not called at all when one is absent.
    if (bundleId && version && build) {
        const auto literal = [](const std::string& s) { return jsStringLiteral(QString::fromStdString(s)); };
        performJSBlock_(pageCall(QStringLiteral("onViewLoaded"),
                                 literal(*bundleId) + ", " + literal(*version) + ", " + literal(*build)));
    }
    // Emptying the queue before running it keeps a later load from repeating these scripts;
    // onViewLoaded, in contrast, is called again at every load.
    std::vector<QString> pending;
    pending.swap(pendingScripts_);
    for (const QString& script : pending) performJSBlock_(script);
}

void VXCocoaPackageHTMLControllerHandlerImp::webViewWithLoad(const QString& url, const std::function<void()>& allowBlock,
                                                             const std::function<void()>& cancelBlock) {
    const auto allow = [&] {
        if (allowBlock) allowBlock();
    };
    const auto cancel = [&] {
        if (cancelBlock) cancelBlock();
    };
    if (url == QLatin1String("about:blank")) return allow();
    const auto scheme = PageURL::scheme(url);
    if (!scheme) return cancel();
    if (*scheme == QLatin1String("file")) {
        // Without a page set there is no content folder to offer to the check.
        if (isAllowedLocalFile(url, page_ ? page_->contentFolder() : std::nullopt)) return allow();
        return cancel();
    }
    // Decided before the link leaves: a block may destroy this bridge's page and owner.
    cancel();
    if (*scheme == QLatin1String("http") || *scheme == QLatin1String("https")) {
        openWebLink(url);
    } else if (*scheme == QLatin1String("app")) {
        performAppMessage(url);
    } else {
        PageWorkspace::shared()->openURL(url);  // mailto only; every other scheme is refused
    }
}

void VXCocoaPackageHTMLControllerHandlerImp::openWebLink(const QString& url) const {
    // The whole host must match, so a subdomain of the site, or a URL without a host, is opened
    // unchanged.
    if (PageURL::host(url) != QString::fromStdString(VelmoraSite::host())) {
        PageWorkspace::shared()->openURL(url);
        return;
    }
    QUrl withItems = addingCampaignParameters(QUrl(url));
    if (identifier_) URLExtension::setQueryItem(withItems, "utm_medium", *identifier_, false);
    PageWorkspace::shared()->openURL(withItems.toString(QUrl::FullyEncoded));
}

void VXCocoaPackageHTMLControllerHandlerImp::performAppMessage(const QString& url) {
    if (url.size() < 6) return;
    const QString message = url.mid(6);
    const QString host = PageURL::host(url).value_or(QString());
    // The engine hands URLs over lower-cased in the host (app://getvalue), so hosts match in any case.
    const auto is = [&](const char* name) { return host.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const auto item = [&](const char* name) { return PageURL::queryItemValue(url, QString::fromLatin1(name)); };
    if (message == QLatin1String("close")) {
        if (closeBlock_) closeBlock_();
    } else if (is("copy")) {
        if (const auto key = item("key")) PageWorkspace::shared()->copyText(*key);
    } else if (is("saveValue")) {
        const auto defaults = platform::UserDefaults::standard();
        for (const auto& [name, value] : PageURL::queryItems(url)) {
            const std::string key = storageKey(name);
            // An item without a value deletes its key: saveValue?a=1&b stores the string "1" under
            // a and removes b.
            if (value) {
                defaults->setObject(platform::PlistValue(value->toStdString()), key);
            } else {
                defaults->removeObjectForKey(key);
            }
            defaults->synchronize();
        }
    } else if (is("getValue")) {
        const auto key = item("key");
        if (!key) return;
        QString value = valueText(platform::UserDefaults::standard()->objectForKey(storageKey(*key)));
        static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        // Text of these shapes enters the script bare, so "12.5" arrives as a number and "true" as
        // a Boolean; everything else, such as "1e5" or "+3", is quoted. A stored Boolean arrives
        // as 1 or 0.
        if (value != QLatin1String("true") && value != QLatin1String("false") && !number.match(value).hasMatch()) {
            value = jsStringLiteral(value);
        }
        performJS(pageCall(QStringLiteral("onAppNotifyValueForKey"), jsStringLiteral(*key) + ", " + value));
    } else if (is("launchApp")) {
        const auto bundleId = item("bundleId");
        if (bundleId && isSibling(bundleId->toStdString())) PageWorkspace::shared()->openApp(bundleId->toStdString());
    } else if (is("isAppInstalled")) {
        const auto bundleId = item("bundleId");
        if (!bundleId) return;
        const std::string id = bundleId->toStdString();
        // An application outside the sibling list is reported as not installed without being
        // looked up, even if it is present.
        const bool installed = isSibling(id) && PageWorkspace::shared()->isAppInstalled(id);
        performJS(pageCall(QStringLiteral("onAppNotifyIsAppInstalled"),
                           jsStringLiteral(*bundleId) + ", " + boolText(installed)));
    } else if (appActionBlock_) {
        appActionBlock_(message);
    }
}

std::string VXCocoaPackageHTMLControllerHandlerImp::storageKey(const QString& name) const {
    const std::string n = name.toStdString();
    // With identifier "rate", "count" is stored under the prefix plus "rate_count", while
    // "shared_count" gets the prefix alone. Changing the identifier or the prefix leaves values
    // already stored out of reach.
    if (name.startsWith(QLatin1String("shared_"))) return kValueKeyPrefix + n;
    return kValueKeyPrefix + identifier_.value_or("undefined") + "_" + n;
}

void VXCocoaPackageHTMLControllerHandlerImp::attach(WebPage& page) {
    page_ = &page;
    installConsentOn(&page);
    // The script block is kept in the bridge and can outlive the page; it then does nothing.
    QPointer<WebPage> weakPage(&page);
    page.setNavigationCallback([this](const QString& url, bool) {
        auto decision = WebPage::NavigationDecision::cancel;
        // The decision is a local filled in by reference, which works because a block is called
        // before webViewWithLoad() returns. It starts as cancel, so no cancel block is needed, and
        // the bridge is not touched afterwards, as an action may have destroyed it.
        webViewWithLoad(url, [&] { decision = WebPage::NavigationDecision::allow; }, {});
        return decision;
    });
    page.setLoadFinished([this, weakPage](bool) {
        webViewOnLoadWithPerformJSBlock([weakPage](const QString& script) {
            if (weakPage) weakPage->runScript(script);
        });
    });
}
