#pragma once

// The sidebar's "Choose Folder..." button: a hover button on its token plate (button_plates.h)
// with an icon and a title of its own, both highlighted while the button is hovered or pressed.
//
// - The icon and the title let the mouse through, so a click anywhere inside presses the button.
// - The title is hidden while the left menu is collapsed (the menu state is held weakly; a second
//   state stops the first from being followed); without a state it shows. It ends in an ellipsis
//   where it does not fit and keeps clear of the button's last 10 points.
// - Main thread only.

#include <memory>

#include "VXCocoaPackage/buttons/hover_custom_button.h"
#include "design_tokens/figma_color.h"
#include "sidebar/views/observable_boolean_follower.h"

class ImageViewWithClickIgnoring;
class TextFieldWithClickIgnoring;

class ChooseOtherFolderButton : public HoverCustomButton {
    Q_OBJECT

public:
    static constexpr int kIconLeading = 13;
    static constexpr int kIconSize = 20;
    static constexpr int kTitleGap = 7;
    static constexpr int kTitleTrailing = 10;

    explicit ChooseOtherFolderButton(QWidget* parent = nullptr);

    std::shared_ptr<ObservableBoolean> isMenuCollapsed() const { return isMenuCollapsed_.observable(); }
    void setIsMenuCollapsed(const std::shared_ptr<ObservableBoolean>& collapsed);
    ImageViewWithClickIgnoring* iconImgView() const { return iconImgView_; }
    TextFieldWithClickIgnoring* titleLabel() const { return titleLabel_; }
    bool isClicked() const { return isClicked_; }
    // The icon's name now: "choose_folder", or "choose_folder_click" while highlighted.
    const std::string& iconName() const { return iconName_; }
    FigmaColor titleColor() const { return titleColor_; }

    void awakeFromNib();
    void applyTitleStyle(FigmaColor figmaColor);
    void updateTitleVisibility();
    void updateIconAndTitle();

    void setIsHovered(bool hovered) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    ObservableBooleanFollower isMenuCollapsed_;
    ImageViewWithClickIgnoring* iconImgView_;
    TextFieldWithClickIgnoring* titleLabel_;
    bool isClicked_ = false;
    std::string iconName_;
    FigmaColor titleColor_ = FigmaColor::varButtonsChoosefolderTxt;
};
