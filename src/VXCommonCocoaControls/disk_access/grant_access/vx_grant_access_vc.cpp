/*
 * Builds the pane's widgets once, fills them from a configurator and positions them by hand,
 * without a Qt layout. The constructor creates the widget tree; after that setConfigurator()
 * stores the settings and apply() pushes texts, images and visibility into the widgets. Distances
 * take a detour: applyLayout(), simplifiedLayout() and the logo step write them into constraints_,
 * and layoutContents() turns that shared state into pixel geometry. A changed constraint therefore
 * has no effect until layoutContents() runs again, which a resize or show of the view also
 * triggers. Button presses go back out through the stored configurator or the shared content
 * parts.
 */
#include "VXCommonCocoaControls/disk_access/grant_access/vx_grant_access_vc.h"

#include <QEvent>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"

namespace {

// Starting size only: layoutContents() reads the view's real width and height on each pass.
constexpr QSize kDesignSize(760, 400);
constexpr int kLinkHeight = 22;
constexpr int kActionHeight = 40;
// Between the action button and a link that follows it, when the link is not tied to the text.
constexpr int kLinkUnderButtonGap = 10;

}  // namespace

// Fields not set here stay at 0, and rightContainerWidth stays empty, so the right container takes
// the whole width beside a left container of no width. In a 760 wide view the description then
// gets 760 - 233 - 200 = 327. The title and action button leading distances have no effect once
// simplifiedLayout() has switched centring on for those two.
VXGrantAccessVC::LayoutConfigurator VXGrantAccessVC::builtInSimplifiedLayout(bool hideActionButton) {
    LayoutConfigurator layout;
    layout.leftContainerWidth = 0;
    layout.leftContainerHeight = 351;
    layout.rightContainerTopDistance = hideActionButton ? 37 : 46;
    layout.titleTrailing = 50;
    layout.descriptionTrailing = 200;
    layout.descriptionTopDistance = 12;
    layout.linkBtnTopDistance = 2;
    layout.actionBtnTopDistance = 17;
    layout.linkBtnLeadingDistance = 231;
    layout.actionBtnLeadingDistance = 20;
    layout.titleLeadingDistance = 40;
    layout.descriptionLeadingDistance = 233;
    layout.activeButtonWidth = 304;
    return layout;
}

VXGrantAccessVC::VXGrantAccessVC() { buildView(); }

VXGrantAccessVC::~VXGrantAccessVC() {
    // The help pane goes before the view that holds its own. The view's own end must not reach
    // this controller's filter, which would read it as a ColoredView no longer whole.
    grantAccessHelpViewController_.reset();
    if (view_) view_->removeEventFilter(this);
}

// The widgets are children of the view or of its containers, so Qt deletes them together with
// their parents, and the raw pointers kept here must not be deleted by hand.
void VXGrantAccessVC::buildView() {
    auto* view = new ColoredView;
    view_ = view;
    // Resized before the event filter is installed, so this does not start a layout pass while the
    // child pointers are still null.
    view->resize(kDesignSize);
    imageContainer_ = new QWidget(view);
    leftContainerImageView_ = new ImageView(imageContainer_);
    // Created after the image view in the same container, so Qt stacks the logo frame above the
    // picture.
    parts_.logoBackgroundView = new ColoredView(imageContainer_);
    parts_.logoViewContainer = new QWidget(parts_.logoBackgroundView);
    rightContainer_ = new QWidget(view);
    titleField_ = new AttributedLabel(rightContainer_);
    descriptionField_ = new AttributedLabel(rightContainer_);
    parts_.instructionBtn = new VXCustomLinkButton(rightContainer_);
    actionBtn_ = CustomButton::create<HoverCustomButton>(rightContainer_);
    // The button's pictures are its background, the title over them.
    actionBtn_->setImagePosition(ImagePosition::imageOverlaps);
    noAccessNeededField_ = new AttributedLabel(rightContainer_);
    connect(parts_.instructionBtn, &KitButton::actionSent, this, &VXGrantAccessVC::linkButtonPressed);
    connect(actionBtn_, &KitButton::actionSent, this, &VXGrantAccessVC::actionButtonPressed);
    // Goes in only once the children exist, because the filter calls layoutContents(), which
    // dereferences them without checks.
    view->installEventFilter(this);
    viewDidLoad();
}

void VXGrantAccessVC::viewDidLoad() {
    view_->setBackgroundColor(Color(0, 0, 0, 0));
    // Runs during construction, when configurator_ is still empty, so apply() returns at once. The
    // first geometry comes from the default constants through the layoutContents() call at the
    // end.
    apply(configurator_);
    constraints_.titleCenterConstraint.active = false;
    constraints_.linkBtnCenterConstraint.active = false;
    constraints_.activeButtonCenterConstraint.active = false;
    const std::pair<QWidget*, const char*> names[] = {
        {titleField_, "grantAccess.title.field"},
        {descriptionField_, "grantAccess.description.field"},
        {parts_.instructionBtn, "grantAccess.instruction.button"},
        {actionBtn_, "grantAccess.action.button"},
        {parts_.logoViewContainer, "grantAccess.logoView.container"},
        {imageContainer_, "grantAccess.image.container"},
        {noAccessNeededField_, "grantAccess.noAccessNeeded.field"},
        {rightContainer_, "grantAccess.right.container"},
        {parts_.logoBackgroundView, "grantAccess.logoBackground.view"},
        {leftContainerImageView_, "grantAccess.leftContainer.image"},
    };
    for (const auto& [widget, name] : names) setAccessibilityIdentifier(widget, name);
    layoutContents();
}

void VXGrantAccessVC::setConfigurator(std::optional<Configurator> configurator) {
    // Stored before it is applied, since simplifiedLayout() reads configurator_ and not the
    // argument of apply(). An empty value clears the stored settings, so the action button then
    // does nothing, but the widgets keep what they last showed.
    configurator_ = std::move(configurator);
    apply(configurator_);
}

void VXGrantAccessVC::apply(const std::optional<Configurator>& given) {
    if (!given || !view_) return;
    const Configurator& c = *given;
    parts_.instructionBtn->setStyle(c.linkBtnStyle);
    parts_.instructionBtn->setColor(c.linkBtnColor);
    parts_.instructionBtn->setUrl(c.linkBtnURL);
    // The shorter title needs both the simplified flag and a string of its own; with the flag
    // alone, titleString is used.
    const std::string& title =
        c.useSimplifiedLayout && c.titleStringSimplified ? *c.titleStringSimplified : c.titleString;
    titleField_->setAttributedString(attributedStringOrPlain(c.titleStyle, title));
    descriptionField_->setAttributedString(attributedStringOrPlain(c.descriptionStyle, c.descriptionString));
    // Without a style the button keeps the look an earlier modifier gave it.
    if (c.actionBtnStyle) actionBtn_->applyStyleModifier(c.actionBtnStyle);
    actionBtn_->setWith(c.actionButtonImgSet);
    actionBtn_->setTitle(c.btnTitle);
    parts_.instructionBtn->setTitle(c.linkString);

    // Cleared first on every pass, so a picture from an earlier configurator cannot linger; the
    // picture branch below is the one place that shows it again.
    leftContainerImageView_->setImage(Image());
    leftContainerImageView_->hide();
    // With the logo hidden, a supplied picture wins over the help pane, and the help pane is made
    // only for the full layout. A simplified configurator without a picture installs neither.
    if (c.hideLogoView) {
        if (c.leftContainerImageViewContent) {
            grantAccessHelpViewController_.reset();
            setLeftView(nullptr);
            leftContainerImageView_->setImage(*c.leftContainerImageViewContent);
            leftContainerImageView_->show();
        } else if (!c.useSimplifiedLayout) {
            auto help = GrantFDAccessViewFacade::makeHelpViewController(c.grantAccessHelpViewConfig);
            // The new pane's view is installed before the assignment below destroys the previous
            // controller, so the old pane lives until the swap is done.
            setLeftView(help->view());
            grantAccessHelpViewController_ = std::move(help);
        }
    }
    parts_.logoBackgroundView->setVisible(!c.hideLogoView);
    noAccessNeededField_->setAttributedString(attributedStringOrPlain(c.noAccessNeededStyle, c.noAccessNeededString));
    // In the simplified form the argument is evaluated first, so the switches it sets and the
    // description's visibility are in place before applyLayout() copies the constants and lays
    // out.
    applyLayout(c.useSimplifiedLayout ? simplifiedLayout() : c.layoutConfigurator);
    actionBtn_->setVisible(!c.hideActionButton);
    applyLogoViewConfigurator(c.logoViewConfigurator);
    noAccessNeededField_->hide();
    imageContainer_->show();
    rightContainer_->show();
    constraints_.noAccessNeededTopConstraint.constant = c.noAccessNeededTopDistance;
    // Needed although applyLayout() has already laid out: the logo sizes and the no-access
    // distance were written after that pass.
    layoutContents();
}

// Copies constants and leaves the active flags alone. Each field overwrites its constraint, so one
// left at 0 replaces the default too: a layout that does not set titleTrailing turns 40 into 0. An
// empty rightContainerWidth drops an earlier fixed width. Logo sizes and the no-access distance
// are not part of a layout and keep their values.
void VXGrantAccessVC::applyLayout(const LayoutConfigurator& layout) {
    Constraints& k = constraints_;
    k.leftContainerWidth.constant = layout.leftContainerWidth;
    k.leftContainerHeight.constant = layout.leftContainerHeight;
    k.distanceBetweenContainersConstraint.constant = layout.distanceBetweenContainers;
    k.leftContainerTopConstraint.constant = layout.leftContainerTopDistance;
    k.leftContainerLeadingConstraint.constant = layout.leftContainerLeadingDistance;
    k.rightContainerTopConstraint.constant = layout.rightContainerTopDistance;
    // One width: a second one would fight the first.
    k.rightContainerWidth = layout.rightContainerWidth;
    k.titleTrailing.constant = layout.titleTrailing;
    k.descriptionTrailingConstraint.constant = layout.descriptionTrailing;
    k.descriptionTopConstraint.constant = layout.descriptionTopDistance;
    k.linkBtnTopConstraint.constant = layout.linkBtnTopDistance;
    k.actionBtnTopConstraint.constant = layout.actionBtnTopDistance;
    k.linkBtnLeadingConstraint.constant = layout.linkBtnLeadingDistance;
    k.actionBtnLeadingConstraint.constant = layout.actionBtnLeadingDistance;
    k.titleLeadingConstraint.constant = layout.titleLeadingDistance;
    k.descriptionLeadingConstraint.constant = layout.descriptionLeadingDistance;
    k.leftContainerBottomConstraint.constant = layout.leftContainerBottomDistance;
    k.rightContainerTrailingConstraint.constant = layout.rightContainerTrailingDistance;
    k.activeButtonWidthConstraint.constant = layout.activeButtonWidth;
    layoutContents();
}

// Has side effects besides its result, so it is no plain getter. With the action button hidden,
// the description shows and the link sits below it at its leading distance. With the button shown,
// the description is hidden and the link is centred under the button.
VXGrantAccessVC::LayoutConfigurator VXGrantAccessVC::simplifiedLayout() {
    const bool h = configurator_ && configurator_->hideActionButton;
    Constraints& k = constraints_;
    descriptionField_->setVisible(h);
    k.titleCenterConstraint.active = true;
    k.titleLeadingConstraint.active = false;
    k.linkBtnCenterConstraint.active = !h;
    k.linkBtnLeadingConstraint.active = h;
    k.activeButtonCenterConstraint.active = true;
    k.actionBtnLeadingConstraint.active = false;
    k.linkBtnTopConstraint.active = h;
    // A custom layout replaces just the numbers; the switches set above hold for it as well.
    if (configurator_ && configurator_->simplifiedLayoutConfigurator) return *configurator_->simplifiedLayoutConfigurator;
    return builtInSimplifiedLayout(h);
}

void VXGrantAccessVC::applyLogoViewConfigurator(const std::optional<LogoViewConfigurator>& logo) {
    // Without a logo configurator the sizes from the previous one, or the 120 by 120 default, stay
    // in force.
    if (!logo) return;
    parts_.applyLogo(*logo);
    constraints_.logoContainerWidthConstraint.constant = logo->logoContainerWidth;
    constraints_.logoContainerHeightConstraint.constant = logo->logoContainerHeight;
    constraints_.logoContainerBottomConstraint.constant = logo->logoContainerBottomDistance;
}

void VXGrantAccessVC::setLeftView(QWidget* view) { parts_.setLeftView(view, imageContainer_); }

void VXGrantAccessVC::setLogoView(QWidget* view) { parts_.setLogoView(view); }

void VXGrantAccessVC::runLogoAnimation() {
    parts_.runLogoAnimation(configurator_ ? configurator_->logoViewConfigurator : std::nullopt);
}

void VXGrantAccessVC::linkButtonPressed() { parts_.openInstructionLink(); }

void VXGrantAccessVC::actionButtonPressed() {
    // The inner check matters because calling an empty std::function throws.
    if (configurator_ && configurator_->actionBtnAction) configurator_->actionBtnAction();
}

bool VXGrantAccessVC::eventFilter(QObject* watched, QEvent* event) {
    // Qt has already given the view its new size when the resize event arrives, so width() and
    // height() are current. The event is not consumed; the base class returns false and the view
    // still handles it.
    if (watched == view_.get() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) layoutContents();
    return QObject::eventFilter(watched, event);
}

// Works from top to bottom, each row starting from the bottom of the one before, so the order of
// the blocks matters. The two containers use the view's coordinates; the title, texts and buttons
// use those of the right container.
void VXGrantAccessVC::layoutContents() {
    if (!view_) return;
    const Constraints& k = constraints_;
    auto at = [](double value) { return int(std::lround(value)); };
    const int width = view_->width();
    const int height = view_->height();

    const QRect left(at(k.leftContainerLeadingConstraint.constant), at(k.leftContainerTopConstraint.constant),
                     at(k.leftContainerWidth.constant), at(k.leftContainerHeight.constant));
    imageContainer_->setGeometry(left);
    leftContainerImageView_->setGeometry(imageContainer_->rect());
    parts_.fitLeftView(imageContainer_);
    const QSize logo(at(k.logoContainerWidthConstraint.constant), at(k.logoContainerHeightConstraint.constant));
    // Centred across the left container and measured up from its bottom edge. With the defaults
    // and a container 300 by 340, x is (300 - 120) / 2 = 90 and y is 340 - 40 - 120 = 180.
    parts_.placeLogo(QRect((left.width() - logo.width()) / 2,
                           left.height() - at(k.logoContainerBottomConstraint.constant) - logo.height(), logo.width(),
                           logo.height()));

    const int rightX = left.x() + left.width() + at(k.distanceBetweenContainersConstraint.constant);
    // A fixed width is taken as given, ignoring the trailing distance and the view's edge;
    // otherwise the container fills what is left, down to 0.
    const int rightWidth = k.rightContainerWidth
                               ? at(*k.rightContainerWidth)
                               : std::max(0, width - rightX - at(k.rightContainerTrailingConstraint.constant));
    const int rightY = at(k.rightContainerTopConstraint.constant);
    rightContainer_->setGeometry(rightX, rightY, rightWidth, std::max(0, height - rightY));

    // A leading constraint that is on places the control; else it is centred in the container.
    auto place = [rightWidth](const GrantAccessConstraint& leading, const GrantAccessConstraint& centre, int wanted,
                              int trailing) {
        // Centring wins if both are on. In a container 760 wide, a centred button of 304 starts at
        // (760 - 304) / 2 = 228, while a link with leading 231 starts at 231 and may be up to 529
        // wide.
        if (leading.active && !centre.active) {
            const int x = int(std::lround(leading.constant));
            return std::pair(x, std::max(0, std::min(wanted, rightWidth - x - trailing)));
        }
        const int w = std::min(wanted, rightWidth);
        return std::pair((rightWidth - w) / 2, w);
    };
    const int titleTrailing = at(k.titleTrailing.constant);
    const int titleSpace = rightWidth - at(k.titleLeadingConstraint.constant) - titleTrailing;
    // A centred title takes its natural width, with the trailing distance kept free on both sides
    // because place() ignores it when centring. With 760 and a trailing of 50 the limit is 660: a
    // 300 wide title starts at 230, a longer one at 50.
    const int titleWanted = k.titleCenterConstraint.active
                                ? std::min(titleField_->sizeHint().width(), rightWidth - 2 * titleTrailing)
                                : titleSpace;
    const auto [titleX, titleW] = place(k.titleLeadingConstraint, k.titleCenterConstraint, titleWanted, titleTrailing);
    // The width passed on is at least 1 even when no room is left, and the row keeps a height of
    // 24 for an empty title.
    const int titleH = std::max(24, titleField_->heightForWidth(std::max(1, titleW)));
    titleField_->setGeometry(titleX, 0, titleW, titleH);
    // Hangs from the title just as the description does, so with the default distances both start
    // 12 below it and would overlap if shown together.
    noAccessNeededField_->setGeometry(titleX, titleH + at(k.noAccessNeededTopConstraint.constant), titleW, 20);

    const int descriptionX = at(k.descriptionLeadingConstraint.constant);
    const int descriptionW =
        std::max(0, rightWidth - descriptionX - at(k.descriptionTrailingConstraint.constant));
    const int descriptionH = std::max(18, descriptionField_->heightForWidth(std::max(1, descriptionW)));
    descriptionField_->setGeometry(descriptionX, titleH + at(k.descriptionTopConstraint.constant), descriptionW,
                                   descriptionH);
    // isHidden() reports the widget's own state. isVisible() would also be false while the window
    // is not yet shown, and the description's height would be lost from the layout.
    const int textBottom = descriptionField_->isHidden() ? titleH : descriptionField_->geometry().y() + descriptionH;

    const int linkWanted = parts_.instructionBtn->sizeHint().width() + 4;
    const auto [linkX, linkW] = place(k.linkBtnLeadingConstraint, k.linkBtnCenterConstraint, linkWanted, 0);
    const auto [actionX, actionW] = place(k.actionBtnLeadingConstraint, k.activeButtonCenterConstraint,
                                          at(k.activeButtonWidthConstraint.constant), 0);
    // The link follows the text while its top constraint is on; else it stands under the button.
    if (k.linkBtnTopConstraint.active) {
        // With the defaults, a 24 high title and an 18 high description end at 24 + 12 + 18 = 54,
        // so the link starts at 62 and the button at 62 + 22 + 20 = 104. A hidden button comes
        // last here and leaves no gap above the link.
        const int linkY = textBottom + at(k.linkBtnTopConstraint.constant);
        parts_.instructionBtn->setGeometry(linkX, linkY, linkW, kLinkHeight);
        actionBtn_->setGeometry(actionX, linkY + kLinkHeight + at(k.actionBtnTopConstraint.constant), actionW,
                                kActionHeight);
    } else {
        // The link's own top distance is not used here. With the built-in simplified layout and a
        // 24 high title, the button starts at 24 + 17 = 41 and the link at 41 + 40 + 10 = 91.
        const int actionY = textBottom + at(k.actionBtnTopConstraint.constant);
        actionBtn_->setGeometry(actionX, actionY, actionW, kActionHeight);
        parts_.instructionBtn->setGeometry(linkX, actionY + kActionHeight + kLinkUnderButtonGap, linkW, kLinkHeight);
    }
}
