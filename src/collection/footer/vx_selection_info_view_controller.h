#pragma once

// VXSelectionInfoViewController: the selection footer's view, two halves side by side (the size
// and the count), each on a background of rounded strokes, with a separator at the second one.
// Its presenter (vx_selection_info_presenter_impl.h) hands it the halves' views to arrange.
//
// - Built in code when it is made, with or without a look; without one the separator stays
//   hidden and the backgrounds have no layers.
// - Single mode (size only, count only) shows one half in the left container and hides the right
//   background and the separator.
// - The backgrounds resolve their colours once when built and again on each change of
//   appearance. The footer stops observing when it is destroyed.
// - The halves' views belong to their presenters: arranging takes them out of one container and
//   into another; other views found in the containers are taken out (not destroyed).
// - Main thread only.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "VXCocoaPackage/painted/separator_view.h"
#include "VXCocoaPackage/views/appearance_observer.h"
#include "collection/footer/multy_stroke_background_view.h"
#include "collection/footer/vx_accessibility_group_view.h"
#include "collection/footer/vx_selection_info_ui_configurator.h"
#include "collection/selection_info.h"
#include "foundation/owned_view.h"

class VXSelectionInfoViewController : public QObject {
    Q_OBJECT

public:
    explicit VXSelectionInfoViewController(std::optional<VXSelectionInfoUIConfigurator> configurator = std::nullopt);
    ~VXSelectionInfoViewController() override;

    QWidget* view() const { return view_; }
    MultyStrokeBackgroundView* leftBackground() const { return leftBackground_; }
    MultyStrokeBackgroundView* rightBackground() const { return rightBackground_; }
    VXAccessibilityGroupView* leftContainerView() const { return leftContainerView_; }
    VXAccessibilityGroupView* rightContainerView() const { return rightContainerView_; }
    VXSeparatorView* separator() const { return separator_; }
    QWidget* stackView() const { return stackView_; }

    bool singleViewMode() const { return singleViewMode_; }
    const std::optional<VXSelectionInfoUIConfigurator>& configurator() const { return configurator_; }
    AppearanceObserver* appearanceObserver() const { return appearanceObserver_.get(); }
    const std::vector<std::function<void()>>& callOnAppearanceUpdateBlocks() const { return callOnAppearanceUpdateBlocks_; }

    // Puts the size view, the count view or both into the containers for `mode`.
    void arrange(SelectionInfoMode mode, QWidget* sizeView, QWidget* countView);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildView();
    void viewDidLoad();
    void placeSeparator();
    bool hasSeparator() const { return configurator_ && configurator_->separatorConfigurator; }

    QPointer<QWidget> stackView_;
    QPointer<MultyStrokeBackgroundView> leftBackground_;
    QPointer<MultyStrokeBackgroundView> rightBackground_;
    QPointer<VXAccessibilityGroupView> leftContainerView_;
    QPointer<VXAccessibilityGroupView> rightContainerView_;
    QPointer<VXSeparatorView> separator_;

    bool singleViewMode_ = false;
    std::optional<VXSelectionInfoUIConfigurator> configurator_;
    std::unique_ptr<AppearanceObserver> appearanceObserver_;
    std::vector<std::function<void()>> callOnAppearanceUpdateBlocks_;
    OwnedView<QWidget> view_;  // last, so it goes first, as a delete in the destructor did
};
