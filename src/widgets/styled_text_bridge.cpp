/*
 * Holds the process-wide default tag and correction switch, and copies a bridge by handing its
 * default style and tag styles to a new one.
 */
#include "widgets/styled_text_bridge.h"

#include <utility>

namespace {
// Built at the first call, so static initialisers in other source files can use it in any order.
std::string& defaultTag() {
    static std::string tag;
    return tag;
}
bool interpolation = true;
}  // namespace

const std::string& StyledTextBridge::DefaultTag() { return defaultTag(); }
void StyledTextBridge::setDefaultTag(std::string tag) { defaultTag() = std::move(tag); }
bool StyledTextBridge::useSystemFontInterpolation() { return interpolation; }
void StyledTextBridge::setUseSystemFontInterpolation(bool on) { interpolation = on; }

std::shared_ptr<StyledTextBridge> StyledTextBridge::makeCopy() const {
    auto copy = std::make_shared<StyledTextBridge>();
    copy->setDefaultStyle(defaultStyle());
    copy->setStyles(styles());
    return copy;
}
