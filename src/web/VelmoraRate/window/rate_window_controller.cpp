/*
 * Builds a window together with its page and fills the page from a weakly held loader.
 * ensureWindow() makes both and wires the bridge, reloadPage() sizes the window and starts a load,
 * and the end of a load reaches pageDidFinish(), which gives the bridge its way to run scripts.
 * Page actions and window closings travel the other way, to the delegate while it lives.
 */
#include "web/VelmoraRate/window/rate_window_controller.h"

#include <QVBoxLayout>

namespace VelmoraRate {

RateWindowController::RateWindowController() {
    htmlControllerHandler_.setIdentifier(std::string(kBridgeIdentifier));
    htmlControllerHandler_.setAppActionWithBlock([this](const QString& action) {
        if (std::shared_ptr<RateDialogueDelegate> delegate = delegate_.lock())
            delegate->didReceiveAction(*this, action.toStdString());
    });
    ensureWindow();
}

RateWindowController::~RateWindowController() {
    // The window goes after this body has run, so both callbacks that capture this are cut first;
    // otherwise its deletion would call into a half-destroyed controller.
    QObject::disconnect(windowDestroyed_);
    if (window_) window_->onClosed = nullptr;
    wkWebView_.reset();
}

bool RateWindowController::ensureWindow() {
    if (window_) return false;
    // The page of a window the sheet layer deleted went with it.
    wkWebView_.reset();
    auto* window = new RateWindow;
    window->setObjectName(QStringLiteral("rate.window"));
    window->resize(kDefaultWidth, kDefaultHeight);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    wkWebView_ = WebPage::make(window);
    if (wkWebView_) {
        wkWebView_->setTransparentBackground(true);
        htmlControllerHandler_.attach(*wkWebView_);
        // After attach(): the bridge still hears every load, through pageDidFinish().
        wkWebView_->setLoadFinished([this](bool) { pageDidFinish(); });
        layout->addWidget(wkWebView_->widget());
        wkWebView_->loadHtml(QString(), std::nullopt);
    } else {
        brokenText_ = new QLabel(QString::fromUtf8(kBrokenPageHTML), window);
        brokenText_->setAlignment(Qt::AlignCenter);
        brokenText_->setAutoFillBackground(true);
        layout->addWidget(brokenText_);
    }
    // A window that is closed and later deleted is reported twice, first with destroyed false,
    // then with true, when the pointer serves only to identify it.
    window->onClosed = [this, window] { windowDidClose(window, false); };
    windowDestroyed_ = QObject::connect(window, &QObject::destroyed, [this, window] { windowDidClose(window, true); });
    window_ = window;
    return true;
}

QWidget* RateWindowController::window() {
    // A window just made holds an empty page, so the loader's page is loaded again; an existing
    // window keeps its page as it is.
    if (ensureWindow() && loader_.lock()) reloadPage();
    return window_;
}

void RateWindowController::setLoader(const std::shared_ptr<RateUniversalHTMLLoader>& loader) {
    loader_ = loader;
    reloadPage();
}

void RateWindowController::reloadPage() {
    ensureWindow();
    isLoaded_ = false;
    const std::shared_ptr<RateUniversalHTMLLoader> loader = loader_.lock();
    if (loader) {
        const RateHTMLSize size = loader->htmlSize();
        // Both sides must be positive: 500 by 0 leaves the window at its current size.
        if (size.width > 0 && size.height > 0)
            window_->resize(static_cast<int>(size.width), static_cast<int>(size.height));
    }
    if (!wkWebView_) return;
    if (const std::optional<std::string> path = loader ? loader->pathToHTML() : std::nullopt) {
        wkWebView_->loadFile(*path);
    } else {
        wkWebView_->loadHtml(QString::fromUtf8(kBrokenPageHTML), std::nullopt);
    }
}

void RateWindowController::pageDidFinish() {
    // Set whether or not the load succeeded, since the success flag is dropped.
    isLoaded_ = true;
    QPointer<WebPage> page(wkWebView_.get());
    htmlControllerHandler_.webViewOnLoadWithPerformJSBlock([page](const QString& script) {
        if (page) page->runScript(script);
    });
}

void RateWindowController::windowDidClose(const QWidget* window, bool destroyed) {
    if (std::shared_ptr<RateDialogueDelegate> delegate = delegate_.lock())
        delegate->dialogueWindowDidClose(*this, window, destroyed);
}

}  // namespace VelmoraRate
