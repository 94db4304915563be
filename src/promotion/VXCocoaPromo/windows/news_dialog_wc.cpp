/*
 * Shows, places and fades in the news window, and keeps its level in step with its behaviour and
 * the application's activation. The ways of showing it lead to showAtPosition(), which closes the
 * window, fills it again and reports it as presented; closing comes back through
 * windowWillClose(), which clears the shown state. The level setters each change one input and
 * leave it to updateWindowLevel() to apply the sum.
 */
#include "promotion/VXCocoaPromo/windows/news_dialog_wc.h"

#include <QEvent>
#include <QPropertyAnimation>

#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/windows/news_window.h"
#include "promotion/VXCocoaPromo/windows/promo_window_placement.h"

namespace {

// The application delegate's names for becoming and stopping being active.
constexpr const char* kApplicationActivated = "applicationActivated";
constexpr const char* kApplicationDeactivating = "applicationIsDeactivating";

}  // namespace

NewsDialogWC& NewsDialogWC::sharedController() {
    static auto* shared = new NewsDialogWC;  // lives for the whole run
    return *shared;
}

void NewsDialogWC::resetPositionToDefault() { platform::UserDefaults::standard()->removeObjectForKey(kPositionKey); }

NewsDialogWC::NewsDialogWC() : PromoDialogWC(kPositionKey) {}

NewsDialogWC::~NewsDialogWC() = default;

PromoWindow* NewsDialogWC::makeWindow() { return new NewsWindow; }

void NewsDialogWC::windowDidLoad() {
    auto& center = platform::NotificationCenter::defaultCenter();
    activeObserver_ = center.addObserver(kApplicationActivated, nullptr, [this](const auto&) { applicationDidBecomeActive(); });
    resignObserver_ =
        center.addObserver(kApplicationDeactivating, nullptr, [this](const auto&) { applicationDidResignActive(); });
    if (QWidget* main = mainWindow()) {
        // Taken once, when the news window is made. As a QPointer it becomes null by itself if the
        // main window is destroyed.
        watchedMainWindow_ = main;
        main->installEventFilter(this);
    }
    // The start value is set at each showing, not here.
    fade_ = new QPropertyAnimation(window(), "windowOpacity", this);
    fade_->setDuration(kFadeMilliseconds);
    fade_->setEndValue(1.0);
    updateContent();
    setBaseWindowLevel(0);
    updateDesiredWindowLevel();
}

bool NewsDialogWC::eventFilter(QObject* watched, QEvent* event) {
    // This event also comes when a window is maximized or restored, hence the test for minimized.
    if (watched == watchedMainWindow_ && event->type() == QEvent::WindowStateChange &&
        watchedMainWindow_->isMinimized())
        hideItself();
    // False passes the event on, so the main window still handles its own state change.
    return false;
}

QSizeF NewsDialogWC::contentSize() {
    const auto content = newsDowloaderContentData();
    return content ? QSizeF(content->contentSize.width, content->contentSize.height) : kNoContentSize;
}

void NewsDialogWC::updateContent() {
    PromoWindow* w = window();
    setIgnoreWindowMoveEvents(true);
    const double outside = outsideHeight();
    const auto content = newsDowloaderContentData();
    const QSizeF size = content ? QSizeF(content->contentSize.width, content->contentSize.height) : kNoContentSize;
    // m_position is the position of the last showing, or (0, 0) before the first; during a new
    // showing the window goes there briefly and gets its final frame afterwards.
    setWindowFrame(w, QRectF(m_position, QSizeF(float(size.width()), float(size.height() + outside))));
    loadPage(content ? content->htmlURL : QUrl());
    setIgnoreWindowMoveEvents(false);
}

void NewsDialogWC::showWithPositionAccordingToSavedState() {
    const QSizeF content = contentSize();
    // Compared with the whole window, as the tools window does, so that a saved place is found
    // again when something lies outside the page.
    const QSizeF size(content.width(), content.height() + outsideHeight());
    const auto saved = getWindowSavedFrame();
    const QPointF origin = saved && saved->size() == size ? saved->topLeft() : defaultOrigin(size);
    showAtPosition(origin, QPointF(0, 0));
}

void NewsDialogWC::showAtPosition(QPointF position, QPointF anchor) {
    PromoWindow* w = window();
    // Closing an open window goes through windowWillClose(), which clears wasShown_.
    // setWasShown(true) below is then a real change and applies the level again.
    w->close();
    updateContent();
    m_position = position;
    visible_ = true;
    // Set again because updateContent() ended by clearing it, and the showing and final placement
    // below must not be saved as the user's move.
    setIgnoreWindowMoveEvents(true);
    // Made transparent before show(), otherwise the window would appear at full opacity for a
    // moment before the fade begins.
    w->setWindowOpacity(0);
    w->show();
    setWasShown(true);
    // An earlier fade may still be running if the window is shown twice within 0.3 s; it is
    // stopped and begun again from 0.
    fade_->stop();
    fade_->setStartValue(0.0);
    fade_->start();
    // Read back after showing, so that the anchor is worked out on the frame the window really
    // has.
    const QSizeF size = windowFrame(w).size();
    setWindowFrame(w, QRectF(promoAnchoredOrigin(position, size, anchor), size));
    setIgnoreWindowMoveEvents(false);
    wasPresented();
}

void NewsDialogWC::showAutomatically() {
    if (canShowAutomatically()) showWindowAutomatically();
}

void NewsDialogWC::hideItself() {
    if (isWindowLoaded()) window()->close();
}

void NewsDialogWC::windowWillClose() {
    setWasShown(false);
    visible_ = false;
}

bool NewsDialogWC::canShowAutomatically() {
    const auto delegate = delegate_.lock();
    // Without a living delegate the answer is no. Only showAutomatically() asks; a direct call of
    // showWindowAutomatically() or showAtPosition() does not.
    return delegate && delegate->newsDialogWCCanShowAutomatically(*this);
}

std::optional<HTMLDownloaderContentData> NewsDialogWC::newsDowloaderContentData() {
    const auto delegate = delegate_.lock();
    return delegate ? delegate->newsDialogWCDownloaderContentData(*this) : std::nullopt;
}

void NewsDialogWC::wasPresented() {
    if (const auto delegate = delegate_.lock()) delegate->newsDialogWCWasPresented(*this);
}

void NewsDialogWC::setBehaviorType(PromoWindowBehaviorType type) {
    behaviorType_ = type;
    updateDesiredWindowLevel();
}

void NewsDialogWC::setWasShown(bool shown) {
    if (wasShown_ == shown) return;
    wasShown_ = shown;
    updateWindowLevel();
}

void NewsDialogWC::setDesiredWindowlevel(int level) {
    if (desiredWindowlevel_ == level) return;
    desiredWindowlevel_ = level;
    updateWindowLevel();
}

void NewsDialogWC::setBaseWindowLevel(int level) {
    if (baseWindowLevel_ == level) return;
    baseWindowLevel_ = level;
    updateWindowLevel();
}

void NewsDialogWC::updateDesiredWindowLevel() {
    const int type = static_cast<int>(behaviorType_);
    // The behaviour's number serves as the level: 1 gives a desired level of 1, which with a base
    // of 0 puts the window above ordinary ones. Another number leaves the level as it was.
    if (type == 0 || type == 1) setDesiredWindowlevel(type);
}

void NewsDialogWC::updateWindowLevel() {
    // While the window is hidden the inputs may change without touching it; setWasShown(true)
    // calls this again and applies them then.
    if (!wasShown_ || !isWindowLoaded()) return;
    windowLevel_ = desiredWindowlevel_ + baseWindowLevel_;
    window()->setAboveOrdinaryWindows(windowLevel_ > 0);
}

void NewsDialogWC::applicationDidBecomeActive() {
    if (behaviorType_ == PromoWindowBehaviorType::aboveWhileActive) setDesiredWindowlevel(1);
}

void NewsDialogWC::applicationDidResignActive() {
    if (behaviorType_ != PromoWindowBehaviorType::aboveWhileActive) return;
    // The ordinary level is applied first; raise() then brings the window to the front of the
    // ordinary ones, so that losing the higher level does not by itself drop it behind them.
    setDesiredWindowlevel(0);
    if (wasShown_ && isWindowLoaded()) window()->raise();
}
