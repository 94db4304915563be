/*
 * Hosts the view of a controller from GrantAccessFactory; each reload detaches the old view, makes
 * a new controller and adds its view, if it has one.
 */
#include "app/preferences/preferences_grant_access_view.h"

#include "VXCocoaPackage/plumbing/pin_layout.h"

PreferencesGrantAccessView::PreferencesGrantAccessView(QWidget* parent)
    : QWidget(parent), contentVC_(GrantAccessFactory::generateGrantAccessVC()) {
    reloadContent();
}

PreferencesGrantAccessView::~PreferencesGrantAccessView() = default;

void PreferencesGrantAccessView::reloadContent() {
    if (contentVC_ && contentVC_->view()) contentVC_->view()->setParent(nullptr);
    // The new controller is built before the assignment destroys the old one.
    contentVC_ = GrantAccessFactory::generateGrantAccessVC();
    if (QWidget* view = contentVC_->view()) {
        addToContainer(view, this);
        view->show();
    }
}
