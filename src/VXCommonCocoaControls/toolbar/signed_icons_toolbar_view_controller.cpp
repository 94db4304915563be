/*
 * Builds a bar of item views on first demand and keeps it in step with settings that may arrive
 * before or after that. The setters for look and layout store the value first, so viewDidLoad can
 * apply what was written early. Items go from items_ through reloadItems into controllers_, and
 * each identifier carries the position back when an item reports a selection or a click. An event
 * filter on the two widgets drives the overflow check and the accessibility list. Stretch factors
 * in two nested box layouts do the work of constraints.
 */
#include "VXCommonCocoaControls/toolbar/signed_icons_toolbar_view_controller.h"

#include <QEvent>
#include <QHBoxLayout>

#include "VXCocoaPackage/tables/accessibility_children.h"
#include "foundation/text/attributed_text_layout.h"

std::unique_ptr<SignedIconsToolBarViewController> SignedIconsToolBarViewController::makeFromNib() {
    // The constructor is protected, so std::make_unique cannot reach it; this member can, and it
    // hands ownership to the caller.
    return std::unique_ptr<SignedIconsToolBarViewController>(new SignedIconsToolBarViewController);
}

SignedIconsToolBarViewController::~SignedIconsToolBarViewController() {
    // view_ is destroyed as a member after this body, and its teardown can still send events.
    // Taking the filters off first keeps those out of eventFilter while the members are going.
    // Both pointers are null if the view was never built.
    if (stackView_) stackView_->removeEventFilter(this);
    if (view_) view_->removeEventFilter(this);
}

SignedIconsToolBarView* SignedIconsToolBarViewController::view() {
    if (!view_) {
        view_ = new SignedIconsToolBarView;
        barLayout_ = new QHBoxLayout(view_);
        barLayout_->setSpacing(0);
        stackView_ = new QWidget;
        stackLayout_ = new QHBoxLayout(stackView_);
        stackLayout_->setContentsMargins(0, 0, 0, 0);
        // The bar layout holds three entries: spacer 0, stack 1, spacer 2. applyStackLayout
        // addresses them by position, so a change of order here needs one there.
        barLayout_->addStretch(1);
        barLayout_->addWidget(stackView_);
        barLayout_->addStretch(1);
        stackView_->installEventFilter(this);
        view_->installEventFilter(this);
        // Runs last because it needs both layouts and a view_ that is already set: reloadItems
        // returns early without one.
        viewDidLoad();
    }
    return view_;
}

void SignedIconsToolBarViewController::viewDidLoad() {
    view_->setFillColor(fillColor_);
    view_->setBorderColor(borderColor_);
    view_->setBorderWidth(borderWidth_);
    view_->setCornerRadius(cornerRadius_);
    applyInsets();
    stackLayout_->setSpacing(qRound(spacing_));
    leading_.active = distribution_ == SignedIconsToolBarDistribution::fill;
    applyStackLayout();
    reloadItems();
}

void SignedIconsToolBarViewController::applyInsets() {
    if (!view_) return;
    leading_.constant = itemsInsets_.left;
    greaterThanLeading_.constant = itemsInsets_.left;
    top_.constant = itemsInsets_.top;
    bottom_.constant = itemsInsets_.bottom;
    applyStackLayout();
}

void SignedIconsToolBarViewController::applyStackLayout() {
    if (!barLayout_) return;
    const double left = leading_.active ? leading_.constant : greaterThanLeading_.constant;
    barLayout_->setContentsMargins(qRound(left), qRound(top_.constant), qRound(greaterThanLeading_.constant),
                                   qRound(bottom_.constant));
    const bool pinned = leading_.active;
    // Pinned, the stretches are 0, 1, 0 and the stack takes the whole width between the margins.
    // Otherwise they are 1, 0, 1 and the spacers split the spare width: with 300 between the
    // margins and a stack of 200, each gets 50.
    barLayout_->setStretch(0, pinned ? 0 : 1);
    barLayout_->setStretch(1, pinned ? 1 : 0);
    barLayout_->setStretch(2, pinned ? 0 : 1);
    applyStackDistribution();
}

void SignedIconsToolBarViewController::applyStackDistribution() {
    if (!stackLayout_) return;
    for (int i = 0; i < stackLayout_->count(); ++i) {
        QWidget* item = stackLayout_->itemAt(i)->widget();
        // Proportional mode takes the hinted width as the stretch, so hints of 60 and 120 share
        // the stack 1 to 2. The floor of 1 keeps an item with an empty hint in the share. In the
        // other mode a pinned stack gives its items equal stretches, and a centred one gives them
        // 0.
        const int stretch = stackDistribution_ == StackDistribution::fillProportionally
                                ? (item ? std::max(1, item->sizeHint().width()) : 0)
                                : (leading_.active ? 1 : 0);
        stackLayout_->setStretch(i, stretch);
    }
}

// Replaces the item controllers with new ones made from items_. selectedIndex_ stays as it is, so
// the same position is marked again without telling the delegate, and an index past the end marks
// nothing.
void SignedIconsToolBarViewController::reloadItems() {
    if (!view_) return;
    // An old item may be in the middle of its own click (a host that reloads on selection): its
    // view goes only once the event is over, and hears nothing more meanwhile.
    for (auto& [controller, width] : controllers_) {
        if (!controller->isViewLoaded()) continue;
        SignedIconsToolBarItemView* old = controller->view();
        stackLayout_->removeWidget(old);
        old->hide();
        old->setDelegate({});
        old->deleteLater();
    }
    std::vector<std::pair<ItemController, double>> made;
    for (int i = 0; i < int(items_.size()); ++i) {
        auto controller = SignedIconsToolBarItemViewController::makeFromNib();
        controller->setItem(items_[size_t(i)]);
        controller->updateAppearance();
        controller->setDelegate(this);
        controller->view();
        // An empty selectedIndex_ compares unequal to every int, so without a selection no item is
        // marked.
        controller->setStateFlag(&SignedIconsToolBarItem::State::isSelected, selectedIndex_ == i);
        controller->setIdentifier(std::to_string(i));
        controller->view()->setMinimumWidth(qRound(minItemWidth_));
        controller->view()->setTakesKeyboardFocus(itemsTakeKeyboardFocus_);
        stackLayout_->addWidget(controller->view());
        made.emplace_back(std::move(controller), minItemWidth_);
    }
    controllers_ = std::move(made);
    // Widgets are added with stretch 0, and proportional mode outlasts a reload, so the stretches
    // must be worked out again for the new items.
    applyStackDistribution();
}

void SignedIconsToolBarViewController::setItems(std::vector<SignedIconsToolBarItem> items) {
    items_ = std::move(items);
    reloadItems();
}

SignedIconsToolBarItemView* SignedIconsToolBarViewController::itemView(int index) const {
    // controllers_ is empty until the view is built, so before that every index gives null, even
    // when items are set.
    if (index < 0 || index >= int(controllers_.size())) return nullptr;
    return controllers_[size_t(index)].first->view();
}

void SignedIconsToolBarViewController::setItemConfigurator(
    std::shared_ptr<const SignedIconsToolBarItemStateConfigurator> configurator) {
    itemConfigurator_ = std::move(configurator);
    for (auto& [controller, width] : controllers_) {
        controller->setConfigurator(itemConfigurator_);
        controller->updateAppearance();
    }
}

void SignedIconsToolBarViewController::setMinItemWidth(double width) {
    minItemWidth_ = width;
    for (auto& [controller, minimum] : controllers_) {
        minimum = width;
        controller->view()->setMinimumWidth(qRound(width));
    }
}

void SignedIconsToolBarViewController::setSpacing(double spacing) {
    spacing_ = spacing;
    if (stackLayout_) stackLayout_->setSpacing(qRound(spacing));
}

void SignedIconsToolBarViewController::setItemsInsets(SignedIconsToolBarInsets insets) {
    itemsInsets_ = insets;
    applyInsets();
}

void SignedIconsToolBarViewController::setDistribution(SignedIconsToolBarDistribution distribution) {
    distribution_ = distribution;
    leading_.active = distribution == SignedIconsToolBarDistribution::fill;
    applyStackLayout();
}

// The new index is stored before the delegate hears of it, so a host reading selectedIndex() in
// the callback sees it. The host may also select again from there: on a change from 0 to 2 where
// it picks 1, the inner call marks 1, and the outer loop does too, because it compares with
// selectedIndex_ and not with index. The index is not checked against the item count.
void SignedIconsToolBarViewController::setSelectedIndex(std::optional<int> index) {
    const std::optional<int> old = std::exchange(selectedIndex_, index);
    if (old == index) return;
    if (auto host = delegate_.lock()) host->signedIconsToolBarDidSelectItemAt(*this, index);
    // The delegate may have replaced the items: walk the list as it is now.
    for (int i = 0; i < int(controllers_.size()); ++i) {
        controllers_[size_t(i)].first->setStateFlag(&SignedIconsToolBarItem::State::isSelected, selectedIndex_ == i);
    }
}

void SignedIconsToolBarViewController::setItemDisabled(int index, bool disabled) {
    if (index < 0 || index >= int(controllers_.size())) return;
    // The flag goes to the controller and not into items_, from which reloadItems makes the next
    // controllers.
    controllers_[size_t(index)].first->setStateFlag(&SignedIconsToolBarItem::State::isDisabled, disabled);
    // Tab passes over a disabled item, as over a disabled button.
    controllers_[size_t(index)].first->view()->setTakesKeyboardFocus(itemsTakeKeyboardFocus_ && !disabled);
}

void SignedIconsToolBarViewController::setItemsTakeKeyboardFocus(bool takes) {
    itemsTakeKeyboardFocus_ = takes;
    for (auto& [controller, width] : controllers_)
        controller->view()->setTakesKeyboardFocus(takes && !controller->state().isDisabled);
}

void SignedIconsToolBarViewController::setFillColor(std::optional<Color> color) {
    // Stored before view() is called, since that call may build the bar: viewDidLoad then already
    // reads the new colour. The three setters below keep the same order.
    fillColor_ = std::move(color);
    view()->setFillColor(fillColor_);
}

void SignedIconsToolBarViewController::setBorderColor(std::optional<Color> color) {
    borderColor_ = std::move(color);
    view()->setBorderColor(borderColor_);
}

void SignedIconsToolBarViewController::setBorderWidth(double width) {
    borderWidth_ = width;
    view()->setBorderWidth(width);
}

void SignedIconsToolBarViewController::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    view()->setCornerRadius(radius);
}

void SignedIconsToolBarViewController::itemSelected(SignedIconsToolBarItemViewController& item) {
    // The identifier is the position written by reloadItems, "2" for the third item; one that
    // yields no index is ignored.
    if (auto index = toolBarItemIndex(item.identifier())) setSelectedIndex(*index);
}

void SignedIconsToolBarViewController::itemClicked(SignedIconsToolBarItemViewController& item) {
    const auto index = toolBarItemIndex(item.identifier());
    if (!index) return;
    if (auto host = delegate_.lock()) host->signedIconsToolBarDidClickItemAt(*this, *index);
}

void SignedIconsToolBarViewController::viewDidLayout() {
    if (!stackView_ || !stackView_->parentWidget() || distribution_ != SignedIconsToolBarDistribution::center) return;
    // This makes the switch one-way, and it also stops the resizes that follow the new stretches
    // from measuring again.
    if (stackDistribution_ == StackDistribution::fillProportionally) return;
    std::vector<SignedIconsToolBarItemMeasure> measures;
    for (const auto& [controller, width] : controllers_) {
        const AttributedLabel* label = controller->titleLabel();
        // An item without a title label counts with a text width of 0, but its leading and
        // trailing values still go into the sum.
        measures.push_back({label ? attributedTextWidth(label->attributedString(), label->font()) : 0,
                            controller->layout().leading, controller->layout().trailing});
    }
    if (signedIconsToolBarNeedsProportionalFill(stackView_->parentWidget()->width(), greaterThanLeading_.constant,
                                                stackView_->width(), stackLayout_->spacing(), measures)) {
        stackDistribution_ = StackDistribution::fillProportionally;
        applyStackDistribution();
    }
}

void SignedIconsToolBarViewController::viewDidAppear() {
    if (!view_) return;
    if (stackView_) stackView_->setProperty(kMarksAccessibilityElement, false);
    std::vector<QObject*> items;
    for (const auto& [controller, width] : controllers_) items.push_back(controller->view());
    setAccessibilityChildren(view_, filteredAccessibilityChildren(items));
}

bool SignedIconsToolBarViewController::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a view being destroyed by its parent still sends events here, and reading
    // the guarded pointer of a half-destroyed view is undefined.
    if (event->type() == QEvent::Resize && watched == stackView_) viewDidLayout();
    if (event->type() == QEvent::Show && watched == view_) viewDidAppear();
    // The base returns false, so the watched view still handles the event itself afterwards.
    return QObject::eventFilter(watched, event);
}
