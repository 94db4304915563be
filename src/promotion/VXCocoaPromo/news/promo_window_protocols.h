#pragma once

// What the promotion package's model asks of its two windows, the news window and the window of
// the maker's other tools, and what the windows ask of their delegates.
//
// - The windows are widgets (VXCocoaPromo/windows/); the model reaches the one shared controller
//   of each through a provider that the windows' install step sets. Without it (tests of the
//   model, a program without windows) shared() answers none and nothing is shown.
// - Delegates are held weakly.
// - Main thread only.

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

#include "web/downloader/html_downloader.h"

class HTMLControllerHandler;

// 0: an ordinary window; 1: one level above ordinary windows while the application is active.
// Other values are kept but change no level.
enum class PromoWindowBehaviorType : int { ordinary = 0, aboveWhileActive = 1 };

class NewsDialogWCProtocol;
class AmbryDialogWCProtocol;

class NewsDialogWCDelegate {
public:
    virtual ~NewsDialogWCDelegate() = default;
    virtual bool newsDialogWCCanShowAutomatically(NewsDialogWCProtocol& controller) = 0;
    // The content to show; none when there is none.
    virtual std::optional<HTMLDownloaderContentData> newsDialogWCDownloaderContentData(NewsDialogWCProtocol& controller) = 0;
    virtual void newsDialogWCWasPresented(NewsDialogWCProtocol& controller) = 0;
};

class AmbryDialogWCDelegate {
public:
    virtual ~AmbryDialogWCDelegate() = default;
    // The downloader of the tools page; none when there is none.
    virtual std::shared_ptr<HTMLDownloader> toolsDialogWCDownloader(AmbryDialogWCProtocol& controller) = 0;
    virtual void toolsDialogWCWasPreseted(AmbryDialogWCProtocol& controller) = 0;
    virtual void toolsDialogWCWillClose(AmbryDialogWCProtocol& controller) = 0;
};

class NewsDialogWCProtocol {
public:
    virtual ~NewsDialogWCProtocol() = default;

    // The shared controller, made on first use by the windows' provider; none without one.
    static NewsDialogWCProtocol* sharedController();
    static void setSharedControllerProvider(std::function<NewsDialogWCProtocol*()> provider);

    virtual void setBehaviorType(PromoWindowBehaviorType type) = 0;
    virtual void setDelegate(std::weak_ptr<NewsDialogWCDelegate> delegate) = 0;
    virtual void setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler> handler) = 0;

    // position and anchor in y-up screen coordinates: the anchor (0..1 of the window's size) is
    // the point of the window that goes to the position.
    virtual void showAtPosition(QPointF position, QPointF anchor) = 0;
    virtual void showWithPositionAccordingToSavedState() = 0;
    virtual void showWindowAutomatically() = 0;
    // Shows only when the delegate allows it.
    virtual void showAutomatically() = 0;
    virtual void notifyThatNowCanShowAutomatically() = 0;
    virtual void hideItself() = 0;
};

class AmbryDialogWCProtocol {
public:
    static constexpr const char* HtmlChangedNotificationName = "ambry-html-changed-notification";
    static constexpr const char* MajorVersionUpdatedNotificationName = "ambry-major-version-updated-notification";

    virtual ~AmbryDialogWCProtocol() = default;

    static AmbryDialogWCProtocol* sharedController();
    static void setSharedControllerProvider(std::function<AmbryDialogWCProtocol*()> provider);

    virtual void setBehaviorType(PromoWindowBehaviorType type) = 0;
    virtual void setDelegate(std::weak_ptr<AmbryDialogWCDelegate> delegate) = 0;
    virtual void setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler> handler) = 0;

    virtual void pleaseShowWindow() = 0;
    void pleaseShowWindowAutomatically() { pleaseShowWindow(); }
    virtual void hideItself() = 0;
};
