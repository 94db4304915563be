#pragma once

// The overlay over the results view: the selection layer, on which the controller draws the
// pointed and the selected sectors (so a hover repaints only them), and the pulse that glows
// while the shown location is being scanned.
//
// - Both layers are child widgets that cover their part of the overlay; the overlay and its
//   layers never take the mouse, which goes on to the results view below.
// - The pulse is two endless animations: its opacity 0 to 0.9 in 0.5 s and back, and its
//   scale 0.75 to 1.1 in 1 s; its square is the largest one centred in the overlay.
// - Main thread only.

#include <QVariantAnimation>
#include <QWidget>

class RadialController;

class AnimView : public QWidget {
    Q_OBJECT

public:
    explicit AnimView(QWidget* parent = nullptr);
    ~AnimView() override;

    // Held weakly.
    void setController(RadialController* controller) { controller_ = controller; }

    // Makes the selection layer when missing, shows it and repaints it.
    void updateSelection();
    void ShowSel() { updateSelection(); }
    void HideSel();
    void cleanSelLayer();

    void StartAnimation();
    void StopAnimation();
    // Starts the pulse only when it was never made.
    void ResumeAnimation();
    void showScanningAnimation(bool show);
    // Stops the pulse and starts it again on the next turn of the event loop.
    void RecalcAnimationParameters();

    // For tests: the layers (none until made) and the pulse's animations.
    QWidget* selectionLayer() const;
    QWidget* pulseLayer() const;
    QVariantAnimation& opacityAnimation() { return opacity_; }
    QVariantAnimation& scaleAnimation() { return scale_; }
    // The pulse's square in the overlay.
    QRect pulseFrame() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class SelectionLayer;
    class PulseLayer;

    RadialController* controller_ = nullptr;
    SelectionLayer* selectionLayer_ = nullptr;
    PulseLayer* pulseLayer_ = nullptr;
    QVariantAnimation opacity_;
    QVariantAnimation scale_;
};
