#pragma once

// ExtraToolsViewControllerImp: the sidebar's tile (the tools panel the sidebar embeds,
// sidebar/extra_tools_view_controller.h) that offers the sibling cleaner: its icon, the
// title "Corvane Pro" and the line "Clean up more" on a wide sidebar, the icon alone on a narrow
// one, and a highlight of radius 12 while hovered or selected.
//
// - The state is selected when isSelected, else hover while the pointer is over the tile, else
//   none. Each change of state or sizing re-applies the whole look; a repeated value re-applies
//   nothing.
// - Setting isSelected to another value updates the state; becoming true (a click, or the
//   sidebar) also tells the delegate, once. Becoming false tells nobody.
// - Colours are resolved in the current appearance when the look is applied.
// - Built in code as its layout file would make it; the sidebar adds view() into its container.
// - Main thread only.

#include <QObject>
#include <QPointer>

#include <memory>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/event_announcer_view.h"
#include "foundation/owned_view.h"
#include "promotion/views/extra_tools_tile_view.h"
#include "sidebar/extra_tools_view_controller.h"

class ExtraToolsViewControllerImp : public QObject, public ExtraToolsViewController {
    Q_OBJECT

public:
    enum class State { none, selected, hover };
    enum class Sizing { small, large };

    static constexpr double kIconLeading = 11;
    static constexpr double kBackgroundTrailing = 6;
    static constexpr double kSelectionCornerRadius = 12;

    explicit ExtraToolsViewControllerImp(QWidget* parent = nullptr);
    ~ExtraToolsViewControllerImp() override;

    QWidget* view() override { return view_; }
    ExtraToolsTileView* tileView() const { return view_; }
    ColoredView* backgroundView() const { return backgroundView_; }
    AttributedLabel* singleLabel() const { return singleLabel_; }
    AttributedLabel* titleLabel() const { return titleLabel_; }
    AttributedLabel* descriptionLabel() const { return descriptionLabel_; }
    ImageView* iconImage() const { return iconImage_; }
    double iconLeading() const { return iconLeading_; }
    double backgroundTrailing() const { return backgroundTrailing_; }
    const ExtraToolsSelectionLayer& selectionLayer() const { return selectionLayer_; }

    ExtraToolsViewControllerDelegate* delegate() const { return delegate_; }
    // Not owned: the sidebar's table controller, which outlives the tile it shows.
    void setDelegate(ExtraToolsViewControllerDelegate* delegate) override { delegate_ = delegate; }
    bool isSelected() const override { return isSelected_; }
    void setIsSelected(bool selected) override;
    bool isHovered() const { return isHovered_; }
    State state() const { return state_; }
    Sizing sizing() const { return sizing_; }
    // How many times the look was applied: each state or sizing change applies it once.
    int appearanceApplications() const { return appearanceApplications_; }

    void applyLongStyles() override;
    void applyShortStyles() override;
    void isHoveredChanged(VXEventAnnouncerView& view);
    void shouldSelect(VXEventAnnouncerView& view);

private:
    class Announcements;

    void awakeFromNib();
    void viewDidLoad();
    void viewDidLayout();
    void updateState();
    void setState(State state);
    void setSizing(Sizing sizing);
    void updateIcon();
    void applyAppearance();
    void layOut();

    OwnedView<ExtraToolsTileView, ViewRelease::unlessPlaced> view_;  // a view no container took is the tile's own
    QPointer<ColoredView> backgroundView_;
    QPointer<AttributedLabel> singleLabel_, titleLabel_, descriptionLabel_;
    QPointer<ImageView> iconImage_;
    double iconLeading_ = 0;
    double backgroundTrailing_ = 0;
    ExtraToolsSelectionLayer selectionLayer_;
    ExtraToolsViewControllerDelegate* delegate_ = nullptr;
    std::shared_ptr<Announcements> announcements_;
    bool isSelected_ = false;
    bool isHovered_ = false;
    State state_ = State::none;
    Sizing sizing_ = Sizing::large;
    int appearanceApplications_ = 0;
};
