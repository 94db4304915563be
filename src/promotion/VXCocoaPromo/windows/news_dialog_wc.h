#pragma once

// The news window's controller: one shared controller, its window made on first use. The news
// manager is its delegate: it gives the content and decides whether the window may show itself,
// and hears when the window was presented.
//
// - Showing closes the window, sizes it to the content (400 by 300 without content, with the 404
//   page), puts the anchor point at the position and fades the window in over 0.3 s; then it is
//   reported as presented.
// - The saved place counts only when its size equals the window's size (content and whatever
//   lies outside the page), on a screen of the saved size.
// - Level: behaviour 1 keeps the window above ordinary windows while the application is active
//   (the window system's stay-on-top hint, on X11 only); the level is desired + base level.
// - The window closes when the main window is minimized. Main thread only.

#include <QPointF>

#include <memory>
#include <optional>

#include "platform/notification_center.h"
#include "promotion/VXCocoaPromo/windows/promo_dialog_wc.h"

class QPropertyAnimation;

class NewsDialogWC : public PromoDialogWC, public NewsDialogWCProtocol {
public:
    static constexpr const char* kPositionKey = "news_positionInfo";
    static constexpr int kFadeMilliseconds = 300;

    static NewsDialogWC& sharedController();
    static void resetPositionToDefault();

    NewsDialogWC();
    ~NewsDialogWC() override;

    void setBehaviorType(PromoWindowBehaviorType type) override;
    PromoWindowBehaviorType behaviorType() const { return behaviorType_; }
    void setDelegate(std::weak_ptr<NewsDialogWCDelegate> delegate) override { delegate_ = std::move(delegate); }
    void setHtmlControllerHandler(std::shared_ptr<HTMLControllerHandler> handler) override {
        setHtmlControllerHandlerShared(std::move(handler));
    }

    void showAtPosition(QPointF position, QPointF anchor) override;
    void showWithPositionAccordingToSavedState() override;
    void showWindowAutomatically() override { showWithPositionAccordingToSavedState(); }
    void showAutomatically() override;
    void notifyThatNowCanShowAutomatically() override { showAutomatically(); }
    void hideItself() override;
    void updateContent();

    bool canShowAutomatically();
    std::optional<HTMLDownloaderContentData> newsDowloaderContentData();
    void wasPresented();

    bool visible() const { return visible_; }
    bool wasShown() const { return wasShown_; }
    void setWasShown(bool shown);
    QPointF position() const { return m_position; }
    int desiredWindowlevel() const { return desiredWindowlevel_; }
    void setDesiredWindowlevel(int level);
    int baseWindowLevel() const { return baseWindowLevel_; }
    void setBaseWindowLevel(int level);
    void updateDesiredWindowLevel();
    void updateWindowLevel();
    // The level last applied: 0 ordinary, 1 above ordinary windows.
    int windowLevel() const { return windowLevel_; }
    QPropertyAnimation* fade() const { return fade_; }

    void applicationDidBecomeActive();
    void applicationDidResignActive();

protected:
    PromoWindow* makeWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSizeF contentSize();

    QPointF m_position;
    bool visible_ = false;
    bool wasShown_ = false;
    std::weak_ptr<NewsDialogWCDelegate> delegate_;
    PromoWindowBehaviorType behaviorType_ = PromoWindowBehaviorType::ordinary;
    int baseWindowLevel_ = 0;
    int desiredWindowlevel_ = 0;
    int windowLevel_ = 0;
    QPropertyAnimation* fade_ = nullptr;
    QPointer<QWidget> watchedMainWindow_;
    platform::ObserverToken activeObserver_;
    platform::ObserverToken resignObserver_;
};
