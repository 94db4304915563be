#pragma once

// VXGrantAccessWC: the grant-access window, a frameless window with its own title and close
// button around a VXGrantAccessVC (or any view), which ends itself once full disk access is
// granted.
//
// - It is the disk access window (pane/vx_disk_access_wc.h) with the grant-access content and
//   names: the same configurator, background view, closing and presenting. It ends its sheet on
//   its close button, when the application becomes active with full disk access, and after a
//   drag of a logo it listens to that ends with access.
// - presentAction alone decides how it is shown; without one present() does nothing and the
//   completion never runs.
// - It owns the content controller; the window is the sheet layer's once presented. Main thread only.

#include <QObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCommonCocoaControls/disk_access/grant_access/vx_grant_access_vc.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_wc.h"

class VXGrantAccessWC : public QObject, public VXDraggableLogoViewListener {
    Q_OBJECT

public:
    using Configurator = VXDiskAccessWC::Configurator;
    using PresentAction = VXDiskAccessWC::PresentAction;

    VXGrantAccessWC();
    ~VXGrantAccessWC() override;

    const std::optional<Configurator>& configurator() const { return window_.configurator(); }
    void setConfigurator(std::optional<Configurator> configurator) { window_.setConfigurator(std::move(configurator)); }
    const PresentAction& presentAction() const { return window_.presentAction(); }
    void setPresentAction(PresentAction action) { window_.setPresentAction(std::move(action)); }
    VXGrantAccessVC* grantAccessVC() const { return grantAccessVC_.get(); }

    // A new content controller with this configurator fills the content.
    void setGrantAccessContent(VXGrantAccessVC::Configurator configurator);
    void setContent(QWidget* view);
    void present(QWidget* parent, bool validate, std::function<void()> completion);
    void close() { window_.closeSelf(); }
    void closeSelf() { window_.closeSelf(); }
    void didBecomeActive() { window_.didBecomeActive(); }
    void draggableLogoViewDidBeginDragging() override {}
    void draggableLogoViewDidEndDraggingWithAccessGranted() override { window_.closeSelf(); }

    WindowWithCustomControlsImpl* window() const { return window_.window(); }
    QWidget* contentContainer() const { return window_.contentContainer(); }
    QWidget* backgroundViewContainer() const { return window_.backgroundViewContainer(); }
    ColoredView* windowBGColoredView() const { return window_.windowBGColoredView(); }
    ColoredView* cornersFixer() const { return window_.cornersFixer(); }
    AttributedLabel* title() const { return window_.title(); }
    QWidget* backgroundView() const { return window_.backgroundView(); }

private:
    // Declared first, so the window lets its view go before the controller deletes it.
    std::unique_ptr<VXGrantAccessVC> grantAccessVC_;
    VXDiskAccessWC window_;
};
