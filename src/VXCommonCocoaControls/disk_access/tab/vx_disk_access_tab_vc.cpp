/*
 * Shows how to grant full disk access, or a confirmation once it is granted, next to a screenshot
 * panel, and switches between the two while it is on screen. A configurator fills the texts,
 * styles and links; applying it ends in updateAccessState, which asks for the permission, picks
 * the picture and its size, shows one of two overlapping containers and calls layoutContents.
 * While the view is shown, a timer repeats that check by way of the main queue. The height, width
 * and inset values are plain records that layoutContents turns into geometry, so a change to them
 * takes effect only at the next layout. Show, hide and resize reach the tab through an event
 * filter on its view.
 */
#include "VXCommonCocoaControls/disk_access/tab/vx_disk_access_tab_vc.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/windows/system_text_size_manager.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_draggable_logo_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/hover_image_link_button.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_background_view.h"
#include "VXCommonCocoaControls/disk_access/instruction/vx_disk_access_instruction_popup_localizable.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_localizable.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "foundation/app_info.h"
#include "foundation/permission_state.h"
#include "foundation/workspace_helpers.h"
#include "platform/bundle.h"
#include "platform/dispatch.h"

namespace {

using L = VXDiskAccessInstructionPopupLocalizable;

// The size the view has until its host resizes it; the first layout, during construction, already
// works with it.
constexpr QSize kDesignSize(780, 470);
constexpr int kPanelPadding = 20;
constexpr int kContainersGap = 32;
constexpr int kLogoWidth = 64;
// Room above and below the icon for its bounce.
constexpr int kLogoHeight = 104;
// The button and the icon share this indent, so they line up under the text of the steps.
constexpr int kStepIndent = 24;

// A function-local static is created at its first use, so it does not depend on the order in which
// files are initialised. One factory serves all tabs.
VXDiskAccessTabVC::TimerFactory& timerFactory() {
    static VXDiskAccessTabVC::TimerFactory factory;
    return factory;
}

// Rounds all four corners of what its widget draws, as a layer's corner radius does.
class RoundedCornersEffect final : public QGraphicsEffect {
public:
    explicit RoundedCornersEffect(double radius, QObject* parent) : QGraphicsEffect(parent), radius_(radius) {}
    double radius() const { return radius_; }
    // The effect has to be told that its look changed; without update() the old corners could stay
    // until something else redraws the widget.
    void setRadius(double radius) {
        radius_ = radius;
        update();
    }

protected:
    // Draws the widget with its children into a pixmap and paints that through a rounded clip.
    // This also cuts the screenshot where it reaches past the panel.
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap drawn = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        QPainterPath rounded;
        // The size is taken in device-independent units to match the logical coordinates: a pixmap
        // 600 pixels wide at ratio 2 gives a rectangle 300 wide.
        rounded.addRoundedRect(QRectF(offset, drawn.deviceIndependentSize()), radius_, radius_);
        // The painter goes on to be used for other drawing, so the clip and the hint must not
        // outlive this call.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipPath(rounded);
        painter->drawPixmap(offset, drawn);
        painter->restore();
    }

private:
    double radius_;
};

// Sets the text, then the look of each tag, and refreshes the decorations once when all the styles
// are known.
void fill(VXDecorativeTextViewContainer& view, const VXDiskAccessTabVC::InstructionStyle& style, const std::string& text) {
    view.setText(attributedStringOrPlain(style.attrStringStyle, text));
    for (const auto& [tag, tagStyle] : style.decorativeTextViewStyles) view.setStyle(tagStyle, tag);
    view.refreshDecorations();
}

}  // namespace

// Affects tabs constructed afterwards; those already made keep their timers. An empty factory
// brings back the ordinary VXTimer.
void VXDiskAccessTabVC::setTimerFactoryForTesting(TimerFactory factory) { timerFactory() = std::move(factory); }

// self_ points to a small shared cell that holds this tab's address, so queued work can find out
// whether the tab still exists. It must be filled before awakeFromNib hands out weak references to
// it, and the widgets must be there before awakeFromNib names and places them.
VXDiskAccessTabVC::VXDiskAccessTabVC() : self_(std::make_shared<VXDiskAccessTabVC*>(this)) {
    buildView();
    awakeFromNib();
}

VXDiskAccessTabVC::~VXDiskAccessTabVC() {
    // Its view hides as it goes: that is no disappearing of the tab any more.
    if (view_) view_->removeEventFilter(this);
    // Waits for a running tick; what it queued finds no tab.
    timerAccessChecker_->stop();
    // The timer goes first, so no new check can be queued. A block that is already queued finds
    // the cell gone or, through the next line, emptied.
    timerAccessChecker_.reset();
    *self_ = nullptr;
}

// Creates the widgets and connects their signals, but fills in no words. Both containers of the
// right side start without a parent; awakeFromNib puts them into rightContainer_.
void VXDiskAccessTabVC::buildView() {
    auto* view = new QWidget;
    view_ = view;
    view->resize(kDesignSize);
    instructionBackgroundView_ = new VXDiskAccessBackgroundView(view);
    leftImageView_ = new ImageView(instructionBackgroundView_);
    rightContainer_ = new QWidget(view);
    instructionContainer_ = new QWidget;
    titleLabel_ = new AttributedLabel(instructionContainer_);
    linkImageButton_ = CustomButton::create<HoverImageLinkButton>(instructionContainer_);
    // The button's pictures are all it shows.
    linkImageButton_->setImagePosition(ImagePosition::imageOverlaps);
    descriptionLabel_ = new AttributedLabel(instructionContainer_);
    firstStepTextView_ = new VXDecorativeTextViewContainer(instructionContainer_);
    grantAccessButton_ = CustomButton::create<HoverCustomButton>(instructionContainer_);
    grantAccessButton_->setImagePosition(ImagePosition::imageOverlaps);
    otherStepsTextView_ = new VXDecorativeTextViewContainer(instructionContainer_);
    draggableLogoView_ = new VXJumpingDraggableLogoView(instructionContainer_);
    // The running application's icon, as the interface file shows it.
    draggableLogoView_->setBundle(platform::Bundle::main());
    dragIconLabel_ = new AttributedLabel(instructionContainer_);
    accessGrantedContainer_ = new QWidget;
    accessGrantedTitle_ = new AttributedLabel(accessGrantedContainer_);
    accessGrantedDescriptionLabel_ = new AttributedLabel(accessGrantedContainer_);
    readDetailsLinkBtn_ = new VXCustomLinkButton(accessGrantedContainer_);
    // The tab is not a widget itself, so this filter is how it learns that its view was shown,
    // hidden or resized.
    view->installEventFilter(this);
    connect(grantAccessButton_, &KitButton::actionSent, this, &VXDiskAccessTabVC::grantAccessButtonPressed);
    connect(readDetailsLinkBtn_, &KitButton::actionSent, this, &VXDiskAccessTabVC::linkPressed);
    connect(linkImageButton_, &KitButton::actionSent, this, &VXDiskAccessTabVC::imageLinkPressed);
}

void VXDiskAccessTabVC::awakeFromNib() {
    // The timer's action holds the cell weakly, so that the timer, which belongs to the tab, does
    // not extend the cell's life.
    std::weak_ptr<VXDiskAccessTabVC*> weakSelf = self_;
    auto tick = [weakSelf] {
        // The check touches widgets, which Qt allows only on the main thread, so the tick just
        // queues it there.
        platform::DispatchQueue::main().async([weakSelf] {
            if (std::shared_ptr<VXDiskAccessTabVC*> self = weakSelf.lock(); self && *self) (*self)->updateAccessState();
        });
    };
    // The timer is only made here; viewDidAppear starts it.
    timerAccessChecker_ = timerFactory() ? timerFactory()(tick, kCheckInterval)
                                         : std::make_unique<VXTimer>(tick, kCheckInterval);
    firstStepTextView_->disableTextSelection();
    otherStepsTextView_->disableTextSelection();
    // Both layouts lie on top of each other in the same rectangle. Qt hides a widget when its
    // parent changes, hence the show(); updateAccessState later hides one of the two.
    for (QWidget* layout : {instructionContainer_, accessGrantedContainer_}) {
        layout->setParent(rightContainer_);
        layout->setGeometry(rightContainer_->rect());
        layout->show();
    }
    const std::pair<QWidget*, const char*> names[] = {
        {rightContainer_, "diskAccessTab.right.container"},
        {instructionContainer_, "diskAccessTab.instruction.container"},
        {titleLabel_, "diskAccessTab.title.field"},
        {linkImageButton_, "diskAccessTab.link.button"},
        {descriptionLabel_, "diskAccessTab.description.field"},
        {firstStepTextView_, "diskAccessTab.firstStep.textView"},
        {otherStepsTextView_, "diskAccessTab.otherSteps.textView"},
        {grantAccessButton_, "diskAccessTab.grantAccess.button"},
        {draggableLogoView_, "diskAccessTab.draggableLogo.image"},
        {dragIconLabel_, "diskAccessTab.dragIcon.field"},
        {leftImageView_, "diskAccessTab.left.image"},
        {instructionBackgroundView_, "diskAccessTab.instructionBackground.view"},
        {accessGrantedTitle_, "diskAccessTab.accessGrantedTitle.field"},
        {accessGrantedContainer_, "diskAccessTab.accessGranted.container"},
        {accessGrantedDescriptionLabel_, "diskAccessTab.accessGrantedDescription.field"},
        {readDetailsLinkBtn_, "diskAccessTab.readDetails.button"},
    };
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));
    layoutContents();
}

// Passing no configurator leaves the present words and layout as they are, and the timer's checks
// then do nothing until a new one is set.
void VXDiskAccessTabVC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator();
}

void VXDiskAccessTabVC::applyConfigurator() {
    if (!configurator_ || !view_) return;
    const Configurator& c = *configurator_;
    // Asked once, so that the steps, the drag label and the button title agree on the system.
    const bool newSystem = L::isNewSystem();
    titleLabel_->setAttributedString(attributedStringOrPlain(c.titleLabelStyle, L::grantFullDiskAccess()));
    linkImageButton_->setWith(c.hoverImageLinkButtonImageSet);
    // The image button keeps its address as a string and the text link keeps a QUrl. Without an
    // address both get none, which clears an earlier one and makes a press do nothing.
    linkImageButton_->setUrl(c.linkUrl ? std::optional(c.linkUrl->toString().toStdString()) : std::nullopt);
    linkImageButton_->setAccessibleName(QString::fromStdString(L::helpButtonTooltip()));
    descriptionLabel_->setAttributedString(attributedStringOrPlain(c.descriptionLabelStyle, c.descriptionString));
    setFirstStep(c.firstStepInstructionTextStyle, newSystem);
    setOtherSteps(c.otherStepsInstructionTextStyle, newSystem);
    dragIconLabel_->setAttributedString(
        attributedStringOrPlain(c.dragIconLabelStyle, newSystem ? L::dragIconToFullDiskAccess() : L::dragIconToFullDiskAccessOld()));
    // A missing picture clears the one shown before, unlike missing insets further down, which
    // leave the earlier ones in place.
    instructionBackgroundView_->setBackgroundImage(c.leftBackgroundImage.value_or(Image()));
    grantAccessButton_->setWith(c.grantAccessButtonImageSet);
    if (c.grantAccessButtonStyle) grantAccessButton_->applyStyleModifier(c.grantAccessButtonStyle);
    grantAccessButton_->setTitle(newSystem ? L::openSystemSettings() : L::openSystemPreferences());
    // The name enters tagged text: "<b>" in it must stay text.
    const std::string name = BundleExtension::appName().value_or("");
    // Only styled text has tags to confuse with the name, so without a style the name goes in
    // unescaped.
    const std::string escaped = c.accessGrantedTitleStyle ? c.accessGrantedTitleStyle->escapedText(name) : name;
    accessGrantedTitle_->setAttributedString(
        attributedStringOrPlain(c.accessGrantedTitleStyle, VXDiskAccessLocalizable::fullDiskAccessGrantedTitleWithAppName(escaped)));
    accessGrantedDescriptionLabel_->setAttributedString(
        attributedStringOrPlain(c.accessGrantedDescriptionStyle, c.accessGrantedDescriptionString));
    readDetailsLinkBtn_->setStyle(c.linkStyle);
    readDetailsLinkBtn_->setColor(std::nullopt);
    readDetailsLinkBtn_->setUrl(c.linkUrl);
    readDetailsLinkBtn_->setTitle(VXDiskAccessLocalizable::linkTitleReadDetailedInstruction());
    // When the configurator is applied again, the existing effect gets the new radius and is not
    // replaced.
    if (auto* rounded = dynamic_cast<RoundedCornersEffect*>(instructionBackgroundView_->graphicsEffect())) {
        rounded->setRadius(c.backgroundImageCornerRadius);
    } else {
        // Created without a parent because the widget takes ownership of the effect.
        instructionBackgroundView_->setGraphicsEffect(new RoundedCornersEffect(c.backgroundImageCornerRadius, nullptr));
    }
    if (c.edgeInsets) insets_ = *c.edgeInsets;
    // Comes last, as it works with the insets set above and lays out the new texts.
    updateAccessState();
}

void VXDiskAccessTabVC::setFirstStep(const InstructionStyle& style, bool isNewSystem) {
    fill(*firstStepTextView_, style, L::firstStepText(isNewSystem));
}

void VXDiskAccessTabVC::setOtherSteps(const InstructionStyle& style, bool isNewSystem) {
    fill(*otherStepsTextView_, style, L::otherStepsText(isNewSystem));
}

// Runs when a configurator is applied and again at each tick. It does not compare with the
// previous answer: the host's screenshot callback is called and the layout is redone each time.
void VXDiskAccessTabVC::updateAccessState() {
    if (!configurator_ || !view_) return;
    const Configurator& c = *configurator_;
    const bool granted = SecurityAndPrivacyAccessManager::hasAccess(SecuryAndPrivacyPermissionType::fullDisk);
    instructionTextBottom_.active = !granted;
    if (c.getScreenshotImage) {
        // When the host returns no image, the old picture stays together with its size, so the two
        // always match.
        if (std::optional<Image> image = c.getScreenshotImage(L::isNewSystem(), granted)) {
            leftImageView_->setImage(*image);
            const std::optional<double>& height = granted ? c.leftPanelGrantedHeight : c.leftPanelHeight;
            const std::optional<double>& width = granted ? c.leftPanelGrantedWidth : c.leftPanelWidth;
            // The priority records where the height came from. With no configured height and a
            // picture 900 high, the constant is 900 at the image's priority, and layoutContents
            // may shrink it; a configured 700 is kept as it is.
            leftViewHeight_.priority = height ? kConfiguredHeightPriority : kImageHeightPriority;
            leftViewHeight_.constant = height ? *height : image->size().height();
            // A picture's own width is not used: without a configured width the last one stays.
            if (width) leftViewWidth_.constant = *width;
        }
    }
    // Exactly one of the two containers is visible after this pair of calls.
    instructionContainer_->setHidden(granted);
    accessGrantedContainer_->setHidden(!granted);
    layoutContents();
}

void VXDiskAccessTabVC::startLogoJumpingIfNeeded() {
    if (!draggableLogoView_->isAnimating()) draggableLogoView_->startJumping();
}

// The host's action runs at each call, but the bounce starts only when none is running, so quick
// presses do not restart it. Without a configurator or an action, only the bounce remains.
void VXDiskAccessTabVC::grantAccess() {
    if (configurator_ && configurator_->openDiskAccessAction) configurator_->openDiskAccessAction();
    if (draggableLogoView_ && !draggableLogoView_->isAnimating()) draggableLogoView_->startJumping();
}

// The address is read from the button, where applyConfigurator put it, so this also works when no
// configurator was ever set.
void VXDiskAccessTabVC::linkPressed() {
    if (const std::optional<QUrl>& url = readDetailsLinkBtn_->url()) VXWorkspace::openURL(*url);
}

void VXDiskAccessTabVC::imageLinkPressed() {
    if (const std::optional<std::string>& url = linkImageButton_->url())
        VXWorkspace::openURL(QUrl(QString::fromStdString(*url)));
}

void VXDiskAccessTabVC::viewDidAppear() {
    timerAccessChecker_->start();
    SystemTextSizeManager::shared().addFlexibleView(instructionContainer_);
}

void VXDiskAccessTabVC::viewDidDisappear() {
    // Nobody sees the layouts while the view is hidden, so access is not polled; showing the view
    // starts the timer again.
    timerAccessChecker_->stop();
    // The bounce is not taken off: the next press starts it again.
    draggableLogoView_->setAnimating(false);
}

bool VXDiskAccessTabVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        switch (event->type()) {
        case QEvent::Show: viewDidAppear(); layoutContents(); break;
        case QEvent::Hide: viewDidDisappear(); break;
        case QEvent::Resize: layoutContents(); break;
        default: break;
        }
    }
    // The base class returns false, so the view still handles these events itself.
    return QObject::eventFilter(watched, event);
}

// Places everything from the stored sizes and the present texts, so it can be run at any time and
// as often as needed. The numbers below take the 780 x 470 design size, insets of 24 on the right
// and 20 on the other sides, and an image width of 260.
void VXDiskAccessTabVC::layoutContents() {
    if (!view_) return;
    auto at = [](double value) { return int(std::lround(value)); };
    // Here this gives a rectangle at (20, 20) that is 736 wide and 430 high.
    const QRect inner = view_->rect().adjusted(at(insets_.left), at(insets_.top), -at(insets_.right), -at(insets_.bottom));

    // The left panel: the background picture, the screenshot centred on it.
    const int imageWidth = at(leftViewWidth_.constant);
    // The padding stands on both sides: 260 + 2 * 20 = 300.
    const int panelWidth = imageWidth + 2 * kPanelPadding;
    instructionBackgroundView_->setGeometry(inner.x(), inner.y(), panelWidth, inner.height());
    const int room = inner.height() - 2 * kPanelPadding;
    // A configured height holds over the panel's; the image's own yields to it.
    const int imageHeight = leftViewHeight_.priority > 500 ? at(leftViewHeight_.constant)
                                                           : std::min(at(leftViewHeight_.constant), room);
    // Coordinates are those of the panel, as it is the parent. A configured height of 700 gives
    // (430 - 700) / 2 = -135, so the image reaches past the panel equally at both ends and is cut
    // there.
    leftImageView_->setGeometry(kPanelPadding, (inner.height() - imageHeight) / 2, imageWidth, imageHeight);

    const int rightX = inner.x() + panelWidth + kContainersGap;
    // QRect::right() is the last column inside, hence the + 1: the left edge is 20 + 300 + 32 =
    // 352 and the width 756 - 352 = 404. In a narrow view the width stops at 0.
    rightContainer_->setGeometry(rightX, inner.y(), std::max(0, inner.right() + 1 - rightX), inner.height());
    const int width = rightContainer_->width();
    // The hidden container is placed too, so it is ready when the access state flips.
    for (QWidget* layout : {instructionContainer_, accessGrantedContainer_}) layout->setGeometry(rightContainer_->rect());

    // Without access: the steps from the top.
    const int help = 24;
    // The title leaves 24 for the help button and a gap of 8: 404 - 32 = 372. Its height follows
    // from wrapping at that width but is at least 28.
    titleLabel_->setGeometry(0, 8, std::max(0, width - help - 8), std::max(28, titleLabel_->heightForWidth(width - help - 8)));
    linkImageButton_->setGeometry(width - help, 10, help, help);
    // From here y runs down the column, and each block starts below the real height of the one
    // above, so longer texts push the rest down. bottom() is the last row inside, hence the + 1.
    int y = titleLabel_->geometry().bottom() + 1 + 8;
    const int descriptionHeight = std::max(18, descriptionLabel_->heightForWidth(width));
    descriptionLabel_->setGeometry(0, y, width, descriptionHeight);
    y += descriptionHeight + 20;
    const int firstHeight = std::max(20, firstStepTextView_->heightForWidth(width));
    firstStepTextView_->setGeometry(0, y, width, firstHeight);
    y += firstHeight + 14;
    // At least 220 wide, more for a long title, but never past the right edge of the column: at
    // 404 the limit is 380.
    const int buttonWidth = std::min(width - kStepIndent, std::max(220, grantAccessButton_->sizeHint().width() + 40));
    grantAccessButton_->setGeometry(kStepIndent, y, buttonWidth, 34);
    y += 34 + 18;
    const int otherHeight = std::max(20, otherStepsTextView_->heightForWidth(width));
    otherStepsTextView_->setGeometry(0, y, width, otherHeight);
    y += otherHeight + 4;
    draggableLogoView_->setGeometry(kStepIndent, y, kLogoWidth, kLogoHeight);
    const int labelX = kStepIndent + kLogoWidth + 14;
    // The width is kept at 1 or more, so the label is never asked to wrap into nothing. Here it
    // starts at 24 + 64 + 14 = 102 and has 302.
    const int labelHeight = std::max(18, dragIconLabel_->heightForWidth(std::max(1, width - labelX)));
    // Centred on the icon's height: a label 18 high sits (104 - 18) / 2 = 43 below the icon's top.
    dragIconLabel_->setGeometry(labelX, y + (kLogoHeight - labelHeight) / 2, std::max(0, width - labelX), labelHeight);

    // With access: the title, its words and the link in the middle of the height.
    const int grantedTitleHeight = std::max(28, accessGrantedTitle_->heightForWidth(width));
    const int grantedTextHeight = std::max(18, accessGrantedDescriptionLabel_->heightForWidth(width));
    // With a title of 28 and a text of 18, the block starts at (430 - 28 - 18 - 60) / 2 = 162.
    // When the texts are taller than the room, it starts at the top instead of above it.
    int top = std::max(0, (rightContainer_->height() - grantedTitleHeight - grantedTextHeight - 60) / 2);
    accessGrantedTitle_->setGeometry(0, top, width, grantedTitleHeight);
    top += grantedTitleHeight + 10;
    accessGrantedDescriptionLabel_->setGeometry(0, top, width, grantedTextHeight);
    top += grantedTextHeight + 16;
    // Only as wide as its title plus 4, so the empty space beside the link does not react to
    // clicks.
    readDetailsLinkBtn_->setGeometry(0, top, std::min(width, readDetailsLinkBtn_->sizeHint().width() + 4), 22);
}
