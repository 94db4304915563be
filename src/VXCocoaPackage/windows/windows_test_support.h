#pragma once

// Tests only: the built application's bundle as the main bundle (the kit's images and feed table
// live in it), and screens the test decides.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "VXCocoaPackage/windows/screen_frames.h"
#include "platform/bundle.h"

// Set before the first test, since the kit finds its bundle once.
struct BuiltBundleEnvironment : testing::Environment {
    void SetUp() override { platform::Bundle::setMainForTesting(ORDWELL_BUNDLE_DIR); }
    void TearDown() override { platform::Bundle::restoreMainForTesting(); }
};

// A primary screen of 1440 x 900 whose visible frame leaves 25 points at the top and the bottom.
struct FakeScreens : ScreenSource {
    static constexpr int kPrimary = 1;
    static constexpr int kSecond = 2;
    std::vector<ScreenFrames> all{{&kPrimary, QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 850)}};
    std::optional<ScreenFrames> main = all.front();
    // Windows not listed are on the primary screen.
    std::map<const QWidget*, ScreenFrames> placed;

    std::vector<ScreenFrames> screens() const override { return all; }
    std::optional<ScreenFrames> mainScreen() const override { return main; }
    std::optional<ScreenFrames> screenOf(const QWidget* window) const override {
        if (auto it = placed.find(window); it != placed.end()) return it->second;
        if (all.empty()) return std::nullopt;
        return all.front();
    }
};

struct ScopedScreens {
    FakeScreens fake;
    ScopedScreens() { ScreenSource::setCurrent(&fake); }
    ~ScopedScreens() { ScreenSource::setCurrent(nullptr); }
    ScopedScreens(const ScopedScreens&) = delete;
    ScopedScreens& operator=(const ScopedScreens&) = delete;
};
