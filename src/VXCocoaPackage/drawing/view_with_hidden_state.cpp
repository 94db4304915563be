/*
 * Ties a widget's visibility to the dark appearance, rechecking on appearance changes, on its own
 * resizes and on its parent's resizes and layout requests. An event filter sits on the current
 * parent and moves along when the widget is reparented.
 */
#include "VXCocoaPackage/drawing/view_with_hidden_state.h"

#include <QEvent>

#include "foundation/appearance.h"
#include "platform/appearance_service.h"

ViewWithHiddenStateAtSpecifiedApperenceMode::ViewWithHiddenStateAtSpecifiedApperenceMode(QWidget* parent)
    : QWidget(parent) {
    connect(&platform::AppearanceService::shared(), &platform::AppearanceService::appearanceChanged, this,
            &ViewWithHiddenStateAtSpecifiedApperenceMode::applyAppearance);
    // The event() override is not yet in force while the QWidget constructor runs, so the first
    // parent is hooked up here.
    watchParent();
}

void ViewWithHiddenStateAtSpecifiedApperenceMode::applyAppearance() {
    setVisible(appEffectiveAppearance() == Appearance::dark);
}

void ViewWithHiddenStateAtSpecifiedApperenceMode::watchParent() {
    if (watched_ == parentWidget()) return;
    // Without this the former parent would go on sending its events through this filter.
    if (watched_) watched_->removeEventFilter(this);
    watched_ = parentWidget();
    if (watched_) watched_->installEventFilter(this);
}

bool ViewWithHiddenStateAtSpecifiedApperenceMode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        applyAppearance();
    }
    return QWidget::eventFilter(watched, event);
}

bool ViewWithHiddenStateAtSpecifiedApperenceMode::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) watchParent();
    if (event->type() == QEvent::Resize) applyAppearance();
    return QWidget::event(event);
}
