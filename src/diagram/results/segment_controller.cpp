/*
 * Keeps two segment buttons, a selection indicator and a hover indicator in step. Presses come in
 * through onSegmentPressed(), which applies the gates, and choices from code through
 * selectSegmentWithIndex(), which does not; both end in select(). That method reports the index,
 * then moves the indicator either through the runner or at once, and updateSelection() settles the
 * flags and the final position. Hover runs separately: a button tells its listener, and
 * updateHover() reads both buttons afresh.
 */
#include "diagram/results/segment_controller.h"

#include <QWidget>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "diagram/results/segment_views.h"
#include "localization/ui_accessibility_id.h"
#include "sidebar/no_scanned_volume_view_controller_localizable.h"

namespace {

// A view at opacity 0 shows nothing, so a press on it cannot be meant.
bool fullyTransparent(const QWidget* view) { return view && viewOpacity(view) == 0; }

}  // namespace

SegmentController::SegmentController(AnimationGroupRunner runner)
    : runner_(std::move(runner)), view_(new QWidget) {
    if (!runner_) {
        // Holds the view weakly, so a group handed over after the view is gone is dropped without
        // running its completion.
        runner_ = [view = QPointer<QWidget>(view_.data())](AnimationGroup group) {
            if (view) runAnimationGroup(view, std::move(group));
        };
    }
    view_->resize(static_cast<int>(2 * kSegmentWidth), static_cast<int>(kHeight));
    // Qt stacks later siblings above earlier ones, so the order of creation puts the background at
    // the bottom and the indicators beneath the buttons.
    backgroundView_ = new SegmentControllerBackgroundView(view_);
    hoverEffectView_ = new SegmentHoverEffectView(view_);
    selectedSegmentView_ = new SelectedSegmentView(view_);
    outlineButton_ = CustomButton::create<SegmentButton>(view_.data());
    biggestButton_ = CustomButton::create<SegmentButton>(view_.data());

    // What loading the view does.
    verticalAlignment_ = 1;
    outlineButton_->setSegmentType(SegmentButton::SegmentType::outline);
    outlineButton_->setListener(this);
    biggestButton_->setSegmentType(SegmentButton::SegmentType::biggest);
    biggestButton_->setListener(this);
    outlineButton_->setTitle(NoScannedVolumeViewControllerLocalizable::foldersOutlineSegmentTitle());
    biggestButton_->setTitle(NoScannedVolumeViewControllerLocalizable::biggestSegmentTitle());
    for (SegmentButton* button : {outlineButton_, biggestButton_})
        button->setOnPressed([this](SegmentButton& pressed) { onSegmentPressed(pressed); });
    // There is no active segment yet, so previous is null here and updateSelection() only marks
    // the outline button.
    SegmentButton* previous = activeSegment_;
    activeSegment_ = outlineButton_;
    updateSelection(previous);
    setAccessibilityIdentifier(outlineButton_, std::string(UIAccessibilityID::segmentOutlineButton));
    setAccessibilityIdentifier(biggestButton_, std::string(UIAccessibilityID::segmentBiggestButton));
    setAccessibilityIdentifier(selectedSegmentView_, std::string(UIAccessibilityID::segmentSelectedIndicatorView));
    setAccessibilityIdentifier(hoverEffectView_, std::string(UIAccessibilityID::segmentHoverEffectView));
    hoverEffectView_->hide();

    backgroundView_->setGeometry(view_->rect());
    const int half = static_cast<int>(kSegmentWidth);
    outlineButton_->setGeometry(0, static_cast<int>(verticalAlignment_), half, static_cast<int>(kHeight));
    biggestButton_->setGeometry(half, static_cast<int>(verticalAlignment_), half, static_cast<int>(kHeight));
    // updateSelection() has already placed the indicators, but before the background had its size.
    // Their width and height derive from it, so they are placed again.
    layoutIndicators();
}

SegmentController::~SegmentController() = default;

QWidget* SegmentController::view() const { return view_.data(); }

int SegmentController::selectedSegment() const {
    return activeSegment_ == outlineButton_ ? 0 : 1;
}

double SegmentController::leadingFor(int index) const {
    // The background is 256 wide, so index 1 gives 128 + 3 = 131; index 0 gives 3 whatever the
    // width.
    return index == 0 ? kBorderOffset : backgroundView_->width() / 2.0 + kBorderOffset;
}

void SegmentController::layoutIndicators() {
    const double side = kBorderOffset;
    // Leaves the border on both sides of a half: 256 / 2 - 6 = 122 wide and 36 - 6 = 30 high.
    const int width = static_cast<int>(backgroundView_->width() / 2.0 - 2 * side);
    const int height = static_cast<int>(backgroundView_->height() - 2 * side);
    selectedSegmentView_->setGeometry(static_cast<int>(selectionLeading_), static_cast<int>(side), width, height);
    hoverEffectView_->setGeometry(static_cast<int>(hoverViewLeading_), static_cast<int>(side), width, height);
}

void SegmentController::setSelectionLeading(double leading) {
    selectionLeading_ = leading;
    layoutIndicators();
}

void SegmentController::updateSelection(SegmentButton* previous) {
    // Clear first, then set: when previous and the active segment are the same button, the other
    // order would leave it unselected.
    if (previous) previous->setIsSelected(false);
    if (activeSegment_) activeSegment_->setIsSelected(true);
    setSelectionLeading(leadingFor(selectedSegment()));
}

void SegmentController::selectSegmentWithIndex(int index, bool animated) {
    // Compares the raw index, not the segment it maps to. With segment 1 active, 1 stops here, but
    // 2 goes on and reports 1 again.
    if (index == selectedSegment()) return;
    select(index == 0 ? *outlineButton_ : *biggestButton_, animated);
}

void SegmentController::onSegmentPressed(SegmentButton& button) {
    // Checks just the view and its direct parent, and only for an opacity of exactly 0;
    // transparency further up is not looked at.
    if (!isEnable_ || fullyTransparent(view_) || fullyTransparent(view_ ? view_->parentWidget() : nullptr)) return;
    select(button, true);
}

void SegmentController::select(SegmentButton& button, bool animated) {
    if (activeSegment_) activeSegment_->setIsSelected(false);
    button.setIsSelected(true);
    const int index = &button == outlineButton_ ? 0 : 1;
    // Called before activeSegment_ changes, also without animation, so a callback that reads
    // selectedSegment() still gets the old index and should use its argument.
    if (onSegmentSelected_) onSegmentSelected_(index);
    const double target = leadingFor(index);
    SegmentButton* chosen = &button;
    if (animated) {
        // Starts from where the indicator is now, so a choice made during a slide does not jump.
        // From 3 to 131, progress 0.5 gives 67.
        const double start = selectionLeading_;
        std::weak_ptr<SegmentController*> weak = self_;
        runner_(AnimationGroup{
            kSelectionDuration,
            [weak, start, target](double progress) {
                if (auto self = weak.lock()) (*self)->setSelectionLeading(start + (target - start) * progress);
            },
            [weak, chosen] {
                // The cell behind self_ goes with the controller, so a failed lock means the
                // buttons may be gone and chosen must not be touched.
                auto self = weak.lock();
                if (!self) return;
                SegmentController* me = *self;
                // Read when the slide ends, not when it began, because another slide may have
                // changed the active segment meanwhile.
                SegmentButton* previous = me->activeSegment_;
                me->activeSegment_ = chosen;
                me->updateSelection(previous);
            }});
    } else {
        setSelectionLeading(target);
        SegmentButton* previous = activeSegment_;
        activeSegment_ = chosen;
        updateSelection(previous);
    }
    updateHover();
}

void SegmentController::updateHover() {
    // The outline button wins if both report hover, which can happen when one is entered before
    // the other is left.
    hoveredSegment_ = outlineButton_->isHovered() ? outlineButton_ : biggestButton_->isHovered() ? biggestButton_ : nullptr;
    if (hoveredSegment_) {
        hoverViewLeading_ = hoveredSegment_ == outlineButton_ ? kBorderOffset : leadingFor(1);
        layoutIndicators();
        hoverEffectView_->show();
    } else {
        hoverEffectView_->hide();
    }
}
