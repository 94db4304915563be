#pragma once

// An image hover button that shows a one-line hint balloon below itself one second after the
// pointer enters it, and closes it when the pointer leaves (leaving before the second means it
// never shows). The text comes from a closure on demand, so it can follow the button's state, and
// is the button's accessibility name too.
//
// - A disabled, hidden or fully transparent button shows no hint; its name still follows clicks.
// - The text is styled markup: a caller that puts a file name into it escapes it first
//   (StyledTextBridge::prepareString).
// - A rebuild of the tracking areas (a scroll, a layout change) while the pointer is outside
//   closes the hint.
// - Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "widgets/buttons/orx_hover_layer_based_button.h"

class AttributedLabel;
class VXHint;

class CustomButtonWithHint : public ORXHoverLayerBasedButton {
    Q_OBJECT

public:
    static constexpr double kHintDelaySeconds = 1.0;

    explicit CustomButtonWithHint(QWidget* parent = nullptr, MainQueue& queue = MainQueue::shared(),
                                  ImageLookup images = namedImage);
    ~CustomButtonWithHint() override;

    // Makes the hint and its label.
    void awakeFromNib();

    VXHint* hint() const { return hint_.get(); }
    AttributedLabel* label() const { return label_; }
    const std::function<std::string()>& buildHintTitle() const { return buildHintTitle_; }
    void setBuildHintTitle(std::function<std::string()> build);

    void showHint();
    void hideHint();
    void updateHintTitle();

    void mouseEntered() override;
    void mouseExited() override;
    void updateTrackingAreas() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<VXHint> hint_;
    AttributedLabel* label_ = nullptr;
    std::function<std::string()> buildHintTitle_;
};
