/*
 * Switches a search field between a small button and a full-width search bar. expand and collapse
 * move the bar in or out of its container, change layout_ and let transition drive it, with
 * layoutSubviews turning each step into widget frames. isExpanded_ flips when a change starts,
 * while isExpanding_ and isCollapsing_ last until it completes and stop a second start of the same
 * change. A press outside, the window losing key state, the clear button and an end of editing
 * also lead to collapse. awakeFromNib has to run before the field is used.
 */
#include "search/views/vx_finder_text_field_vc.h"

#include <QEasingCurve>
#include <QTimer>
#include <QVariantAnimation>

#include "VXCocoaPackage/plumbing/key_window.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "foundation/image.h"
#include "localization/ui_accessibility_id.h"
#include "search/views/faded_image_view.h"
#include "search/views/layout_view.h"
#include "search/views/search_bar_presenter_impl.h"
#include "search/views/vx_finder_text_field_area_view.h"
#include "search/views/vx_finder_text_field_state_observer.h"

namespace {

// The toolkit's ease-out timing function.
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The first control point equals the curve's start and the last one is level with its end, so
    // the motion slows to a stop.
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

VXFinderTextFieldVC::VXFinderTextFieldVC()
    : searchBarPresenter_(std::make_unique<SearchBarPresenterImpl>()),
      eventsHandler_(VXEventHandlerImpl::make(VXEventHandlerImpl::kClientMask)),
      windowObserver_(std::make_unique<WindowEventsObserver>(
          WindowEventsObserver::Handlers{.resignKey = [this](QWidget*) { parentWindowDidResignKey(); }, .becomeKey = {}, .resized = {}})) {
    view_ = new LayoutView;
    interactiveArea_ = new VXFinderTextFieldAreaView(view_);
    searchBarContainer_ = new LayoutView(view_);
    // The embedded bar is a direct child, so it follows the container's size through each step of
    // the expansion.
    searchBarContainer_->setOnLayout([container = searchBarContainer_.data()] {
        for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(container->rect());
    });
    // Clicks on the icon belong to the area under it.
    imageViewContainer_ = new QWidget(view_);
    imageViewContainer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    imageView_ = new FadedImageView(imageViewContainer_);
    imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    view_->setOnLayout([this] { layoutSubviews(); });
    view_->setOnShow([this] { viewDidAppear(); });
}

VXFinderTextFieldVC::~VXFinderTextFieldVC() {
    // The callbacks use members that are gone by the time QObject would delete its children, so
    // the animations are disconnected and deleted here, while everything still exists.
    for (QVariantAnimation* animation : findChildren<QVariantAnimation*>()) {
        animation->disconnect(this);
        delete animation;
    }
    eventsHandler_->deactivate();
    windowObserver_->stop();
    // The bar's view belongs to the bar, also while it is embedded.
    if (QWidget* bar = searchBarPresenter_->view(); bar && bar->parentWidget()) bar->setParent(nullptr);
}

void VXFinderTextFieldVC::awakeFromNib() {
    // weak_from_this yields an empty pointer until a shared_ptr owns the object, so this cannot be
    // done in the constructor.
    eventsHandler_->setListener(weak_from_this());
    eventsHandler_->activate();
    searchBarPresenter_->setSearchBarDelegateWithDelegate(this);
    searchBarPresenter_->setSearchBarEndEditingObserver(this);
    imageView_->setImage(namedImage("search_icon"));
    interactiveArea_->setActionBlock([this](bool animated) {
        if (!isFoldingPress_) expand(animated);
    });
    interactiveArea_->setCornerRadius(cornerRadius_);
    interactiveArea_->setBorderWidth(borderWidth_);
    searchBarContainer_->hide();
    // Runs the first collapse without animation, which gives the icon and the area their starting
    // size.
    applyButtonSize();
    // When the button's icon stays visible during expansion, the bar's own magnifier is hidden so
    // that two do not overlap.
    if (!needToHideButtonImage_) searchBarPresenter_->hideSearchIcon();
    setAccessibilityIdentifier(interactiveArea_, std::string(UIAccessibilityID::finderTextFieldInteractiveAreaButton));
    setAccessibilityIdentifier(imageView_, std::string(UIAccessibilityID::finderTextFieldSearchIconImage));
}

QWidget* VXFinderTextFieldVC::view() const { return view_; }

QWidget* VXFinderTextFieldVC::searchBarContainer() const { return searchBarContainer_; }

SearchBarPresenter& VXFinderTextFieldVC::searchBarPresenter() const { return *searchBarPresenter_; }

void VXFinderTextFieldVC::viewDidAppear() {
    QWidget* window = viewWindow(view_);
    // The show callback can come more than once; the flag keeps the window from being observed
    // again, and without a window the next show tries anew.
    if (!window || isObservingWindowKeyState_) return;
    windowObserver_->observe(window);
    isObservingWindowKeyState_ = true;
}

void VXFinderTextFieldVC::layoutSubviews() {
    const FinderTextFieldFrames frames = finderTextFieldFrames(layout_, QSizeF(view_->size()));
    interactiveArea_->setGeometry(frames.area.toRect());
    searchBarContainer_->setGeometry(frames.searchBarContainer.toRect());
    imageViewContainer_->setGeometry(frames.imageViewContainer.toRect());
    // The icon is a child of its container, so its frame is moved into the container's
    // coordinates: in a view 54 high with a button of 34, both have top 10 in the view and the
    // icon gets top 0.
    imageView_->setGeometry(frames.imageView.translated(-frames.imageViewContainer.topLeft()).toRect());
}

void VXFinderTextFieldVC::setButtonXPositionWithPosition(double position, bool useAnimation) {
    buttonXPosition_ = position;
    if (!isExpanded_) collapse(useAnimation);
}

void VXFinderTextFieldVC::setNeedToHideButtonImage(bool hide) {
    needToHideButtonImage_ = hide;
    if (!hide) searchBarPresenter_->hideSearchIcon();
}

void VXFinderTextFieldVC::setButtonSize(double size) {
    buttonSize_ = size;
    applyButtonSize();
}

void VXFinderTextFieldVC::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    interactiveArea_->setCornerRadius(radius);
}

void VXFinderTextFieldVC::setBorderWidth(double width) {
    borderWidth_ = width;
    interactiveArea_->setBorderWidth(width);
}

// Disabling shows at once, enabling only after the delay. enable_ itself changes immediately in
// both cases, so makeFirstResponder follows the new value without waiting.
void VXFinderTextFieldVC::setEnable(bool enable) {
    enable_ = enable;
    if (!enable) {
        imageView_->setAlphaValue(0.5);
        interactiveArea_->setEnabled(false);
        return;
    }
    // The callback reads enable_ when it fires, so a disable that arrives during the delay wins:
    // the icon stays at 0.5 and the area off. The controller as context cancels the timer when it
    // is destroyed.
    QTimer::singleShot(enableDelayMs_, this, [this] {
        imageView_->setAlphaValue(enable_ ? 1.0 : 0.5);
        interactiveArea_->setEnabled(enable_);
    });
}

void VXFinderTextFieldVC::customizeHoverStateWithBorderColor(const Color& borderColor, const Color& bgColor) {
    interactiveArea_->setHoverBorderColor(borderColor);
    interactiveArea_->setHoverBgColor(bgColor);
}

void VXFinderTextFieldVC::clearSearchBarWithNeedToClose(bool needToClose) {
    searchBarPresenter_->clearSearch();
    if (needToClose) collapse(true);
}

// The area's height and the icon's size are set in collapse, so an expanded field takes those from
// the new size only when it next collapses.
void VXFinderTextFieldVC::applyButtonSize() {
    layout_.imageViewContainerWidth = buttonSize_;
    layout_.imageViewContainerHeight = buttonSize_;
    layout_.areaWidth = buttonSize_;
    if (!isExpanded_) collapse(false);
    layoutSubviews();
}

// Calls changes with a progress that ends at 1, lays the views out after each call and then runs
// completion. Without animation, or when the duration comes to less than one millisecond, all of
// it happens before this returns: 0.2 s gives 200 ms, 0.0005 s gives 0 and takes the direct path.
void VXFinderTextFieldVC::transition(bool animated, std::function<void(double)> changes,
                                     std::function<void()> completion) {
    const int generation = ++transitionGeneration_;
    const int ms = int(animationDuraion_ * 1000);
    if (!animated || ms <= 0) {
        changes(1);
        layoutSubviews();
        completion();
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    animation->setEasingCurve(easeOut());
    const auto drive = [this, generation, changes](double progress) {
        // A later transition has raised the counter, so steps of an older one no longer overwrite
        // the layout.
        if (generation != transitionGeneration_) return;
        changes(progress);
        layoutSubviews();
    };
    connect(animation, &QVariantAnimation::valueChanged, this, [drive](const QVariant& value) { drive(value.toDouble()); });
    connect(animation, &QAbstractAnimation::finished, this, [drive, completion = std::move(completion)] {
        // Puts the layout at its exact end before the completion runs, as on the direct path.
        drive(1);
        completion();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Tells the observer, embeds the bar, swaps the area's fixed width for a trailing distance and
// lets that distance run to 0. The bar gets the focus only in the completion, once its container
// is visible and has its final size.
void VXFinderTextFieldVC::expand(bool animated) {
    if (isExpanding_) return;
    if (stateObserver_) stateObserver_->textFieldWillChangeExpansionStateTo(true);
    isExpanded_ = true;
    isExpanding_ = true;
    QWidget* bar = searchBarPresenter_->view();
    bar->setParent(searchBarContainer_);
    bar->setGeometry(searchBarContainer_->rect());
    // setParent hides a widget, so the bar has to be shown again explicitly.
    bar->show();
    const double width = view_->width();
    interactiveArea_->setUserInteracionsEnabled(false);
    // Chosen so that the swap is not visible: in a view 256 wide with a button of 34 the distance
    // is 222, which leaves the area 34 wide as before. Halfway through it is 111 and the area 145
    // wide.
    layout_.trailingAreConstant = width - buttonSize_;
    layout_.trailingAreActive = true;
    layout_.areaWidthActive = false;
    layoutSubviews();

    const double trailingFrom = layout_.trailingAreConstant;
    const double iconWidthFrom = layout_.imageViewWidth;
    const double iconHeightFrom = layout_.imageViewHeight;
    // Read once, so a change of the setting during the animation does not leave the icon half
    // shrunk.
    const bool hideIcon = needToHideButtonImage_;
    if (hideIcon) imageView_->hide();
    searchBarContainer_->show();
    transition(
        animated,
        [this, trailingFrom, iconWidthFrom, iconHeightFrom, hideIcon](double t) {
            layout_.trailingAreConstant = trailingFrom * (1 - t);
            if (!hideIcon) return;
            layout_.imageViewWidth = iconWidthFrom * (1 - t);
            layout_.imageViewHeight = iconHeightFrom * (1 - t);
        },
        [this] {
            searchBarPresenter_->makeFirstResponder();
            isExpanding_ = false;
            if (stateObserver_) stateObserver_->textFieldDidChangeExpansionStateTo(true);
        });
}

// Also runs on a field that is already collapsed, which is how a new button size reaches the
// layout; the observer then hears will and did as for a real collapse.
void VXFinderTextFieldVC::collapse(bool animated) {
    if (isCollapsing_) return;
    if (stateObserver_) stateObserver_->textFieldWillChangeExpansionStateTo(false);
    isExpanded_ = false;
    isCollapsing_ = true;
    // Taking the bar out ends its editing; the guard above keeps that from collapsing again.
    if (QWidget* bar = searchBarPresenter_->view(); bar->parentWidget()) {
        // The focus goes to no view (the window itself), not on along the window's focus chain.
        if (QWidget* focus = bar->window()->focusWidget(); focus && bar->isAncestorOf(focus)) focus->clearFocus();
        bar->hide();
        bar->setParent(nullptr);
    }
    searchBarContainer_->hide();
    // An expansion that hides the icon shrinks it to 0 by 0, so its size is restored before it is
    // shown.
    layout_.imageViewWidth = buttonSize_;
    layout_.imageViewHeight = buttonSize_;
    layout_.areaHeight = buttonSize_;
    const double width = view_->width();
    interactiveArea_->setUserInteracionsEnabled(true);
    // Starts from the distance reached so far: 0 after a full expansion, more if the expansion was
    // cut short. On a field already collapsed the fixed width rules, so this run changes nothing
    // on screen.
    const double trailingFrom = layout_.trailingAreConstant;
    const double trailingTo = width - buttonSize_;
    imageView_->show();
    layoutSubviews();
    transition(
        animated, [this, trailingFrom, trailingTo](double t) { layout_.trailingAreConstant = trailingFrom + (trailingTo - trailingFrom) * t; },
        [this] {
            // Back on the fixed width, the button keeps its size when the view is resized later.
            layout_.trailingAreActive = false;
            layout_.areaWidthActive = true;
            isCollapsing_ = false;
            layoutSubviews();
            if (stateObserver_) stateObserver_->textFieldDidChangeExpansionStateTo(false);
        });
}

// A collapsed field gets its focus from expand's completion. While that expansion is still running
// nothing is done here, because the same completion will follow.
void VXFinderTextFieldVC::makeFirstResponder() {
    if (!enable_) return;
    if (!isExpanded_) {
        expand(true);
        return;
    }
    if (!isExpanding_) searchBarPresenter_->makeFirstResponder();
}

void VXFinderTextFieldVC::parentWindowDidResignKey() {
    // A field with a query stays open when its window loses key state.
    if (isExpanded_ && searchBarPresenter_->originalSearchQuery().empty()) collapse(true);
}

void VXFinderTextFieldVC::clearButtonPressed() { collapse(true); }

void VXFinderTextFieldVC::searchBarDidEndEditingWith(const std::string& text) {
    // Leaving the bar with text in it keeps the field open, so the query stays visible.
    if (text.empty()) collapse(true);
}

// Watches for left presses while the field is open with an empty query and folds it when one lands
// outside. The event is passed on in every case, so the press still does its work where it landed.
EventFate VXFinderTextFieldVC::handleEvent(const LocalEvent& event) {
    if (event.type != event_type::leftMouseDown || !isExpanded_ || !searchBarPresenter_->originalSearchQuery().empty())
        return EventFate::pass;
    // The icon counts as outside, so a press on it folds the field.
    const bool insideField = isMouseOverView(view_) && !isMouseOverView(imageView_);
    if (insideField) return EventFate::pass;
    collapse(true);
    // The press goes on to its view: on the icon that is the area, collapsed by now, which must
    // not unfold the field again with the same press.
    isFoldingPress_ = true;
    // The queued call runs when control is back in the event loop, so the flag covers this press
    // and not the next one.
    QMetaObject::invokeMethod(this, [this] { isFoldingPress_ = false; }, Qt::QueuedConnection);
    return EventFate::pass;
}
