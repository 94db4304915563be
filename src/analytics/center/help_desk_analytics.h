#pragma once

// The one event of the support links in the "tools" page: following "app://wrong_email" or
// "app://disagreed" there reports category "help_desk" with the host as action, through the
// registered analytics centre (pending until consent). Every other link, and every other page,
// reports nothing. The caller decides the navigation; this never changes it.

#include <optional>
#include <string>

class HelpDeskAnalytics {
public:
    HelpDeskAnalytics() = delete;

    static constexpr const char* kHandlerIdentifier = "tools";

    // The link as the page gave it: the scheme is matched in any case, the host exactly.
    static void onHTMLLinkOpened(const std::string& url, const std::optional<std::string>& handlerIdentifier);
};
