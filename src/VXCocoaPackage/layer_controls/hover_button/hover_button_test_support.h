/*
 * Lets tests step the button's deferred work by hand and read back what it told its look. Queued
 * blocks wait in lists until a test runs them, immediate and delayed ones apart, so a click's
 * action and the end of its rest are separate steps. The fake look paints nothing and logs calls.
 */
#pragma once

// Tests only: a main queue run by hand, and a look that records what the button asks of it.

#include <functional>
#include <utility>
#include <vector>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_style.h"

struct ManualQueue : MainQueue {
    std::vector<std::function<void()>> now;
    std::vector<std::pair<double, std::function<void()>>> later;
    void async(std::function<void()> block) override { now.push_back(std::move(block)); }
    void asyncAfter(double seconds, std::function<void()> block) override {
        later.emplace_back(seconds, std::move(block));
    }
    void runNow() {
        // Takes the list away before running it: a block that queues another would otherwise grow
        // the vector being walked. The new block waits for the next call.
        auto blocks = std::move(now);
        now.clear();
        for (auto& block : blocks) block();
    }
    void runLater() {
        // Delays are recorded but not waited for; blocks run in the order they were queued.
        auto blocks = std::move(later);
        later.clear();
        for (auto& [seconds, block] : blocks) block();
    }
};

struct FakeAppearance : HoverButtonAppearance {
    struct Update {
        ButtonState state;
        bool animated;
        bool operator==(const Update&) const = default;
    };
    int installs = 0;
    int styles = 0;
    std::vector<Update> updates;
    std::vector<QRectF> layouts;
    float opacity = 1;

    void install(QWidget*) override { ++installs; }
    void applyStyle(const HoverButtonStyle&) override { ++styles; }
    void updateState(ButtonState state, bool animated) override { updates.push_back({state, animated}); }
    void layoutInBounds(const QRectF& bounds) override { layouts.push_back(bounds); }
    float disabledStateOpacity() const override { return opacity; }
    void setDisabledStateOpacity(float value) override { opacity = value; }
    // Gives none as well when nothing has been recorded yet.
    ButtonState lastState() const { return updates.empty() ? ButtonState::none : updates.back().state; }
};
