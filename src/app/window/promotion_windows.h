#pragma once

// The about, news, other-tools, support and help windows. They come with the promotion package,
// which this program does not have yet: nothing opens them, and the menu keeps their items
// disabled while `canShowWindows` answers no.

class PromotionWindows {
public:
    virtual ~PromotionWindows() = default;
    virtual bool canShowWindows() const { return false; }
    virtual void showAboutScreen() {}
    virtual void showOptimizationTools() {}
    virtual void openNewsWindow() {}
    virtual void openContactUsWindow() {}
    virtual void openHelp() {}
};
