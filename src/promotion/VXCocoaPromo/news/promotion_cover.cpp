/*
 * Passes requests from the older core to the news manager, or straight to the two windows when
 * they are to be hidden. The manager is asked of the provider at each call and not kept, so a
 * changed provider takes effect at once.
 */
#include "promotion/VXCocoaPromo/news/promotion_cover.h"

#include "platform/dispatch.h"
#include "promotion/VXCocoaPromo/news/abstract_news_manager.h"

namespace {

PromotionCover::NewsManagerProvider& provider() {
    static PromotionCover::NewsManagerProvider p;
    return p;
}

}  // namespace

// The answer is dropped: the call is made so that the provider creates the promotion manager now.
PromotionCover::PromotionCover() { newsManager(); }

PromotionCover& PromotionCover::shared() {
    static auto* cover = new PromotionCover;  // kept to the end of the run
    return *cover;
}

void PromotionCover::setNewsManagerProvider(NewsManagerProvider newsManagerProvider) {
    provider() = std::move(newsManagerProvider);
}

std::shared_ptr<AbstractNewsManager> PromotionCover::newsManager() const {
    return provider() ? provider()() : nullptr;
}

void PromotionCover::showNewsAtPosition(QPointF position, QPointF anchor) {
    if (const auto manager = newsManager()) manager->showAtPosition(position, anchor);
}

void PromotionCover::showNewsWindow() {
    if (const auto manager = newsManager()) manager->showWindowAutomatically();
}

void PromotionCover::hideWindows() {
    if (NewsDialogWCProtocol* news = NewsDialogWCProtocol::sharedController()) news->hideItself();
    if (AmbryDialogWCProtocol* tools = AmbryDialogWCProtocol::sharedController()) tools->hideItself();
}

// Freshness is tested here, permission later by the window through its delegate; both must hold.
void PromotionCover::onGoodMomentToAutoShowNews() {
    const auto manager = newsManager();
    if (manager && manager->hasFreshNews()) manager->showAutomatically();
}

void PromotionCover::scheduleAutoShowAfterConsent() {
    // Taken now, not after the delay, so the managers already exist while the 8 seconds run.
    PromotionCover& cover = shared();
    platform::DispatchQueue::main().asyncAfter(platform::Seconds(kAutoShowDelayAfterConsent),
                                               [&cover] { cover.onGoodMomentToAutoShowNews(); });
}
