#pragma once

// What the disk access pane (VXDiskAccessVC) and the grant-access content (VXGrantAccessVC) share
// beyond their layouts, which differ: the views put into their containers, the application's logo
// in its coloured frame, and the link button that opens its address. Each controller lays out
// and configures the rest itself. Main thread only.

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

#include "foundation/color.h"

class ColoredView;
class VXCustomLinkButton;

// The logo container of either content.
struct AccessLogoConfigurator {
    std::optional<Color> logoContainerColor;
    double logoContainerCornerRadius = 0;
    QPointer<QWidget> logoView;
    std::function<void(QWidget* logoView)> logoAnimationAction;
    double logoContainerHeight = 0;
    double logoContainerWidth = 0;
    double logoContainerBottomDistance = 0;
};

class AccessContentParts {
public:
    // Set once by the owner when it builds its view.
    ColoredView* logoBackgroundView = nullptr;
    QWidget* logoViewContainer = nullptr;
    VXCustomLinkButton* instructionBtn = nullptr;

    QWidget* leftView() const { return leftView_; }
    QWidget* logoView() const { return logoView_; }
    // How many views were put into a container (leftView, logoView) so far.
    int installations() const { return installations_; }

    // The left view fills `container`; the same view again stays where it is.
    void setLeftView(QWidget* view, QWidget* container);
    void setLogoView(QWidget* view);
    // The frame's colour and corners and the logo view in it.
    void applyLogo(const AccessLogoConfigurator& logo);
    // The frame at `frame` (in its parent), the logo filling it.
    void placeLogo(const QRect& frame);
    // The left view fills `container` again, if it is still there.
    void fitLeftView(const QWidget* container);
    void runLogoAnimation(const std::optional<AccessLogoConfigurator>& logo);
    // Opens the link button's address, if it has one.
    void openInstructionLink();

private:
    void install(QPointer<QWidget>& installed, QWidget* view, QWidget* container);

    QPointer<QWidget> leftView_;
    QPointer<QWidget> logoView_;
    int installations_ = 0;
};
