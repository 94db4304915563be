/*
 * Shows web pages through Qt WebEngine and controls what each may load. contentURL() maps a page's
 * own host name to its content folder before a load, and ContentSchemeHandler uses that map to
 * turn requested URLs back into files. Navigations go through acceptNavigationRequest(), which
 * asks the owning EnginePage and notes the accepted main-frame URL; the end of a load is reported
 * only when it carries that URL. All pages share one profile, which is set up before the first
 * page is made.
 */
#include "web/engine/engine_page.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/string_helpers.h"
#include "web/engine/desktop_page_workspace.h"
#include "web/page/page_workspace.h"

namespace {

const QString kDocumentStartScriptName = QStringLiteral("ordwell-document-start");
// Known to the engine so that their navigations reach the page's decision rather than the
// desktop; nothing is ever served under them.
const QByteArray kDecidedSchemes[] = {QByteArrayLiteral("app"), QByteArrayLiteral("mailto")};
// A page's own files, served from its content folder only: local pages may not read file URLs,
// so their images and styles come through this scheme.
const QByteArray kContentScheme = QByteArrayLiteral("ordwell-page");

class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// Each page's content folder (a real path) under the host name of that page.
std::map<QString, std::string>& contentFolders() {
    // Filled by contentURL() and erased with the page, so URLs under the host of a page that is
    // gone find no folder.
    static std::map<QString, std::string> folders;
    return folders;
}

std::optional<std::string> realPath(const std::string& path) {
    // With a null buffer realpath() allocates the result, hence the std::free deleter. It fails
    // for a path that does not exist, so a value also means that the file was there.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

// The file a content URL names, when it lies inside its page's folder (links resolved).
std::optional<std::string> contentFile(const QUrl& url) {
    // acceptNavigationRequest() passes in URLs of any scheme; those that are not content URLs
    // leave here.
    if (url.scheme() != QLatin1String(kContentScheme)) return std::nullopt;
    const auto folder = contentFolders().find(url.host());
    if (folder == contentFolders().end()) return std::nullopt;
    // The URL path starts with a slash, so it is simply appended: folder /srv/doc and path
    // /img/a.png give /srv/doc/img/a.png. The result is resolved before the folder test because
    // ".." or a link can lead outside while the text still begins with the folder.
    const auto file = realPath(folder->second + QFile::encodeName(url.path(QUrl::FullyDecoded)).toStdString());
    if (!file || !CoreStringOps::isInFolder(*file, folder->second)) return std::nullopt;
    return file;
}

class ContentSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        const auto file = contentFile(job->requestUrl());
        // The job is the file's parent: the engine goes on reading after this method returns, and
        // the file is freed with the job.
        auto* data = file ? new QFile(QFile::decodeName(file->c_str()), job) : nullptr;
        // An unknown host, a path outside the folder and an unreadable file all get the same
        // answer.
        if (!data || !data->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(QMimeDatabase().mimeTypeForFile(data->fileName()).name().toUtf8(), data);
    }
};

}  // namespace

class EngineWebEnginePage : public QWebEnginePage {
public:
    EngineWebEnginePage(EnginePage& owner, QObject* parent) : QWebEnginePage(EnginePage::profile(), parent), owner_(owner) {}

    // The one load of HTML text that the owner asked for passes without a decision.
    bool ownHtmlLoadPending = false;
    // The engine ends a refused navigation with a failed load of its own; only loads that were
    // let through are reported.
    QUrl acceptedMainFrameUrl;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // Only a main-frame request uses up the flag, so a frame's request cannot take the pass
        // meant for the HTML text.
        if (ownHtmlLoadPending && isMainFrame) {
            ownHtmlLoadPending = false;
            acceptedMainFrameUrl = url;
            return true;
        }
        // The page's own files are decided as the files they are.
        const auto file = contentFile(url);
        const QString asked = file ? QUrl::fromLocalFile(QFile::decodeName(file->c_str())).toString(QUrl::FullyEncoded)
                                   : url.toString(QUrl::FullyEncoded);
        // Asked before the scheme is looked at, so the owner also hears of links that will not be
        // loaded here.
        const bool allowed = owner_.decideNavigation(asked, isMainFrame) == WebPage::NavigationDecision::allow;
        const QString scheme = url.scheme();
        // Being allowed is not enough: an https or "app" URL still answers false, as does a
        // content URL that names no file in the folder.
        const bool loads = allowed && (file || scheme == QLatin1String("file") || scheme == QLatin1String("about"));
        // Frames leave the noted URL alone; otherwise the end of the main document's load would no
        // longer match it.
        if (loads && isMainFrame) acceptedMainFrameUrl = url;
        return loads;
    }

private:
    EnginePage& owner_;
};

QWebEngineProfile* EnginePage::profile() {
    // No storage name: off the record. Owned by the application, so it outlives every page.
    static QPointer<QWebEngineProfile> shared;
    // The pointer clears itself when the application deletes the profile, so a later application
    // object gets a new one. The schemes sit behind a separate static because they are registered
    // once per process, and before the first profile, since the engine reads the list when it
    // starts.
    if (!shared) {
        static const bool registered = [] {
            for (const QByteArray& name : kDecidedSchemes) {
                QWebEngineUrlScheme scheme(name);
                scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
                QWebEngineUrlScheme::registerScheme(scheme);
            }
            QWebEngineUrlScheme content(kContentScheme);
            // Host syntax is needed because the host part selects the page's folder; the schemes
            // above have no use for a host.
            content.setSyntax(QWebEngineUrlScheme::Syntax::Host);
            content.setFlags(QWebEngineUrlScheme::SecureScheme);
            QWebEngineUrlScheme::registerScheme(content);
            return true;
        }();
        (void)registered;
        shared = new QWebEngineProfile(QCoreApplication::instance());
        for (const QByteArray& name : kDecidedSchemes) shared->installUrlSchemeHandler(name, new RefusingSchemeHandler(shared));
        shared->installUrlSchemeHandler(kContentScheme, new ContentSchemeHandler(shared));
        QWebEngineSettings* settings = shared->settings();
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    }
    return shared;
}

EnginePage::EnginePage(QWidget* parent) : view_(new QWebEngineView(parent)) {
    static int pages = 0;
    // The counter only rises, so a host name is not handed out again and an old URL cannot reach a
    // newer page's folder.
    host_ = QStringLiteral("page%1").arg(++pages);
    page_ = new EngineWebEnginePage(*this, view_);
    view_->setPage(page_);
    QObject::connect(page_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        const bool ended = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
                           info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
        // If index.html was accepted and a click on a web link is then refused, the failure
        // carries the link's URL and is dropped here.
        if (!ended || info.url() != page_->acceptedMainFrameUrl) return;
        reportLoadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
    });
}

EnginePage::~EnginePage() {
    contentFolders().erase(host_);
    // Cut before the members are destroyed, so a load that ends during teardown does not call into
    // a half-destroyed page.
    if (page_) QObject::disconnect(page_, nullptr, this, nullptr);
}

QWidget* EnginePage::widget() { return view_; }

QWidget* EnginePage::inputWidget() {
    // The engine's own input widget is the view's focus proxy. Until there is one the view itself
    // is returned, and null once the view is gone.
    QWidget* proxy = view_ ? view_->focusProxy() : nullptr;
    return proxy ? proxy : view_.data();
}

// Besides building the URL, this switches the page's host to the new folder, so content URLs from
// an earlier load now resolve there.
QUrl EnginePage::contentURL(const std::optional<std::string>& folder, const QString& fileName) {
    const auto real = folder ? realPath(*folder) : std::nullopt;
    setContentFolder(real ? real : folder);
    if (!real) {
        // Without this the previous folder would still be served under the host.
        contentFolders().erase(host_);
        return QUrl();
    }
    contentFolders()[host_] = *real;
    QUrl url;
    url.setScheme(QString::fromLatin1(kContentScheme));
    url.setHost(host_);
    url.setPath(QLatin1Char('/') + fileName);
    return url;
}

void EnginePage::loadFile(const std::string& path) {
    const QFileInfo file(QFile::decodeName(path.c_str()));
    const QUrl url = contentURL(QFile::encodeName(file.absolutePath()).toStdString(), file.fileName());
    // The file's folder becomes the content folder, so its neighbours can be served. If that
    // folder cannot be resolved, the plain file URL is used instead.
    page_->load(url.isEmpty() ? QUrl::fromLocalFile(file.absoluteFilePath()) : url);
}

void EnginePage::loadHtml(const QString& html, const std::optional<std::string>& baseFolder) {
    const QUrl base = contentURL(baseFolder, QString());
    // Set before setHtml(), whose navigation request is the one that consumes it.
    page_->ownHtmlLoadPending = true;
    page_->setHtml(html, base);
}

void EnginePage::setDocumentStartScript(const QString& source) {
    QWebEngineScriptCollection& scripts = page_->scripts();
    // The collection may hold several scripts of one name, so without the removal old and new
    // would both run. A script acts when a document is created; set it before loading.
    for (const QWebEngineScript& old : scripts.find(kDocumentStartScriptName)) scripts.remove(old);
    QWebEngineScript script;
    script.setName(kDocumentStartScriptName);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // The page's own scripts run in this world and can see the variables set here.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
}

void EnginePage::runScript(const QString& source) { page_->runJavaScript(source); }

void EnginePage::setTransparentBackground(bool transparent) {
    page_->setBackgroundColor(transparent ? Qt::transparent : Qt::white);
}

void installEnginePages() {
    // Installed ahead of the root check, so the workspace is in place even when no pages can be
    // made.
    PageWorkspace::setShared(std::make_shared<DesktopPageWorkspace>());
    if (::geteuid() == 0) {
        std::cerr << "ordwell: running as root, web pages are not shown (the web engine's sandbox cannot start)\n";
        WebPage::setFactory({});
        return;
    }
    WebPage::setFactory([](QWidget* parent) -> std::unique_ptr<WebPage> { return std::make_unique<EnginePage>(parent); });
}
