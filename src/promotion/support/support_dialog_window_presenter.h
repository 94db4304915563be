#pragma once

// SupportDialogWindowPresenter: the one support dialog of the run, made with the presenter and
// shown again for every request to contact support (the menu, the about window, the extra-tools
// panel, the rate dialogue).
//
// - The dialog comes from the factory (the application's by default); its window's identifier
//   becomes "contactUs.window". A factory that gives none leaves showWindow without effect.
// - showWindow brings a visible dialog to the front and makes it key; a closed one is shown
//   again, with what was typed in it.
// - The shared presenter is made on first use (which already shows the dialog) and lets its
//   dialog go when the application quits. Main thread only.

#include <functional>
#include <memory>

class VXSupportDialogWC;

class SupportDialogWindowPresenter {
public:
    using Factory = std::function<std::unique_ptr<VXSupportDialogWC>()>;

    static SupportDialogWindowPresenter& shared();

    explicit SupportDialogWindowPresenter(const Factory& factory);
    ~SupportDialogWindowPresenter();

    VXSupportDialogWC* vc() const { return vc_.get(); }
    void showWindow();

private:
    std::unique_ptr<VXSupportDialogWC> vc_;
};
