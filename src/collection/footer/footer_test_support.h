#pragma once

// For the footer's tests: a summary whose every answer a test sets, and text styles that mark
// the text they make with a colour of their own, so a test can tell which style made it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "collection/footer/vx_selection_info_ui_configurator.h"
#include "collection/selection_info.h"
#include "foundation/text/fixed_look_generator_test_support.h"
#include "foundation/weak_delegates.h"

namespace footertest {

class FakeSelectionInfo : public SelectionInfo {
public:
    void addListener(const std::weak_ptr<SelectionInfoListener>& listener) override { listeners.add(listener); }
    void removeListener(const SelectionInfoListener* listener) override { listeners.remove(listener); }
    SelectionInfoMode mode() const override { return shownMode; }
    std::int64_t selectedCount() const override { return count; }
    std::string itemsCountText() const override { return unit; }
    std::optional<std::string> countStateText() const override { return state; }
    std::int64_t selectedSize() const override { return size; }
    bool sizeIsUnavailable() const override { return unavailable; }

    // Tells the listeners now, as a model does on the main thread after a change.
    void changed() {
        listeners.forEach([](SelectionInfoListener& listener) { listener.onSelectionInfoChanged(); });
    }

    SelectionInfoMode shownMode = SelectionInfoMode::sizeAndCount;
    std::int64_t count = 0;
    std::int64_t size = 0;
    std::string unit = "Items";
    std::optional<std::string> state;
    bool unavailable = false;
    WeakDelegates<SelectionInfoListener> listeners;
};

inline std::shared_ptr<FakeSelectionInfo> fakeInfo(std::int64_t count, std::int64_t size,
                                                   SelectionInfoMode mode = SelectionInfoMode::sizeAndCount) {
    auto info = std::make_shared<FakeSelectionInfo>();
    info->count = count;
    info->size = size;
    info->shownMode = mode;
    return info;
}

inline const Color kValueMark{1, 0, 0};
inline const Color kAlternativeMark{0, 1, 0};
inline const Color kMetrixMark{0, 0, 1};
inline const Color kStateMark{0.5, 0.5, 0.5};

// The colour of a text's first character: which marking style made it.
inline std::optional<Color> markOf(const AttributedString& text) {
    if (text.length() == 0) return std::nullopt;
    return text.attributesAt(0).foregroundColor;
}

// Makes plain text in its own colour.
inline std::shared_ptr<FixedLookGenerator> markingStyle(Color mark) {
    return std::make_shared<FixedLookGenerator>(TextAttributes{.foregroundColor = mark});
}

// A look whose styles mark their texts; the alternative value style only when asked for.
inline VXSelectionInfoUIConfigurator markingLook(bool withAlternative) {
    VXSelectionInfoUIConfigurator look;
    look.valueStyle = markingStyle(kValueMark);
    if (withAlternative) look.alternativeValueStyle = markingStyle(kAlternativeMark);
    look.metrixStyle = markingStyle(kMetrixMark);
    look.stateStyle = markingStyle(kStateMark);
    look.separatorConfigurator = VXSelectionInfoUISeparatorConfigurator{Color(0, 0, 0), 0, 0};
    return look;
}

}  // namespace footertest
