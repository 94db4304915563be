#pragma once

// VXFullDiskAccessWC: the window that asks for full disk access: a title, an optional subtitle,
// the numbered steps of the running system (two from 13 on, three with the lock before), the
// application's icon in a frame for the user to drag into the settings' list, and an optional
// "Read more" button.
//
// - Everything it shows comes from one Configurator; none applies nothing. The window is built
//   in code when the controller is made, so a configurator applies at once, and each one
//   applies every field again.
// - show() puts it up as a sheet of the parent or as a free window centred on the parent; with
//   no parent (or no window) only the completion runs. Shown again while up, a free window comes
//   to the front; a sheet stays the one sheet, and its latest completion runs when it ends. The icon starts bouncing at the first
//   showing and is frozen while its window cannot be seen.
// - It closes itself on its close button or Escape, when the application becomes active with
//   full disk access, and after a drag of the icon that ends with access. A sheet ends through
//   vx_endSheet (the sheet layer then deletes the window); a free window hides.
// - The background view in place goes with the window; one that another replaces is let go
//   (no parent) to whoever made it.
// - On Linux full disk access is the program's permission state (VXFullDiskAccessManager).
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "VXCocoaPackage/windows/window_with_custom_controls.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "foundation/color.h"
#include "foundation/text/attributed_string.h"
#include "foundation/text/attributed_string_generator.h"
#include "platform/bundle.h"

class AttributedLabel;
class ColoredView;
class VXTextViewContainer;

// The toolkit's window levels that matter here: above 0 the window floats over the others.
using WindowLevel = int;
inline constexpr WindowLevel kNormalWindowLevel = 0;
inline constexpr WindowLevel kFloatingWindowLevel = 3;

class VXFullDiskAccessWC : public QObject, public VXDraggableLogoViewListener {
    Q_OBJECT

public:
    using Generator = std::shared_ptr<const AttributedStringGenerator>;

    struct LogoContainerConfigurator {
        std::optional<Color> backgroundColor;
        double cornerRadius = 0;
        std::optional<Color> borderColor;
        double borderWidth = 0;
    };

    struct Configurator {
        double windowCornerRadius = 0;
        double windowControlsTop = 0;
        double windowControlsLeading = 0;
        WindowLevel windowLevel = kNormalWindowLevel;
        Generator titleStyle;
        std::optional<TextAttributes> linkTextAttributes;
        Generator generalTextStyle;
        Generator linkStyle;  // none: the button's own title stays
        LogoContainerConfigurator logoContainerConfig;
        std::optional<QUrl> linkToOpen;
        QPointer<QWidget> backgroundView;
        bool showSubtitle = false;
        Generator subtitleStyle;  // none: the subtitle's own text stays
        bool showLinkButton = false;
        platform::Bundle bundle;
    };

    VXFullDiskAccessWC(bool showAsSheet, bool isMovable);
    ~VXFullDiskAccessWC() override;

    bool showAsSheet() const { return showAsSheet_; }
    bool isMovable() const { return isMovable_; }
    bool isAnimating() const { return isAnimating_; }

    const std::optional<Configurator>& configurator() const { return configurator_; }
    void setConfigurator(std::optional<Configurator> configurator);
    void apply(const std::optional<Configurator>& configurator);
    void setupWindow(const Configurator& configurator);
    void updateSubtitle(const Configurator& configurator);
    void updateDescription(const Configurator& configurator);
    void updateReadMoreButton(const Configurator& configurator);
    void updateLogoContainer(const Configurator& configurator);
    void startLogoAnimation();
    void openLink();

    // Shows the window over `parent`; the completion runs when a sheet ends, else at once.
    void show(QWidget* parent, std::function<void()> completion);
    void closeSelf();
    void readMorePressed() { openLink(); }
    void didBecomeActive();
    void draggableLogoViewDidEndDraggingWithAccessGranted() override { closeSelf(); }
    void draggableLogoViewDidBeginDragging() override {}

    // The application's name the steps use: the bundle's "CFBundleName" when it is a text, else
    // the display name of its folder.
    static std::string appName(const platform::Bundle& bundle);

    WindowWithCustomControlsImpl* window() const { return window_.data(); }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    VXFullDiskAccessWCLinkButton* readMoreButton() const { return readMoreButton_; }
    VXJumpingDraggableLogoView* logoImageView() const { return logoImageView_; }
    VXTextViewContainer* textView() const { return textView_; }
    ColoredView* logoContainer() const { return logoContainer_; }
    QWidget* mainViewContainer() const { return mainViewContainer_; }
    AttributedLabel* subtitleLabel() const { return subtitleLabel_; }
    QWidget* backgroundView() const { return backgroundView_; }

private:
    void buildWindow();
    void windowDidLoad();
    void installBackgroundView(QWidget* view);
    void layOutContent(QWidget* content);
    void layoutWindow();

    const bool showAsSheet_;
    const bool isMovable_;
    bool isAnimating_ = false;
    bool inSheet_ = false;
    std::shared_ptr<std::function<void()>> sheetCompletion_ = std::make_shared<std::function<void()>>();
    std::optional<Configurator> configurator_;
    QPointer<QWidget> backgroundView_;

    QPointer<WindowWithCustomControlsImpl> window_;
    QPointer<QWidget> content_;
    AttributedLabel* titleLabel_ = nullptr;
    VXFullDiskAccessWCLinkButton* readMoreButton_ = nullptr;
    VXJumpingDraggableLogoView* logoImageView_ = nullptr;
    VXTextViewContainer* textView_ = nullptr;
    ColoredView* logoContainer_ = nullptr;
    QWidget* mainViewContainer_ = nullptr;
    AttributedLabel* subtitleLabel_ = nullptr;
};
