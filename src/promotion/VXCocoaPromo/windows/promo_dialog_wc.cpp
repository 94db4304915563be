/*
 * Builds a promotion window around its web page, loads local pages into it, and reads and writes
 * its saved place for the controllers derived from it. window() makes it all on first use and ends
 * with the subclass's windowDidLoad(). Navigation and the end of a load go to the handler in force
 * at that moment, a default one when none is set. Moves of the window are saved under the position
 * key unless they are being ignored.
 */
#include "promotion/VXCocoaPromo/windows/promo_dialog_wc.h"

#include <QLabel>
#include <QEvent>
#include <QLayout>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <utility>
#include <unistd.h>

#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/news/vx_cocoa_promo_resources_bundle.h"
#include "promotion/VXCocoaPromo/windows/promo_window_placement.h"
#include "web/draggable/draggable_wk_web_view.h"

namespace {

// One provider serves all the controllers. It is asked anew on each mainWindow() call, which gives
// null until a provider is set, so callers have to handle null.
std::function<QWidget*()>& mainWindowProvider() {
    static std::function<QWidget*()> provider;
    return provider;
}

bool isExistingReadableFile(const std::string& path) {
    std::error_code ec;
    // With the error code, a path that cannot be inspected gives false instead of an exception;
    // access() then rejects a file that exists but may not be read.
    return !path.empty() && std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), R_OK) == 0;
}

}  // namespace

void PromoDialogWC::setMainWindowProvider(std::function<QWidget*()> provider) {
    mainWindowProvider() = std::move(provider);
}

QWidget* PromoDialogWC::mainWindow() { return mainWindowProvider() ? mainWindowProvider()() : nullptr; }

PromoDialogWC::PromoDialogWC(std::string positionKey) : positionKey_(std::move(positionKey)) {}

PromoDialogWC::~PromoDialogWC() {
    // The page's callbacks use this controller, so the page is dropped first, while the handler
    // members are still alive.
    page_.reset();
}

PromoWindow* PromoDialogWC::window() {
    if (window_) return window_;
    window_ = makeWindow();
    page_ = WebPage::make(window_);
    if (page_) {
        page_->setTransparentBackground(true);
        page_->setNavigationCallback([this](const QString& url, bool isMainFrame) {
            // The handler is looked up for each navigation, so one set after the page was loaded
            // takes effect at once.
            return HTMLControllerHandler::decide(*handler(), page_.get(), url, isMainFrame)
                       ? WebPage::NavigationDecision::allow
                       : WebPage::NavigationDecision::cancel;
        });
        page_->setLoadFinished([this](bool ok) { pageDidLoad(ok); });
        drag_ = DraggableWKWebView::install(*page_);
        window_->setContent(page_->widget());
    } else {
        // Without a web page the window still opens, moves and closes, with a text as its content.
        // page_ stays null then, which loadPage() has to allow for.
        brokenText_ = new QLabel(QString::fromUtf8(kBrokenPageText), window_);
        brokenText_->setAlignment(Qt::AlignCenter);
        brokenText_->setAutoFillBackground(true);
        window_->setContent(brokenText_);
    }
    window_->onMoved = [this] { windowDidMove(); };
    window_->onClosing = [this] { windowWillClose(); };
    // Last, because overrides call window() and loadPage() from here: window_ is already set, so
    // no second window is made, and the content is in place.
    windowDidLoad();
    return window_;
}

std::shared_ptr<HTMLControllerHandler> PromoDialogWC::htmlControllerHandler() const {
    // The copy of the shared pointer is made under the lock, so the caller's handler stays alive
    // even if another is set meanwhile.
    std::lock_guard lock(handlerMutex_);
    return htmlControllerHandler_;
}

void PromoDialogWC::setHtmlControllerHandlerShared(std::shared_ptr<HTMLControllerHandler> handler) {
    std::lock_guard lock(handlerMutex_);
    htmlControllerHandler_ = std::move(handler);
}

std::shared_ptr<HTMLControllerHandler> PromoDialogWC::handler() {
    if (auto set = htmlControllerHandler()) return set;
    // Made once and kept apart from the handler that was set, so htmlControllerHandler() still
    // returns null when none was.
    if (!defaultHtmlControllerHandler_) defaultHtmlControllerHandler_ = std::make_shared<HTMLControllerHandlerImpBase>();
    return defaultHtmlControllerHandler_;
}

// The result is ignored: the handler is told and given its close block after a failed load as
// well.
void PromoDialogWC::pageDidLoad(bool) {
    std::shared_ptr<HTMLControllerHandler> pageHandler = handler();
    pageHandler->webViewDidFinishLoadForFrame(page_.get(), true);
    // The handler is shared and may outlive this controller; the QPointer then becomes null and
    // the block does nothing.
    QPointer<PromoDialogWC> self(this);
    pageHandler->setCloseBlock([self] {
        if (self && self->window_) self->window_->close();
    });
}

void PromoDialogWC::loadPage(const QUrl& htmlURL) {
    // A URL that is empty or not a local file leaves the path empty and leads to the 404 page: the
    // bundle's own if it has one, else the built-in text.
    std::string path = htmlURL.isLocalFile() ? htmlURL.toLocalFile().toStdString() : std::string();
    if (path.empty()) {
        const auto& bundle = VXCocoaPromoResources::vxCocoaPromoResourcesBundle();
        if (const auto notFound = bundle ? bundle->pathForResource("404", "html") : std::nullopt) {
            path = *notFound;
        } else {
            loadedPagePath_.clear();
            if (page_) page_->loadHtml(QString::fromUtf8(VXCocoaPromoResources::builtIn404Html()), std::nullopt);
            return;
        }
    }
    // A path that names no readable file leaves the present page and loadedPagePath_ as they are;
    // it does not lead to the 404 page.
    if (!isExistingReadableFile(path)) return;
    loadedPagePath_ = path;
    if (!page_) return;
    // A consent not yet answered reaches the page as true.
    const bool consent = handler()->analyticsConsent().value_or(true);
    // Set before the load, since a document-start script runs only in documents that begin after
    // it was added.
    page_->setDocumentStartScript(
        QString::fromUtf8(kConsentScriptFormat).arg(consent ? QStringLiteral("true") : QStringLiteral("false")));
    page_->loadFile(path);
}

double PromoDialogWC::outsideHeight() {
    // The page fills the window but for its layout's margins; read from the layout, since the
    // page's own height follows the window's only after the next layout pass.
    const QMargins margins = window()->layout()->contentsMargins();
    return margins.top() + margins.bottom();
}

std::optional<ScreenFrames> PromoDialogWC::placementScreen() {
    const ScreenSource& screens = ScreenSource::current();
    // The main window's screen comes first, so that the promotion window is placed where the
    // application is; its own screen serves only when that gives none.
    if (QWidget* main = mainWindow())
        if (auto screen = screens.screenOf(main)) return screen;
    return screens.screenOf(window());
}

QPointF PromoDialogWC::defaultOrigin(const QSizeF& size) {
    const auto screen = placementScreen();
    QWidget* main = mainWindow();
    return promoWindowDefaultOrigin(screen ? screen->visibleFrame : QRectF(), main ? windowFrame(main) : QRectF(), size);
}

namespace {

// Waits for a window's first exposure: a window manager places a new window as it maps it, and
// until then its place reads as the screen's corner. Runs its block once, then goes.
class ExposureWait : public QObject {
public:
    ExposureWait(QObject* owner, QWindow* window, std::function<void()> then)
        : QObject(owner), window_(window), then_(std::move(then)) {
        window->installEventFilter(this);
        // The limit for a window that is never exposed: the block runs then anyway.
        QTimer::singleShot(2000, this, [this] { finish(); });
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
            // After the window's own handling of the event, so that its place is read afresh.
            QTimer::singleShot(0, this, [this] { finish(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void finish() {
        // Several calls can be queued, one for each expose event and one from the time limit. The
        // first empties then_ and the others return here.
        if (!then_) return;
        if (window_) window_->removeEventFilter(this);
        // Emptied before the block runs, so that a block which lets events through cannot be
        // started a second time.
        std::exchange(then_, nullptr)();
        deleteLater();
    }
    // Becomes null if the main window goes away during the wait; the block still runs at the time
    // limit.
    QPointer<QWindow> window_;
    std::function<void()> then_;
};

}  // namespace

void PromoDialogWC::whenMainWindowPlaced(std::function<void()> then) {
    QWidget* main = mainWindow();
    QWindow* handle = main && main->isVisible() ? main->windowHandle() : nullptr;
    // With no visible main window there is no place to wait for. The block then runs before this
    // method returns, in the other case after it.
    if (!handle || handle->isExposed()) {
        then();
        return;
    }
    // Deletes itself after the block has run. As a child of this controller it also goes with it,
    // and the block is then never run.
    new ExposureWait(this, handle, std::move(then));
}

std::optional<QRectF> PromoDialogWC::getWindowSavedFrame() {
    auto defaults = platform::UserDefaults::standard();
    const auto screen = placementScreen();
    const PromoSavedFrame saved =
        promoReadSavedFrame(defaults->stringForKey(positionKey_), screen ? screen->visibleFrame.size() : QSizeF(0, 0));
    // Reading the saved text only reports that the entry should go; it is removed here, so the
    // next call finds none.
    if (saved.remove) defaults->removeObjectForKey(positionKey_);
    return saved.frame;
}

void PromoDialogWC::windowDidMove() {
    if (ignoreWindowMoveEvents_ || !window_) return;
    const auto screen = ScreenSource::current().screenOf(window_);
    // The size of the screen is stored with the frame, because getWindowSavedFrame() hands the
    // present screen's size to the reading of this text.
    platform::UserDefaults::standard()->setObject(
        platform::PlistValue(promoWindowSavedText(screen ? screen->visibleFrame.size() : QSizeF(0, 0), windowFrame(window_))),
        positionKey_);
}
