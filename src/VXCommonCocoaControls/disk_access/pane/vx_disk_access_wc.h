#pragma once

// VXDiskAccessWC: the disk access window, a frameless window for a sheet that hosts a disk access
// pane (or any view) and closes itself once full disk access is granted.
//
// - It closes on its close button, when the application becomes active (Qt::ApplicationActive)
//   with full disk access granted, and when a draggable logo it listens to ends a drag with
//   access. Closing is vx_endSheet: a sheet ends, any other window is asked to close.
// - Presenting is the host's: present() hands the window to presentAction, and without one does
//   nothing (the completion never runs).
// - Built in code when made; owns its window until the sheet layer takes it. Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_vc.h"
#include "foundation/color.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "foundation/text/attributed_string_generator.h"

class AttributedLabel;
class ColoredView;

class VXDiskAccessWC : public QObject, public VXDraggableLogoViewListener {
    Q_OBJECT

public:
    struct Configurator {
        double windowCornerRadius = 0;
        QPointer<QWidget> backgroundView;
        double controlsLeading = 20;
        double controlsTop = 20;
        std::optional<Color> bgColor;
        std::string windowTitle;
        std::shared_ptr<const AttributedStringGenerator> windowTitleStyle;
    };
    using PresentAction =
        std::function<void(QWidget* parent, bool validate, QWidget* window, std::function<void()> completion)>;

    VXDiskAccessWC();
    ~VXDiskAccessWC() override;

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    VXDiskAccessVC* diskAccessVC() const { return diskAccessVC_.get(); }
    const PresentAction& presentAction() const { return presentAction_; }
    void setPresentAction(PresentAction action) { presentAction_ = std::move(action); }

    WindowWithCustomControlsImpl* window() const { return window_; }
    QWidget* contentContainer() const { return contentContainer_; }
    QWidget* backgroundViewContainer() const { return backgroundViewContainer_; }
    ColoredView* windowBGColoredView() const { return windowBGColoredView_; }
    ColoredView* cornersFixer() const { return cornersFixer_; }
    AttributedLabel* title() const { return title_; }
    QWidget* backgroundView() const { return backgroundView_; }
    void setBackgroundView(QWidget* view);

    void applyConfigurator();
    // A new pane with this configurator fills the content.
    void setDiskAccessContent(VXDiskAccessVC::Configurator configurator);
    void setContent(QWidget* view);
    void present(QWidget* parent, bool validate, std::function<void()> completion);

    void closeSelf();
    void didBecomeActive();
    void draggableLogoViewDidBeginDragging() override {}
    void draggableLogoViewDidEndDraggingWithAccessGranted() override { closeSelf(); }

private:
    void placeContent(QWidget* view);
    void layoutWindow();

    std::optional<Configurator> configurator_;
    std::unique_ptr<VXDiskAccessVC> diskAccessVC_;
    QPointer<WindowWithCustomControlsImpl> window_;
    QWidget* contentContainer_ = nullptr;
    QWidget* backgroundViewContainer_ = nullptr;
    ColoredView* windowBGColoredView_ = nullptr;
    ColoredView* cornersFixer_ = nullptr;
    AttributedLabel* title_ = nullptr;
    PresentAction presentAction_;
    QPointer<QWidget> backgroundView_;
    QPointer<QWidget> content_;
    bool presented_ = false;
};
