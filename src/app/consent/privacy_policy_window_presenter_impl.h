#pragma once

// Shows the application's consent window, as a sheet over a window or as a window that stands in
// for the main window, and reports the user's decision as (accepted, takes part in the
// improvement programme).
//
// - Window form: the replaced window (held weakly) is hidden at once; the consent window is
//   centred on the screen and moves by its background. Quit closes it and reports (false,
//   false), the replaced window stays hidden; Accept closes it, brings the replaced window back
//   in front and active when it still exists, and reports (true, whether the box is on).
// - Sheet form: a decision ends the sheet, then reports the same way. The sheet layer takes the
//   window and deletes it when the sheet has ended.
// - Each show replaces the completion; a called completion stays until then. A controller
//   without a window shows nothing and its decisions are ignored.
// - The consent window never quits the application by closing: what follows a decision is the
//   caller's. Made with make() (the window holds the presenter weakly as its delegate); main
//   thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"

class PrivacyPolicyWindowPresenterImpl final : public VXPrivacyPolicyWCDelegate,
                                               public std::enable_shared_from_this<PrivacyPolicyWindowPresenterImpl> {
    struct Private {};

public:
    using Completion = std::function<void(bool accepted, bool participates)>;

    // With the factory's consent window.
    static std::shared_ptr<PrivacyPolicyWindowPresenterImpl> make();
    // With a given one (tests).
    static std::shared_ptr<PrivacyPolicyWindowPresenterImpl> make(std::unique_ptr<VXPrivacyPolicyWC> wc);

    PrivacyPolicyWindowPresenterImpl(Private, std::unique_ptr<VXPrivacyPolicyWC> wc);
    ~PrivacyPolicyWindowPresenterImpl() override;

    VXPrivacyPolicyWC& privacyPolicyWC() const { return *privacyPolicyWC_; }
    const Completion& completion() const { return completion_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    QWidget* replacedMainWindow() const { return replacedMainWindow_.data(); }
    void setReplacedMainWindow(QWidget* window) { replacedMainWindow_ = window; }

    void showAsSheet(QWidget* to, Completion completion);
    void showAsWindow(QWidget* replacing, Completion completion);

    void privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWC* wc) override;

private:
    void report(bool accepted, const VXPrivacyPolicyWC& wc) const;

    std::unique_ptr<VXPrivacyPolicyWC> privacyPolicyWC_;
    Completion completion_;
    QPointer<QWidget> replacedMainWindow_;
};
