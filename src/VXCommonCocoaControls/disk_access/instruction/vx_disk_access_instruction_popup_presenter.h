#pragma once

// VXDiskAccessInstructionPopupPresenterImpl: shows the instruction popup as a sheet of a parent
// window or as a window of its own, closes it on every close it reports, and tells its delegate
// (held weakly) each action with who opened the popup.
//
// - One completion per presentation, run when the popup closes; presenting again before that
//   replaces the source and drops the earlier completion unrun.
// - The timer starts with each presentation. Opened from the alert the icon jumps at once and
//   nothing is reported; opened by the application it reports firstShown.
// - A controller without a window: present() reports a close by the close button and runs the
//   completion. A close while the popup is not up (a second grant report) is not passed on.
// - Made with make() (the controller holds it weakly as its delegate). Main thread only.

#include <QWidget>

#include <functional>
#include <memory>

#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_wc.h"

class VXDiskAccessInstructionPopupDelegate {
public:
    virtual ~VXDiskAccessInstructionPopupDelegate() = default;
    virtual void instructionPopupDidPerform(const VXDiskAccessInstructionPopupAction& action,
                                            VXDiskAccessInstructionPopupSource source) = 0;
};

class VXDiskAccessInstructionPopupPresenter {
public:
    virtual ~VXDiskAccessInstructionPopupPresenter() = default;
    // Both with the source application.
    virtual void present(QWidget* parent, std::function<void()> completion) = 0;
    virtual void show(std::function<void()> completion) = 0;
    virtual std::shared_ptr<VXDiskAccessInstructionPopupDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<VXDiskAccessInstructionPopupDelegate> delegate) = 0;
};

class VXDiskAccessInstructionPopupPresenterImpl final
    : public VXDiskAccessInstructionPopupPresenter,
      public VXDiskAccessInstructionPopupWCDelegate,
      public std::enable_shared_from_this<VXDiskAccessInstructionPopupPresenterImpl> {
    struct Private {};

public:
    using Source = VXDiskAccessInstructionPopupSource;

    static std::shared_ptr<VXDiskAccessInstructionPopupPresenterImpl> make(
        const VXDiskAccessInstructionPopupWC::Configurator& configurator);
    VXDiskAccessInstructionPopupPresenterImpl(Private, const VXDiskAccessInstructionPopupWC::Configurator& configurator);

    VXDiskAccessInstructionPopupWC& popupWC() const { return *popupWC_; }
    Source source() const { return source_; }
    bool hasCompletion() const { return bool(completion_); }
    bool isShown() const { return shown_ != Shown::no; }
    std::shared_ptr<VXDiskAccessInstructionPopupDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VXDiskAccessInstructionPopupDelegate> delegate) override {
        delegate_ = std::move(delegate);
    }

    void present(QWidget* parent, std::function<void()> completion) override {
        present(parent, Source::application, std::move(completion));
    }
    void present(QWidget* parent, Source source, std::function<void()> completion);
    void show(std::function<void()> completion) override { show(Source::application, std::move(completion)); }
    void show(Source source, std::function<void()> completion);

    void instructionPopupWCDidPerform(const VXDiskAccessInstructionPopupAction& action) override;

private:
    // Steps 2, 4 and 5 of either way of showing.
    void started(Source source, std::function<void()> completion);
    void tell(const VXDiskAccessInstructionPopupAction& action, Source source);

    std::unique_ptr<VXDiskAccessInstructionPopupWC> popupWC_;
    Source source_ = Source::application;
    std::function<void()> completion_;
    std::weak_ptr<VXDiskAccessInstructionPopupDelegate> delegate_;
    enum class Shown { no, sheet, window };
    Shown shown_ = Shown::no;
};
