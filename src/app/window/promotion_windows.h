#pragma once

// The about, news, other-tools, support and help windows as the main menu asks for them. This
// base opens nothing, and the menu keeps their items disabled while `canShowWindows` answers no;
// the application's menu has the promotion package's (application_promotion_windows.h).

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
