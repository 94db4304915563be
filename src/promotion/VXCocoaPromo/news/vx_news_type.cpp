/*
 * Uses the feed's number as an index into a constant table of texts, so the rows have to stay in
 * the order of the enum's values.
 */
#include "promotion/VXCocoaPromo/news/vx_news_type.h"

#include <cstdio>
#include <cstdlib>

const VXNewsTypeTexts& vxNewsTypeTexts(VXNewsType type) {
    static constexpr VXNewsTypeTexts kTexts[] = {
        {"news", "_not_suite", "free", "common/superNews3.xml"},
        {"news_pro", "_not_suite_pro", "pro", "common/superNews3Pro.xml"},
        {"news_suite_free", "_suite", "suiteFree", "corvane-pro/superNews3.xml"},
        {"news_suite_pro", "_suite", "suitePro", "corvane-pro/superNews3.xml"},
        {"news_suite_cv_pro", "_suite_pro", "suiteCVPro", "corvane-pro/superNews3Pro.xml"},
    };
    const int index = static_cast<int>(type);
    // An enum class over int can hold a number that has no enumerator, so a cast 5 is stopped here
    // instead of reading past the five rows.
    if (index < 0 || index > 4) {
        std::fprintf(stderr, "VXNewsType %d is no news feed\n", index);
        std::abort();
    }
    return kTexts[index];
}
