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

#include <QImage>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <string>

#include "VXCocoaPackage/layer_controls/hover_button/hover_button_base.h"
#include "VXCocoaPackage/plumbing/view_with_tracking_areas.h"
#include "foundation/image.h"

using ViewWithTrackingAres = ViewWithTrackingAreas;

// A ViewWithTrackingAres through the state, action and accessibility it shares with the kit's
// hover button.
class ORXHoverLayerBasedButton : public HoverButtonBase {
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

    void setIsEnabled(bool enabled);
    ButtonState currentState() const { return currentState_; }

    // Qt widgets have no opacity of their own.
    void setAlphaValue(double alpha);

    Image image(ButtonState state) const;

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
    ButtonState currentState_ = ButtonState::none;
    ImageLookup images_;
    QImage contents_;
    QImage fadeFrom_;
    double imageOpacity_ = 1;
    QPointer<QVariantAnimation> fade_;
};
