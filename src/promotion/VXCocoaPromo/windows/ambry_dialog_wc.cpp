/*
 * Sizes, places and fills the tools window from what the delegate's downloader provides at that
 * moment. pleaseShowWindow() waits for the main window's place, then runs updateContent(), shows
 * the window and tells the delegate. Screen changes run updateContent() too, and so does
 * windowDidLoad() unless told not to. The delegate is held weakly and locked for each use, so it
 * may go away between calls.
 */
#include "promotion/VXCocoaPromo/windows/ambry_dialog_wc.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/user_defaults.h"
#include "promotion/VXCocoaPromo/windows/ambry_window.h"

AmbryDialogWC& AmbryDialogWC::sharedController() {
    static auto* shared = new AmbryDialogWC;  // lives for the whole run
    return *shared;
}

void AmbryDialogWC::resetPositionToDefault() { platform::UserDefaults::standard()->removeObjectForKey(kPositionKey); }

AmbryDialogWC::AmbryDialogWC() : PromoDialogWC(kPositionKey) {}

PromoWindow* AmbryDialogWC::makeWindow() { return new AmbryWindow; }

void AmbryDialogWC::windowDidLoad() {
    PromoWindow* w = window();
    w->onCancel = [this] { closeAmbryWC(); };
    w->onActiveChanged = [this, w](bool active) {
        if (behaviorType_ != PromoWindowBehaviorType::aboveWhileActive) return;
        // Active: the main window's level; no longer active: the ordinary level.
        QWidget* main = mainWindow();
        // The stay-on-top hint is taken over from the main window: while active beside a main
        // window without it, this window stays at the ordinary level too.
        w->setAboveOrdinaryWindows(active && main && main->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    };
    auto placeAgain = [this] { onScreenResolutionUpdated(); };
    for (QScreen* screen : QGuiApplication::screens())
        QObject::connect(screen, &QScreen::availableGeometryChanged, this, placeAgain);
    QObject::connect(qApp, &QGuiApplication::screenAdded, this, placeAgain);
    QObject::connect(qApp, &QGuiApplication::screenRemoved, this, placeAgain);
    if (!ignoreUpdateOnWindowLoad_) updateContent();
}

std::optional<HTMLDownloaderContentData> AmbryDialogWC::dowloaderContentData() {
    const auto delegate = delegate_.lock();
    const auto downloader = delegate ? delegate->toolsDialogWCDownloader(*this) : nullptr;
    if (!downloader) return std::nullopt;
    return downloader->buildContentData();
}

void AmbryDialogWC::updateContent() {
    PromoWindow* w = window();
    // Moves reported while this is set are not saved, so a placement made by code does not replace
    // the place the user chose.
    setIgnoreWindowMoveEvents(true);
    const double outside = outsideHeight();
    const auto content = dowloaderContentData();
    const float width = content ? float(content->contentSize.width) : float(kNoContentSize.width());
    // The downloader gives the page's height and the frame needs the window's: a page 300 high
    // with 20 outside it makes a window 320 high.
    const float height = float((content ? content->contentSize.height : kNoContentSize.height()) + outside);
    const QSizeF size(width, height);
    const auto saved = getWindowSavedFrame();
    // A place saved for 400 by 320 is not used once the window needs 400 by 500; the default
    // origin is taken instead.
    const QPointF origin = saved && saved->size() == size ? saved->topLeft() : defaultOrigin(size);
    const QRectF frame(QPointF(float(origin.x()), float(origin.y())), size);
    if (windowFrame(w) != frame) setWindowFrame(w, frame);
    loadPage(content ? content->htmlURL : QUrl());
    setIgnoreWindowMoveEvents(false);
}

void AmbryDialogWC::pleaseShowWindow() {
    // Asked at launch right after the main window was shown: it is placed beside it once known.
    whenMainWindowPlaced([this] {
        updateContent();
        PromoWindow* w = window();
        w->show();
        w->raise();
        w->activateWindow();
        // The delegate is locked inside the block, which may run later than the call, so the one
        // set at the time of showing is told.
        if (const auto delegate = delegate_.lock()) delegate->toolsDialogWCWasPreseted(*this);
    });
}

void AmbryDialogWC::hideItself() {
    // window() would make the window if there were none, so the check keeps a hide from building
    // it.
    if (isWindowLoaded()) window()->close();
}

void AmbryDialogWC::closeAmbryWC() { hideItself(); }

void AmbryDialogWC::windowWillClose() {
    if (const auto delegate = delegate_.lock()) delegate->toolsDialogWCWillClose(*this);
}
