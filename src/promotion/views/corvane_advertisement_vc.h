#pragma once

// CorvaneAdvertisementVC: the page of the maker's other applications, shown in the main window's
// content area while the sidebar's tools entry is chosen.
//
// - The page is the sibling cleaner manager's downloaded content (CorvaneManager), reloaded on
//   its change notification; a notification that comes while a load runs is dropped. Without
//   content it shows the broken-page text; without a web engine (as root) a label says it.
// - The page stays hidden until a load has finished and 0.1 s have passed.
// - The page speaks through the script bridge (identifier "extratools", consent installed); its
//   only actions open one of six applications: the installed one (PageWorkspace), else its page
//   on the maker's site with "utm_source" and then "utm_medium=banner". The catalogue (identifiers,
//   pages) is a setting; this application itself is never started again, its page opens.
// - The window can be dragged by the page. Main thread only.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notification_center.h"
#include "web/downloader/html_downloader_user_defaults.h"

class QLabel;
class VXCocoaPackageHTMLControllerHandlerImp;
class WebPage;

class CorvaneAdvertisementVC : public QWidget {
public:
    static constexpr const char* kBrokenPageHtml = "<center><br><br>Oops. Something broken...<br><h1>\u25D5\uFE35\u25D5";
    // A dictionary in the standard user defaults: action -> {"bundleIds": [ids], "page": "/path"};
    // an entry replaces the built-in one of its action.
    static constexpr const char* kCatalogueKey = "SiblingApplicationsCatalogue";
    static constexpr int kFadeInDelayMs = 100;

    struct SiblingApplication {
        std::vector<std::string> bundleIds;
        std::string page;  // path on the maker's web site
        bool operator==(const SiblingApplication&) const = default;
    };
    // The six actions a page may send, exactly as written (letter case included).
    static std::vector<std::string> actions();
    // The application of an action; none for any other text.
    static std::optional<SiblingApplication> applicationForAction(const QString& action);
    // Its page with the campaign items, in order.
    static QUrl pageURL(const SiblingApplication& application);

    // The page's content; the sibling cleaner manager's downloader when none is given.
    using ContentSource = std::function<std::shared_ptr<const HTMLDownloaderContentData>()>;

    explicit CorvaneAdvertisementVC(QWidget* parent = nullptr, ContentSource contentSource = {});
    ~CorvaneAdvertisementVC() override;

    QWidget* webViewContainer() const { return webViewContainer_; }
    WebPage* webView() const { return webView_.get(); }
    bool constraintsConfigured() const { return constraintsConfigured_; }
    bool isPageVisible() const;
    VXCocoaPackageHTMLControllerHandlerImp& htmlControllerHandler() const { return *htmlControllerHandler_; }

    // (Re)loads the page, or drops the request while a load runs.
    void loadURL();
    // What the page's action block does.
    void performPageAction(const QString& action);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void didFinishNavigation();

    std::unique_ptr<VXCocoaPackageHTMLControllerHandlerImp> htmlControllerHandler_;
    QWidget* webViewContainer_ = nullptr;
    std::unique_ptr<WebPage> webView_;
    QLabel* noEngineLabel_ = nullptr;
    bool constraintsConfigured_ = false;
    bool loading_ = false;
    ContentSource contentSource_;
    platform::ObserverToken htmlChanged_;
};
