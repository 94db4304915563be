#pragma once

// The promotion windows as the main menu opens them: the about window (one at a time, made anew
// once the last one was closed), the window of the maker's other tools, the news, the support
// dialog and the help page. Main thread only.

#include <functional>
#include <memory>

#include "app/window/promotion_windows.h"

class VXAboutWC;

class ApplicationPromotionWindows : public PromotionWindows {
public:
    // What the about window's contact-us button and the menu's item run; empty: the shared
    // support dialog.
    explicit ApplicationPromotionWindows(std::function<void()> contactUs = {});
    ~ApplicationPromotionWindows() override;

    bool canShowWindows() const override { return true; }
    void showAboutScreen() override;
    void showOptimizationTools() override;
    void openNewsWindow() override;
    void openContactUsWindow() override;
    void openHelp() override;

    VXAboutWC* aboutWindow() const { return about_.get(); }

private:
    std::function<void()> contactUs_;
    std::unique_ptr<VXAboutWC> about_;
};
