/*
 * Builds a frameless window from four layers that share one grid cell, then restyles those same
 * widgets whenever a configurator is written. The constructor makes the widget tree first and then
 * sets what no configurator supplies, such as button titles and identifiers. After that
 * setConfigurator() stores the look and apply() pushes it into the views, settles the layout and
 * ends in layOutOverlays(), which cuts the corners. The event filter runs that same last step on a
 * resize, using the radius apply() left in contentCornerRadius_. Clicks travel the other way, from
 * the buttons' signals to the delegate.
 */
#include "VXCommonCocoaControls/consent/vx_privacy_policy_window_controller.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCommonCocoaControls/consent/privacy_policy_localizable.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"

namespace {

constexpr int kWidth = 420;
// The window's width less the central area's side margins: 420 - 30 - 30 = 360. A change to one of
// the three needs the others to follow.
constexpr int kBodyWidth = 360;
// The buttons are 36 high and centred in this, which leaves 18 above and 18 below.
constexpr int kBottomHeight = 72;

}  // namespace

// The order is fixed: awakeFromNib() uses the widgets that buildWindow() creates.
VXPrivacyPolicyWindowController::VXPrivacyPolicyWindowController() {
    buildWindow();
    awakeFromNib();
}

VXPrivacyPolicyWindowController::~VXPrivacyPolicyWindowController() = default;

void VXPrivacyPolicyWindowController::buildWindow() {
    // Opaque: no translucent background; the corners are cut by a mask instead.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window_ = window;
    auto* stack = new QGridLayout(window);
    stack->setContentsMargins(0, 0, 0, 0);
    // Ties the window's size to the layout's size hint, so the user cannot resize it, and a longer
    // body or a larger top distance changes the window's height.
    stack->setSizeConstraint(QLayout::SetFixedSize);

    backgroundContainerView_ = new QWidget;
    bgImageView_ = new ImageView;
    bgImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    borderView_ = new ColoredView;
    // The frame lies above the content over the whole window and would otherwise take the clicks
    // meant for the buttons and links.
    borderView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget* overlay : {backgroundContainerView_, static_cast<QWidget*>(bgImageView_), static_cast<QWidget*>(borderView_)}) {
        // With their size hints ignored the three overlays just fill the cell, and column_ alone
        // decides how large the window is. A big background image would otherwise stretch it.
        overlay->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

    column_ = new QWidget;
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    centralBakgroundView_ = new ColoredView;
    auto* central = new QVBoxLayout(centralBakgroundView_);
    central->setContentsMargins(30, 36, 30, 28);
    central->setSpacing(0);
    titleLabel_ = new AttributedLabel;
    central->addWidget(titleLabel_, 0, Qt::AlignHCenter);
    // Starts with no height; apply() resizes it later. The layout owns the item, and the pointer
    // is kept only for reaching it.
    descriptionTopConstraint_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    central->addSpacerItem(descriptionTopConstraint_);
    buttonsTitleTextViewContainer_ = new VXTextViewContainer;
    buttonsTitleTextViewContainer_->setFixedWidth(kBodyWidth);
    central->addWidget(buttonsTitleTextViewContainer_, 0, Qt::AlignHCenter);
    // Only the width is fixed, so the height follows the title and the body text.
    centralBakgroundView_->setFixedWidth(kWidth);
    column->addWidget(centralBakgroundView_);

    separateLineColoredView_ = new VXCustomDrawView;
    separateLineColoredView_->setFixedSize(kWidth, 1);
    column->addWidget(separateLineColoredView_);

    bottomBakgroundView_ = new QWidget;
    bottomBakgroundView_->setFixedSize(kWidth, kBottomHeight);
    auto* bottom = new QGridLayout(bottomBakgroundView_);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottomBarColoredView_ = new VXPrivacyPolicyBottomBarView;
    // Added before the buttons, so the bar is the lower sibling and they are drawn over it in the
    // shared cell.
    bottom->addWidget(bottomBarColoredView_, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(12);
    quitButton_ = CustomButton::create<HoverCustomButton>();
    acceptButton_ = CustomButton::create<HoverCustomButton>();
    for (HoverCustomButton* button : {quitButton_, acceptButton_}) {
        button->setFixedHeight(36);
        // Both buttons expand, so they share 420 - 24 - 24 - 12 = 360 evenly, 180 each, as long as
        // neither needs more.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button);
    }
    // Aligned, so that the buttons' fixed height does not cap the bar sharing their cell.
    bottom->addLayout(buttons, 0, 0, Qt::AlignVCenter);
    column->addWidget(bottomBakgroundView_);
    connect(acceptButton_, &KitButton::actionSent, this, &VXPrivacyPolicyWindowController::acceptButtonAction);
    connect(quitButton_, &KitButton::actionSent, this, &VXPrivacyPolicyWindowController::quitButtonAction);

    // Bottom to top: the caller's background, the image, the content, the frame.
    stack->addWidget(backgroundContainerView_, 0, 0);
    stack->addWidget(bgImageView_, 0, 0);
    stack->addWidget(column_, 0, 0);
    stack->addWidget(borderView_, 0, 0);
    bgImageView_->raise();
    column_->raise();
    borderView_->raise();
    // The mask has a fixed outline, so resizes are watched in order to cut it again.
    window->installEventFilter(this);
}

void VXPrivacyPolicyWindowController::awakeFromNib() {
    // Called from the constructor, where configurator_ is still empty, so this returns at once.
    apply(configurator_);
    acceptButton_->setTitle(PrivacyPolicyLocalizable::accept());
    quitButton_->setTitle(PrivacyPolicyLocalizable::quit());
    buttonsTitleTextViewContainer_->disableTextSelection();
    setAccessibilityIdentifier(acceptButton_, "LegalWindow.AcceptButton");
    setAccessibilityIdentifier(quitButton_, "LegalWindow.QuitButton");
    setAccessibilityIdentifier(window_.get(), "LegalWindow");
    // The order in which assistive tools meet the children: title, body, then the buttons from
    // left to right.
    setAccessibilityChildrenIfChanged(window_.get(), std::vector<QObject*>{titleLabel_, buttonsTitleTextViewContainer_,
                                                                     quitButton_, acceptButton_});
}

// Only looks on: the event is passed to the base class and still reaches the window. Returning
// true here would swallow the resize.
bool VXPrivacyPolicyWindowController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.get() && event->type() == QEvent::Resize) layOutOverlays();
    return QObject::eventFilter(watched, event);
}

void VXPrivacyPolicyWindowController::layOutOverlays() {
    if (!window_) return;
    if (contentCornerRadius_ <= 0) {
        // A mask stays until it is removed, so going from a radius of 14 to 0 has to clear the old
        // outline.
        window_->clearMask();
        return;
    }
    QPainterPath outline;
    outline.addRoundedRect(QRectF(window_->rect()), contentCornerRadius_, contentCornerRadius_);
    // A region is made of whole pixels, so the curve is flattened to a polygon with integer points
    // and the cut edge has no soft pixels.
    window_->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

// Stores even an empty configurator, so configurator() then reports none while the views keep
// their look. Calling apply() directly does the reverse: it changes the views and leaves the
// stored value alone.
void VXPrivacyPolicyWindowController::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    apply(configurator_);
}

// Read back from the spacer, so it gives the whole number apply() put there: 12.7 comes back as
// 12.
double VXPrivacyPolicyWindowController::descriptionTopDistance() const {
    return descriptionTopConstraint_->sizeHint().height();
}

void VXPrivacyPolicyWindowController::acceptButtonAction() {
    // lock() keeps the delegate alive for the length of the call, even if its last other owner
    // lets go of it meanwhile.
    if (auto delegate = delegate_.lock()) delegate->privacyPolicyWindowUserDidDecisionTo(true, this);
}

void VXPrivacyPolicyWindowController::quitButtonAction() {
    if (auto delegate = delegate_.lock()) delegate->privacyPolicyWindowUserDidDecisionTo(false, this);
}

// Swaps the view in the slot. The replaced view leaves its parent at once but is deleted only when
// deferred deletes are processed. The new one needs its own show(), because a child added to a
// visible parent stays hidden.
void VXPrivacyPolicyWindowController::installBackgroundView(QWidget* view) {
    replaceSlotView(
        backgroundView_, view, backgroundContainerView_,
        [](QWidget* added, QWidget* container) {
            addPinnedSubview(container, added);
            added->show();
        },
        retireLater);
}

void VXPrivacyPolicyWindowController::apply(const std::optional<Configurator>& configurator) {
    if (!configurator || !window_) return;
    const Configurator& c = *configurator;
    centralBakgroundView_->setCornerRadius(0);
    centralBakgroundView_->setBackgroundColor(c.centralBakgroundViewColor);
    // An empty style is skipped, so the button keeps the one it had. The text styles below are
    // used without such a check and must not be null; their defaults are empty generators.
    if (c.quitButtonStyle) quitButton_->applyStyleModifier(c.quitButtonStyle);
    if (c.acceptButtonStyle) acceptButton_->applyStyleModifier(c.acceptButtonStyle);
    setAccessibleAttributedString(*titleLabel_,
                                  c.titleLabelStyle->attributedString(c.titleLabelStyle->preparedString(c.defaultAppName)));
    separateLineColoredView_->setBackgroundColor(c.separatorColor);
    buttonsTitleTextViewContainer_->setText(
        c.buttonsTitleTextViewContainerTextStyle->attributedString(PrivacyPolicyLocalizable::descriptionText()));
    // Set before the layout runs, because a resize caused by it goes through the event filter,
    // which cuts the mask with this radius.
    contentCornerRadius_ = c.windowCornerRadius;
    // Compared by pointer, so writing the same view again does not take it out and put it back.
    if (c.backgroundView.data() != backgroundView_.data()) installBackgroundView(c.backgroundView.data());
    acceptButton_->setWith(c.acceptButtonImageSet);
    quitButton_->setWith(c.quitButtonImageSet);
    buttonsTitleTextViewContainer_->setLinkTextAttributes(c.linkTextAttributes);
    // No image becomes an empty one, which clears the image of an earlier look.
    bgImageView_->setImage(c.bgImage.value_or(Image()));
    // The cast drops the fraction. The layout does not notice a spacer's new size by itself, hence
    // the invalidate() below.
    descriptionTopConstraint_->changeSize(0, static_cast<int>(c.descriptionTopDistance), QSizePolicy::Fixed,
                                          QSizePolicy::Fixed);
    separateLineColoredView_->setCustomDrawBody(c.separatorDrawBody);
    separateLineColoredView_->update();
    bottomBarColoredView_->setOpacity(c.bottomBarOpacity);
    bottomBarColoredView_->setLowerCornerRadius(c.windowCornerRadius);
    bottomBarColoredView_->setBackgroundColor(c.bottomBakgroundViewColor);
    // The frame lies over the content, so a fill here would cover it.
    borderView_->setBackgroundColor(std::nullopt);
    borderView_->setCornerRadius(c.windowCornerRadius);
    borderView_->setBorderWidth(c.mainBorderWidth);
    borderView_->setBorderColor(c.mainBorderColor);

    centralBakgroundView_->layout()->invalidate();
    // Runs the layout now instead of at the next layout event, so the window has its new size when
    // the caller gets control back.
    window_->layout()->activate();
    // Needed besides the event filter: a new radius at an unchanged size brings no resize, and a
    // hidden window gets its resize event only when it is shown.
    layOutOverlays();
}
