#pragma once

// The small image buttons of the left menu: one picture per state from a family of named images
// (n, n + "_hover", n + "_click", n + "_disabled"), an action run at most once per 0.2 s.
//
// - The state: disabled wins, then pressed, then hovered, else none. Only the change between none
//   and hovered cross-fades (0.2 s) unless the caller asks for the fade; every other change
//   switches at once. The disabled picture is drawn at disabledStateOpacity, the others opaque.
// - A release runs the action wherever the pointer is, if the button is enabled and visible (not
//   hidden, alpha not 0) and no action is pending; the action runs on the main queue after the
//   handler returns, and further clicks are dropped until 0.2 s after it ran.
// - Entering while disabled does not hover: enabling later shows the plain picture until the
//   pointer leaves and enters again.
// - A missing image leaves the button empty in that state.
// - Main thread only.

#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <optional>
#include <string>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_state.h"
#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"
#include "foundation/image.h"

using ViewWithTrackingAres = ViewWithTrackingAreas;

class ORXHoverLayerBasedButton : public ViewWithTrackingAres {
    Q_OBJECT

public:
    using ImageLookup = std::function<Image(const std::string& name)>;
    static constexpr double kCrossFadeSeconds = 0.2;

    explicit ORXHoverLayerBasedButton(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared(),
                                      ImageLookup images = namedImage);
    ~ORXHoverLayerBasedButton() override;

    float disabledStateOpacity() const { return disabledStateOpacity_; }
    // Shows at the next update of the picture.
    void setDisabledStateOpacity(float opacity) { disabledStateOpacity_ = opacity; }
    const std::string& imageName() const { return imageName_; }
    void setImageName(const std::string& name, bool animated);
    const std::function<void()>& actionBlock() const { return actionBlock_; }
    void setActionBlock(std::function<void()> block) { actionBlock_ = std::move(block); }

    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled);
    bool isHovered() const { return isHovered_; }
    bool isClicked() const { return isClicked_; }
    ButtonState currentState() const { return currentState_; }
    bool isPending() const { return throttle_.isPending(); }

    // Qt widgets have no opacity of their own.
    double alphaValue() const { return alphaValue_; }
    void setAlphaValue(double alpha);
    // Not hidden and not fully transparent.
    bool isVisibleForActions() const { return !isHidden() && alphaValue_ != 0; }

    const std::optional<QCursor>& useCursor() const { return useCursor_; }
    void setUseCursor(std::optional<QCursor> cursor);

    Image image(ButtonState state) const;
    void performActionIfPossible();

    // What the picture shows: the state's image at the button's size, and its opacity.
    const QImage& contents() const { return contents_; }
    double imageOpacity() const { return imageOpacity_; }
    bool isCrossFading() const { return fade_ && fade_->state() == QAbstractAnimation::Running; }

    void mouseEntered() override;
    void mouseExited() override;
    void mouseMoved() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void updateState(bool animated);

private:
    QImage render(ButtonState state) const;

    float disabledStateOpacity_ = 1.0F;
    std::string imageName_;
    std::function<void()> actionBlock_;
    bool isEnabled_ = true;
    bool isHovered_ = false;
    bool isClicked_ = false;
    ButtonState currentState_ = ButtonState::none;
    double alphaValue_ = 1;
    std::optional<QCursor> useCursor_;
    ImageLookup images_;
    ActivationThrottle throttle_;
    QImage contents_;
    QImage fadeFrom_;
    double imageOpacity_ = 1;
    QPointer<QVariantAnimation> fade_;
};
