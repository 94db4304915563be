#pragma once

// The older core's way to the news and tools windows: the launch sequence, the main menu and the
// main window controller use it; the news manager is the promotion manager's.
//
// - The promotion manager sets the provider of its news manager; until then there is no news
//   manager and the news operations do nothing.
// - Main thread only.

#include <QPointF>

#include <functional>
#include <memory>

class AbstractNewsManager;

class PromotionCover {
public:
    // Answers the promotion manager's news manager, making the promotion manager when needed.
    using NewsManagerProvider = std::function<std::shared_ptr<AbstractNewsManager>()>;
    // The delay after the consent step before the news may show themselves.
    static constexpr double kAutoShowDelayAfterConsent = 8.0;

    static PromotionCover& shared();
    static void setNewsManagerProvider(NewsManagerProvider provider);

    void showNewsAtPosition(QPointF position, QPointF anchor);
    // Shows the news window without asking whether automatic showing is allowed.
    void showNewsWindow();
    // Closes the news and the tools window.
    void hideWindows();
    // Shows the news when there are fresh news and the window may show itself.
    void onGoodMomentToAutoShowNews();
    // What the launch does after the consent step: onGoodMomentToAutoShowNews on the main queue
    // kAutoShowDelayAfterConsent seconds later.
    static void scheduleAutoShowAfterConsent();

private:
    PromotionCover();
    std::shared_ptr<AbstractNewsManager> newsManager() const;
};
