/*
 * Builds the right panel from four child widgets under one root view and keeps their geometry and
 * the dark-only picture up to date. Resizing the root leads to layoutViews(), and a change of the
 * look in effect reaches onAppearanceChanged() through a small listener object. The constructor
 * runs both once by hand, since neither event need come before the panel is first used.
 */
#include "app/right_panel/right_panel_view_controller.h"

#include <QWidget>

#include "app/right_panel/right_panel_background_view.h"
#include "app/state/app_appearance.h"
#include "diagram/content/controller_root_view.h"
#include "diagram/content/diagram_background_view.h"
#include "foundation/appearance.h"
#include "foundation/image.h"

// The observer keeps listeners weakly, so appearanceListener_ is what keeps this object alive. The
// plain owner_ pointer holds because the owner's destructor unregisters the listener.
class RightPanelViewController::AppearanceListener : public OWAppearanceObserverListener {
public:
    explicit AppearanceListener(RightPanelViewController* owner) : owner_(owner) {}
    void onAppearanceChanged(OWAppearanceObserver&) override { owner_->onAppearanceChanged(); }

private:
    RightPanelViewController* owner_;
};

RightPanelViewController::RightPanelViewController()
    : view_(new ControllerRootView),
      backdrop_(new RightPanelBackgroundView(view_)),
      overViewBackgroundView_(new DiagramBackgroundView(view_)),
      mainContainer_(new QWidget(view_)),
      bottomBarContainer_(new QWidget(view_)),
      appearanceListener_(std::make_shared<AppearanceListener>(this)) {
    view_->onResize = [this] { layoutViews(); };
    OWAppearanceObserver::shared().addListener(appearanceListener_);
    onAppearanceChanged();
    layoutViews();
}

RightPanelViewController::~RightPanelViewController() {
    OWAppearanceObserver::shared().removeListener(appearanceListener_.get());
}

QWidget* RightPanelViewController::view() const { return view_.data(); }

// The look decides the picture, the overview's state whether the view shows: a change of look
// must not bring it back over the results.
void RightPanelViewController::onAppearanceChanged() {
    overViewBackgroundView_->setImage(appEffectiveAppearance() == Appearance::dark ? namedImage("overview_background")
                                                                                   : Image());
}

void RightPanelViewController::layoutViews() {
    // The other widgets are children of the root and are deleted with it, so their pointers must
    // not be used once it is gone.
    if (!view_) return;
    const QRect bounds = view_->rect();
    // Only a direct child counts as the bar; widgets nested inside it are not measured.
    const QWidget* bar = bottomBarContainer_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const int barHeight = bar ? bar->sizeHint().height() : 0;
    backdrop_->setGeometry(bounds);
    overViewBackgroundView_->setGeometry(bounds);
    // With a panel 600 high and a bar hint of 40, the main container gets 0 to 560 and the bar
    // starts at 560; without a bar the main container takes all 600.
    mainContainer_->setGeometry(0, 0, bounds.width(), bounds.height() - barHeight);
    bottomBarContainer_->setGeometry(0, bounds.height() - barHeight, bounds.width(), barHeight);
}
