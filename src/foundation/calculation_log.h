#pragma once

// Whether the background searchers log the details of their calculations: the user-defaults
// value "ATEST:IS_NEED_SHOW_CALCULATION_LOG" when it holds a number (its boolean value), false
// otherwise. Read once per run, on the first question, and kept; a change takes effect at the
// next start. Safe from any thread.

#include <string_view>

class CalculationLog {
public:
    static constexpr std::string_view kDefaultsKey = "ATEST:IS_NEED_SHOW_CALCULATION_LOG";

    static bool IS_NEED_SHOW_CALCULATION_LOG();
    // Reads the value again at the next question.
    static void resetForTesting();
};
