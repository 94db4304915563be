#pragma once

// Runs a controller's code whenever the effective appearance of one view changes.
//
// - A change is a change of the appearance service (light/dark, or new palette colours) or a
//   palette change of the view itself (it moved under a parent with another palette). The
//   service's own palette change reaches the view as well; it runs the handlers once.
// - Handlers are kept one per key (a second handler under a key replaces the first) and all run
//   on each change, in no promised order; none runs when it is added. Old and new appearance are
//   not compared.
// - The view is held weakly. The controller that owns the observer calls
//   onDeinitParentController() from its own teardown; after it no handler runs again, and a
//   second call does nothing. The handlers stay until the observer goes.
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/appearance_service.h"

class AppearanceObserver : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    // With a view that is already gone (null), nothing is observed and no handler ever runs.
    explicit AppearanceObserver(QWidget* view,
                                platform::AppearanceService& service = platform::AppearanceService::shared());

    QWidget* view() const { return view_; }
    const std::unordered_map<std::string, Handler>& apearanceUpdateHandlers() const { return handlers_; }
    bool isObserving() const { return observing_; }

    void addApearanceUpdateHandlerFor(const std::string& key, Handler handler);
    void onDeinitParentController();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runHandlers();

    QPointer<QWidget> view_;
    platform::AppearanceService& service_;
    std::unordered_map<std::string, Handler> handlers_;
    QMetaObject::Connection serviceConnection_;
    bool observing_ = false;
};
