#pragma once

// What the presenter asks of the window that shows a rate page: give it a loader (which loads
// that page), hear the page's actions and hear its window close. The window may be let go by
// the sheet layer after a sheet has ended; the dialogue then makes a new one when asked, with the
// same page. Main thread only.

#include <QWidget>

#include <memory>
#include <string>

#include "web/VelmoraRate/rate_loaders.h"

class RateDialogue;

class RateDialogueDelegate {
public:
    virtual ~RateDialogueDelegate() = default;
    virtual void didReceiveAction(RateDialogue& dialogue, const std::string& action) = 0;
    // The window closed or went, however that happened. `window` is for identity only.
    virtual void dialogueWindowDidClose(RateDialogue& dialogue, const QWidget* window, bool destroyed) = 0;
};

class RateDialogue {
public:
    virtual ~RateDialogue() = default;

    // Both held weakly.
    virtual std::shared_ptr<RateDialogueDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<RateDialogueDelegate> delegate) = 0;
    virtual std::shared_ptr<RateUniversalHTMLLoader> loader() const = 0;
    virtual void setLoader(const std::shared_ptr<RateUniversalHTMLLoader>& loader) = 0;

    // The window, made (with the current page) when there is none.
    virtual QWidget* window() = 0;
    // The window as it stands; none when it was never made or has gone.
    virtual QWidget* currentWindow() const = 0;
};
