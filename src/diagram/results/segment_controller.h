#pragma once

// The outline / biggest-files switch of the results view's top bar: segment 0 the folder
// outline, segment 1 the biggest files. Its owner (the content view of a location) hears each
// chosen index through onSegmentSelected and gates presses with isEnable; the main window
// reaches it as a SegmentView.
//
// - A choice reports its index at once and then slides the selection indicator for 0.2 s;
//   activeSegment (and so selectedSegment) changes only when the slide ends. The indicators
//   sit 3 points into their half of the background.
// - A press on the active segment reports its index again; from code, the selected index does
//   nothing and any index but 0 means the biggest files (so 2 or -1 re-select segment 1).
// - Presses count only while isEnable is true and neither the switch's view nor its parent is
//   fully transparent.
// - Main thread only; a slide that ends after the controller went does nothing.

#include <QPointer>

#include <functional>
#include <memory>

#include "diagram/results/animation_group.h"
#include "diagram/results/segment_button.h"
#include "foundation/owned_view.h"

class SegmentControllerBackgroundView;
class SegmentHoverEffectView;
class SelectedSegmentView;
class QWidget;

// The switch as the main window controller selects and reads it.
class SegmentView {
public:
    virtual ~SegmentView() = default;
    virtual int selectedSegment() const = 0;
    virtual void selectSegmentWithIndex(int index, bool animated) = 0;
};

class SegmentController : public SegmentView, public SegmentButtonHoverStateChangesListener {
public:
    static constexpr double kBorderOffset = 3;
    static constexpr double kSelectionDuration = 0.2;
    static constexpr double kSegmentWidth = 128;
    static constexpr double kHeight = 36;

    // Empty runner: runAnimationGroup() on the switch's view.
    explicit SegmentController(AnimationGroupRunner runner = {});
    ~SegmentController() override;
    SegmentController(const SegmentController&) = delete;
    SegmentController& operator=(const SegmentController&) = delete;

    // Owned by the controller until a container takes it.
    QWidget* view() const;

    int selectedSegment() const override;
    void selectSegmentWithIndex(int index, bool animated) override;
    // The buttons' action.
    void onSegmentPressed(SegmentButton& button);

    void setOnSegmentSelected(std::function<void(int)> closure) { onSegmentSelected_ = std::move(closure); }
    bool isEnable() const { return isEnable_; }
    void setIsEnable(bool enable) { isEnable_ = enable; }

    void segmentButtonHoverStateChanged() override { updateHover(); }

    SegmentButton* outlineButton() const { return outlineButton_; }
    SegmentButton* biggestButton() const { return biggestButton_; }
    SegmentButton* activeSegment() const { return activeSegment_; }
    SegmentButton* hoveredSegment() const { return hoveredSegment_; }
    SegmentControllerBackgroundView* backgroundView() const { return backgroundView_; }
    SelectedSegmentView* selectedSegmentView() const { return selectedSegmentView_; }
    SegmentHoverEffectView* hoverEffectView() const { return hoverEffectView_; }
    double selectionLeading() const { return selectionLeading_; }
    double hoverViewLeading() const { return hoverViewLeading_; }

private:
    void select(SegmentButton& button, bool animated);
    void updateSelection(SegmentButton* previous);
    void updateHover();
    double leadingFor(int index) const;
    void setSelectionLeading(double leading);
    void layoutIndicators();

    SegmentControllerBackgroundView* backgroundView_ = nullptr;
    SegmentHoverEffectView* hoverEffectView_ = nullptr;
    SelectedSegmentView* selectedSegmentView_ = nullptr;
    SegmentButton* outlineButton_ = nullptr;
    SegmentButton* biggestButton_ = nullptr;
    double selectionLeading_ = kBorderOffset;
    double hoverViewLeading_ = kBorderOffset;
    double verticalAlignment_ = 0;
    std::function<void(int)> onSegmentSelected_;
    bool isEnable_ = true;
    SegmentButton* activeSegment_ = nullptr;
    SegmentButton* hoveredSegment_ = nullptr;
    AnimationGroupRunner runner_;
    std::shared_ptr<SegmentController*> self_ = std::make_shared<SegmentController*>(this);
    OwnedView<QWidget> view_;  // last, so it goes first, before what its buttons may still read
};
