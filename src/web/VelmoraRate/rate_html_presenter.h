#pragma once

// How the rate manager shows a page: a presenter puts a loader's page into the one rate window
// of the run, shows it as a sheet over a parent window and passes the page's actions to its
// listeners. The window code lives in window/; the model sees only these interfaces.
//
// - Windows are plain QObject pointers here (the parent's top-level window is taken); none:
//   the presenter's stored parent, else the application's main window.
// - Listeners are held weakly, in order, and may stand twice; the one added last hears first.
// - Main thread only.

#include <QObject>

#include <memory>
#include <string>

#include "foundation/weak_delegates.h"
#include "web/VelmoraRate/rate_loaders.h"

class RateHTMLPresenterListener {
public:
    virtual ~RateHTMLPresenterListener() = default;
    // An action the page of a presented dialogue sent, with the loader of that page.
    virtual void didReceiveAction(const std::string& action, const std::shared_ptr<RateUniversalHTMLLoader>& loader) = 0;
};

class RateHTMLPresenter {
public:
    virtual ~RateHTMLPresenter() = default;
    // True when a presentation was started: the page loads at once (on the main queue) and the
    // sheet begins a second later. False while another is presented, without a parent window or
    // without the page's file.
    virtual bool present(const std::shared_ptr<RateUniversalHTMLLoader>& loader, QObject* window) = 0;
    // Ends the sheet; the stored parent stays for the next presentation without a window.
    virtual void close() = 0;
    virtual VXWeakObjects<RateHTMLPresenterListener>& listeners() = 0;
};
