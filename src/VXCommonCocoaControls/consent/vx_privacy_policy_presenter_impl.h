#pragma once

// The package's own consent presenter: it configures a consent window once, and at each button
// press closes it, ends it as a sheet or asks it to close ("vx_shouldBeClosedNotification" for a
// window that is no sheet), and reports one decision.
//
// - Participation counts only with an accept from a window that has an improvement programme.
// - No completion: the decision is made and dropped. A controller without a window: ignored.
// - Its user shows the window (showAsWindow(), showAsSheet()) and sets the completion before
//   the user can click. Made with make() (the window holds it weakly as its delegate); main
//   thread only.

#include <QWidget>

#include <functional>
#include <memory>

#include "VXCommonCocoaControls/consent/vx_privacy_policy_wc.h"

class VXPrivacyPolicyDecision {
public:
    VXPrivacyPolicyDecision(bool isAccepted, bool participatesInImprovementProgram)
        : isAccepted_(isAccepted), participatesInImprovementProgram_(participatesInImprovementProgram) {}

    bool isAccepted() const { return isAccepted_; }
    bool participatesInImprovementProgram() const { return participatesInImprovementProgram_; }

private:
    bool isAccepted_;
    bool participatesInImprovementProgram_;
};

class VXPrivacyPolicyPresenter {
public:
    virtual ~VXPrivacyPolicyPresenter() = default;
    // As a window of its own, centred on the screen and movable by its background.
    virtual void showAsWindow() = 0;
    // As a sheet over `parent`.
    virtual void showAsSheet(QWidget* parent) = 0;
};

class VXPrivacyPolicyPresenterImpl final : public VXPrivacyPolicyPresenter,
                                           public VXPrivacyPolicyWCDelegate,
                                           public std::enable_shared_from_this<VXPrivacyPolicyPresenterImpl> {
    struct Private {};

public:
    using Completion = std::function<void(const VXPrivacyPolicyDecision&)>;

    static std::shared_ptr<VXPrivacyPolicyPresenterImpl> make(const VXPrivacyPolicyWC::Configurator& configurator);

    VXPrivacyPolicyPresenterImpl(Private, const VXPrivacyPolicyWC::Configurator& configurator);

    VXPrivacyPolicyWC& privacyPolicyWC() const { return *privacyPolicyWC_; }
    const Completion& completion() const { return completion_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    void showAsWindow() override;
    void showAsSheet(QWidget* parent) override;

    void privacyPolicyWindowUserDidDecisionTo(bool accepted, VXPrivacyPolicyWC* wc) override { handleDecision(accepted, wc); }
    void handleDecision(bool accepted, VXPrivacyPolicyWC* wc);

private:
    std::unique_ptr<VXPrivacyPolicyWC> privacyPolicyWC_;
    Completion completion_;
};
