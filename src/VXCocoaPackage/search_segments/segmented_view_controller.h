#pragma once

// VXSegmentedViewController: the view side of the segmented control: an outlined background, the
// row of segments and a rounded selection view that slides under the selected segment. It owns
// the layout, the selection model and the slide; VXSegmentedContoller is what clients make.
//
// - Its views are built in code, as the control's interface file would build them: the background
//   fills the root view, the row sits inside it `contentInsetX` from either side, and the
//   selection view lies behind the row `contentInsetY` from top and bottom. The constants of that
//   layout are values it applies on each layout pass.
// - The row's spacing is interItemGap − 2 × contentInsetX, so that two backgrounds, each inset
//   by contentInsetX inside its segment, stand interItemGap apart.
// - Each selection change takes a new selectionChangeID; a slide's completion that is not the
//   latest one does nothing, so the listener hears only the latest selection, once the selection
//   view has arrived.
// - The root view lives while the view controller does, unless a parent widget destroys it first.
//   Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/search_segments/segmented_container_view.h"
#include "foundation/owned_view.h"

class ValueAnimator;
class VXSegmentView;
class VXSegmentedViewController;

class VXSegmentedViewControllerListener {
public:
    virtual ~VXSegmentedViewControllerListener() = default;
    virtual void segmentedViewController(VXSegmentedViewController& controller, int didSelectSegmentAt) = 0;
};

// A corner radius of at most `upperBound` that fits a view `width` x `height` with a border `borderWidth`.
double segmentedCornerRadius(double upperBound, double width, double height, double borderWidth);

class VXSegmentedViewController : public QObject {
    Q_OBJECT

public:
    // The constants of the layout, as the interface file's constraints hold them.
    struct Layout {
        double selectionViewLeading = 0;
        double selectionViewWidth = 0;
        double selectionViewTop = 0;
        double selectionViewBottom = 0;
        double stackLeading = 0;
        double stackTrailing = 0;
    };

    explicit VXSegmentedViewController(QObject* parent = nullptr);
    ~VXSegmentedViewController() override;

    QWidget* view() const { return view_; }
    SegmentedContainerView* stackView() const { return stackView_; }
    ColoredView* backgroundView() const { return backgroundView_; }
    ColoredView* selectionView() const { return selectionView_; }
    const Layout& layout() const { return layout_; }

    double backgroundCornerRadius() const { return backgroundCornerRadius_; }
    void setBackgroundCornerRadius(double radius) { backgroundCornerRadius_ = radius; }
    double selectionCornerRadius() const { return selectionCornerRadius_; }
    void setSelectionCornerRadius(double radius) { selectionCornerRadius_ = radius; }
    // Not owned: the controller that owns this view controller.
    VXSegmentedViewControllerListener* listener() const { return listener_; }
    void setListener(VXSegmentedViewControllerListener* listener) { listener_ = listener; }
    bool isAnimatingSelection() const { return isAnimatingSelection_; }
    int selectionChangeID() const { return selectionChangeID_; }
    double interItemGap() const { return interItemGap_; }
    void setInterItemGap(double gap) { interItemGap_ = gap; }
    double contentInsetX() const { return contentInsetX_; }
    void setContentInsetX(double inset);
    double contentInsetY() const { return contentInsetY_; }
    void setContentInsetY(double inset);
    std::vector<VXSegmentView*> segments() const;
    int selectedSegmentIndex() const { return selectedSegmentIndex_; }
    // The slide (0.15 s) and the segments' hover fade (0.1 s).
    double slideDuration() const { return slideDuration_; }
    void setSlideDuration(double seconds) { slideDuration_ = seconds; }
    double fadeDuration() const { return fadeDuration_; }
    void setFadeDuration(double seconds) { fadeDuration_ = seconds; }

    virtual void updateActiveStates(int selectedIndex);
    // Replaces the segments; with none, the selected index is kept.
    virtual void setSegmentViews(std::vector<VXSegmentView*> views, bool equalWidths, int selectedIndex);
    virtual void segmentPressed(VXSegmentView& view);
    // Moves the selection view under the selected segment; an index outside the segments leaves it
    // where it is. The completion runs once it is there.
    virtual void moveSelectionView(bool animated, std::function<void()> completion);
    virtual void updateCornerRadii();
    // The selection steps shared by a click and a programmatic choice.
    void selectSegment(int index, bool animated, bool notifyListener);

    void viewDidLayout();
    void viewDidAppear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadView();
    void applyInsets();
    void applyActiveState(VXSegmentView& view, bool active);
    void layoutViews();

    QPointer<SegmentedContainerView> stackView_;
    QPointer<ColoredView> backgroundView_;
    QPointer<ColoredView> selectionView_;
    Layout layout_;
    double backgroundCornerRadius_ = 0;
    double selectionCornerRadius_ = 0;
    VXSegmentedViewControllerListener* listener_ = nullptr;
    bool isAnimatingSelection_ = false;
    int selectionChangeID_ = 0;
    double interItemGap_ = 4.0;
    double contentInsetY_ = 0;
    double contentInsetX_ = 0;
    std::vector<QPointer<VXSegmentView>> segments_;
    int selectedSegmentIndex_ = 0;
    double slideDuration_ = 0.15;
    double fadeDuration_ = 0.1;
    ValueAnimator* slide_ = nullptr;
    OwnedView<QWidget> view_;  // last, so it goes first, as a delete in the destructor did
};
