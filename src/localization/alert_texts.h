#pragma once

#include <string>
#include <vector>

namespace localization {

// The texts of one alert, as its caller builds it: the message text is the bold first line, the
// informative text the body below it; buttons are added in this order, the first is the default.
struct AlertTexts {
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttonTitles;

    bool operator==(const AlertTexts&) const = default;
};

}  // namespace localization
