/*
 * Two triggers lead to runHandlers: the service's appearanceChanged signal and a PaletteChange
 * event of the view, caught by an event filter. The constructor sets up both and
 * onDeinitParentController takes both down, with observing_ true only in between.
 */
#include "VXCocoaPackage/views/appearance_observer.h"

#include <QEvent>

#include <utility>
#include <vector>

AppearanceObserver::AppearanceObserver(QWidget* view, platform::AppearanceService& service)
    : view_(view), service_(service) {
    if (!view_) return;
    view_->installEventFilter(this);
    serviceConnection_ = connect(&service_, &platform::AppearanceService::appearanceChanged, this, [this] {
        // The view can be deleted while the connection still stands; view_ is null from then on
        // and the change is ignored.
        if (view_) runHandlers();
    });
    observing_ = true;
}

void AppearanceObserver::addApearanceUpdateHandlerFor(const std::string& key, Handler handler) {
    handlers_.insert_or_assign(key, std::move(handler));
}

void AppearanceObserver::onDeinitParentController() {
    if (!observing_) return;
    observing_ = false;
    disconnect(serviceConnection_);
    if (view_) view_->removeEventFilter(this);
}

bool AppearanceObserver::eventFilter(QObject* watched, QEvent* event) {
    // The service reports its own palette changes itself.
    if (watched == view_ && event->type() == QEvent::PaletteChange && !service_.isApplyingPalette()) runHandlers();
    // The base class answers false, so the event still reaches the view.
    return QObject::eventFilter(watched, event);
}

void AppearanceObserver::runHandlers() {
    // A copy: a handler may add handlers, or end the observation.
    std::vector<Handler> handlers;
    handlers.reserve(handlers_.size());
    for (const auto& [key, handler] : handlers_) handlers.push_back(handler);
    for (const Handler& handler : handlers) {
        if (handler) handler();
    }
}
