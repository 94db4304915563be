#pragma once

// The real page, over the web engine.
//
// - One off-the-record profile serves every page: nothing a page stores outlives the run. Pages
//   cannot read file URLs or remote addresses by script; a page's own files (its images, styles,
//   frames) are served from its content folder alone, under a scheme of ours.
// - Every navigation asks the page's callback; an allowed one the engine cannot load (an "app:"
//   URL) is not loaded, and the page stays.
// - As root the engine's sandbox cannot start, and a downloaded page's scripts must never run as
//   root without it: installEnginePages() then makes no page (each owner shows its broken-page
//   text) and says so once on stderr.
// - The program calls installEnginePages() once, after Qt::AA_ShareOpenGLContexts was set and the
//   QApplication made.

#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

#include "foundation/owned_view.h"
#include "web/page/web_page.h"

class QWebEngineProfile;
class QWebEngineView;
class EngineWebEnginePage;

class EnginePage final : public WebPage {
public:
    explicit EnginePage(QWidget* parent = nullptr);
    ~EnginePage() override;

    QWidget* widget() override;
    QWidget* inputWidget() override;
    void loadFile(const std::string& path) override;
    void loadHtml(const QString& html, const std::optional<std::string>& baseFolder) override;
    void setDocumentStartScript(const QString& source) override;
    void runScript(const QString& source) override;
    void setTransparentBackground(bool transparent) override;

    // The shared profile (made on first use).
    static QWebEngineProfile* profile();

private:
    friend class EngineWebEnginePage;
    // The URL of a file of the folder under this page's content host; empty when the folder is
    // not there.
    QUrl contentURL(const std::optional<std::string>& folder, const QString& fileName);

    QString host_;
    OwnedView<QWebEngineView> view_;
    EngineWebEnginePage* page_ = nullptr;
};

// Sets the page factory (none as root, see above) and the desktop that starts the maker's
// applications.
void installEnginePages();
