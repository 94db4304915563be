#pragma once

// The logic of the older star dialog, apart from its widgets: which stars are lit while the
// pointer moves over them, what a rating opens, and the texts it fills in.
//
// Stars stay lit while the pointer moves from one star to the next: leaving a star only notes
// the count of entries so far, and the stars go dark when, 0.1 s later, no star was entered
// since (the view runs that timer and calls exitDelayPassed()).

#include <QUrl>

#include <optional>
#include <string>

#include "platform/bundle.h"
#include "web/mail_draft.h"

class RateDialogModel {
public:
    static constexpr int kStarCount = 5;
    static constexpr int kExitDelayMs = 100;
    // Text in the standard user defaults: the application's page in a store, where four or
    // five stars lead. Empty (the default): nothing opens.
    static constexpr const char* kRateTheAppLinkKey = "LinkToAppPageInAppStore";

    // The pointer entered star `star` (1 to 5).
    void onMouseEntered(int star);
    // The pointer left a star; the answer is what exitDelayPassed() wants after the delay.
    float onMouseExited() const { return mouseEnterID_; }
    // True when no star was entered since that exit: the stars are then dark.
    bool exitDelayPassed(float notedEnterID);
    int litStars() const { return litStars_; }

    // Four or five stars lead to the rate link, fewer to the e-mail draft.
    static bool isGoodRating(int stars) { return stars >= 4; }

    // The text with every "#version#" replaced.
    static std::string replaceVersionTag(std::string text, const std::string& version);
    // The application's name without its edition suffix, else "Spanwick".
    static std::string appName(const platform::Bundle& bundle = platform::Bundle::main());
    // The rate link setting; nullopt when it is empty or no web link.
    static std::optional<QUrl> rateTheAppLink();
    // "<name> Concern" to the support mailbox, with the application and system in the body.
    static MailDraft concernDraft(const platform::Bundle& bundle = platform::Bundle::main());

private:
    float mouseEnterID_ = 0;
    int litStars_ = 0;
};
