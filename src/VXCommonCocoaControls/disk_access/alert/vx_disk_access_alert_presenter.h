#pragma once

// VXDiskAccessAlertPresenterImpl: shows the start-up disk access alert as a sheet of a parent
// window, starts its timer, and passes each action on to its delegate (held weakly). Every
// action but shown and readMore ends the sheet first; after that the alert reports nothing.
// A controller without a window reports close(closeBtnClicked) at once. Made with make();
// main thread only.

#include <QWidget>

#include <memory>

#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_wc.h"

class VXDiskAccessAlertDelegate {
public:
    virtual ~VXDiskAccessAlertDelegate() = default;
    virtual void diskAccessAlertDidPerform(const VXDiskAccessAlertAction& action) = 0;
};

class VXDiskAccessAlertPresenter {
public:
    virtual ~VXDiskAccessAlertPresenter() = default;
    virtual void present(QWidget* parent) = 0;
    virtual std::shared_ptr<VXDiskAccessAlertDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<VXDiskAccessAlertDelegate> delegate) = 0;
};

class VXDiskAccessAlertPresenterImpl final : public VXDiskAccessAlertPresenter,
                                             public VXDiskAccessAlertWCDelegate,
                                             public std::enable_shared_from_this<VXDiskAccessAlertPresenterImpl> {
    struct Private {};

public:
    static std::shared_ptr<VXDiskAccessAlertPresenterImpl> make(const VXDiskAccessAlertWC::Configurator& configurator);
    VXDiskAccessAlertPresenterImpl(Private, const VXDiskAccessAlertWC::Configurator& configurator);

    VXDiskAccessAlertWC& alertWC() const { return *alertWC_; }
    bool isShown() const { return shown_; }
    std::shared_ptr<VXDiskAccessAlertDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<VXDiskAccessAlertDelegate> delegate) override { delegate_ = std::move(delegate); }

    void present(QWidget* parent) override;
    void diskAccessAlertWCDidPerform(const VXDiskAccessAlertAction& action) override;

private:
    void tell(const VXDiskAccessAlertAction& action);

    std::unique_ptr<VXDiskAccessAlertWC> alertWC_;
    std::weak_ptr<VXDiskAccessAlertDelegate> delegate_;
    bool shown_ = false;
};
