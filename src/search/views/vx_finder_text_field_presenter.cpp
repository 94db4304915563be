/*
 * Passes the owner's calls on to the view controller, which does the work and holds the expansion
 * state. The appearance setters also store the value here, so their getters answer without asking
 * the controller. Expansion, the enable switch, the view and the search bar are read from the
 * controller at each call.
 */
#include "search/views/vx_finder_text_field_presenter.h"

#include "search/views/vx_finder_text_field_vc.h"

// Construction takes two steps because awakeFromNib registers the controller through a weak
// pointer to itself, which needs the shared_ptr to own it already.
VXFinderTextFieldPresenterImpl::VXFinderTextFieldPresenterImpl() : vc_(std::make_shared<VXFinderTextFieldVC>()) {
    vc_->awakeFromNib();
}

VXFinderTextFieldPresenterImpl::~VXFinderTextFieldPresenterImpl() = default;

bool VXFinderTextFieldPresenterImpl::isExpanded() const { return vc_->isExpanded(); }
bool VXFinderTextFieldPresenterImpl::enable() const { return vc_->enable(); }
void VXFinderTextFieldPresenterImpl::setEnable(bool enable) { vc_->setEnable(enable); }
QWidget* VXFinderTextFieldPresenterImpl::view() const { return vc_->view(); }
void VXFinderTextFieldPresenterImpl::makeFirstResponder() { vc_->makeFirstResponder(); }
SearchBarPresenter& VXFinderTextFieldPresenterImpl::searchBarPresenter() const { return vc_->searchBarPresenter(); }

// The pointer is handed on as it is, so the observer must outlive its registration.
void VXFinderTextFieldPresenterImpl::setStateObserverWithObserver(VXFinderTextFieldStateObserver* observer) {
    vc_->setStateObserver(observer);
}

void VXFinderTextFieldPresenterImpl::setButtonXPositionWithPosition(double position, bool useAnimation) {
    vc_->setButtonXPositionWithPosition(position, useAnimation);
}

void VXFinderTextFieldPresenterImpl::setAnimationDuraion(double seconds) {
    animationDuraion_ = seconds;
    vc_->setAnimationDuraion(seconds);
}

void VXFinderTextFieldPresenterImpl::setNeedToHideButtonImage(bool hide) {
    needToHideButtonImage_ = hide;
    vc_->setNeedToHideButtonImage(hide);
}

// While the field is collapsed this runs an unanimated collapse in the controller, so a registered
// observer hears a will and a did with false.
void VXFinderTextFieldPresenterImpl::setButtonSize(double size) {
    buttonSize_ = size;
    vc_->setButtonSize(size);
}

void VXFinderTextFieldPresenterImpl::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    vc_->setCornerRadius(radius);
}

void VXFinderTextFieldPresenterImpl::setBorderWidth(double width) {
    borderWidth_ = width;
    vc_->setBorderWidth(width);
}

void VXFinderTextFieldPresenterImpl::clearSearchBarWithNeedToClose(bool needToClose) {
    vc_->clearSearchBarWithNeedToClose(needToClose);
}

void VXFinderTextFieldPresenterImpl::customizeHoverStateWithBorderColor(const Color& borderColor, const Color& bgColor) {
    vc_->customizeHoverStateWithBorderColor(borderColor, bgColor);
}
