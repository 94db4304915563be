/*
 * Builds the alert's window in code, fills and sizes it from a configurator, and turns button
 * presses, link clicks and the timer's detection into actions for the delegate. Construction
 * builds the widgets once; each setConfigurator() then refills them and ends in layoutWindow(),
 * since the sizes follow from the texts. All actions leave through report(), after which the
 * controller may already be destroyed, so its callers touch no member afterwards.
 */
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_wc.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QUrl>

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/package_images.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/disk_access/alert/vx_disk_access_alert_localizable.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "platform/system_version.h"

namespace {

using L = VXDiskAccessAlertLocalizable;
using Action = VXDiskAccessAlertAction;
using Reason = VXDiskAccessAlertCloseReason;

constexpr int kSide = 28;
constexpr int kImageSide = 64;
constexpr int kGap = 20;
constexpr int kTop = 40;
constexpr int kButtonHeight = 32;

}  // namespace

// Stands in for the controller as delegate of the timer and the text view. They are given a
// shared_ptr, which the controller cannot supply for itself because its presenter owns it through
// a unique_ptr.
class VXDiskAccessAlertWC::Listener : public VXDiskAccessTimerDelegate, public VXTextViewContainerDelegate {
public:
    explicit Listener(VXDiskAccessAlertWC& owner) : owner_(owner) {}
    void diskAccessTimerDidDetectAccess() override { owner_.diskAccessTimerDidDetectAccess(); }
    bool onVXTextViewContainer(VXTextViewContainer*, const QUrl& link) override {
        return owner_.onVXTextViewContainerClickedOnLink(link);
    }

private:
    VXDiskAccessAlertWC& owner_;
};

VXDiskAccessAlertWC::VXDiskAccessAlertWC()
    : diskAccessTimer_(std::make_unique<VXDiskAccessTimer>()), listener_(std::make_shared<Listener>(*this)) {
    buildWindow();
}

// May run while a button of this window is still sending its signal: a close press reaches the
// delegate, which can release the presenter and with it this controller. The window is therefore
// hidden now and deleted by the event loop later, not deleted on the spot.
VXDiskAccessAlertWC::~VXDiskAccessAlertWC() {
    diskAccessTimer_->stop();
    if (window_) {
        window_->hide();
        window_->deleteLater();
    }
}

// Called from the constructor, before a configurator can be set, so applyConfigurator() returns at
// once here and the closing layoutWindow() measures widgets without their texts. The first
// setConfigurator() brings the real content and size.
void VXDiskAccessAlertWC::buildWindow() {
    // Its own red button closes it: the window shows none of the frame's.
    auto* window = new WindowWithCustomControlsImpl(window_style::titled);
    window_ = window;
    setAccessibilityIdentifier(window, "diskAccessAlert.window");
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new QWidget;
    window->setContentView(content);
    backgroundView_ = new ColoredView(content);
    alertImageView_ = new ImageView(content);
    alertTitle_ = new AttributedLabel(content);
    messageTextView_ = new VXTextViewContainer(content);
    grantAccessButton_ = CustomButton::create<HoverCustomButton>(content);
    showNotificationsButton_ = CustomButton::create<HoverCustomButton>(content);
    closeBtn_ = CustomButton::create<HoverCustomButton>(content);
    content_ = content;
    layOutContent(content);

    // What the interface file's awakening does.
    applyConfigurator();
    messageTextView_->disableTextSelection();
    diskAccessTimer_->setDelegate(listener_);
    messageTextView_->setDelegate(listener_);
    // The same picture serves the first two images; only the third differs, and the last is left
    // null.
    closeBtn_->setImages(VXCocoaPackageBundle::image("window_btn_red"), VXCocoaPackageBundle::image("window_btn_red"),
                         VXCocoaPackageBundle::image("window_btn_red_select"), Image());
    const std::pair<QWidget*, const char*> names[] = {
        {backgroundView_, "diskAccessAlert.background.view"},
        {alertImageView_, "diskAccessAlert.alert.image"},
        {alertTitle_, "diskAccessAlert.title.field"},
        {messageTextView_, "diskAccessAlert.message.textView"},
        {grantAccessButton_, "diskAccessAlert.grantAccess.button"},
        {showNotificationsButton_, "diskAccessAlert.showNotifications.button"},
        {closeBtn_, "diskAccessAlert.close.button"},
    };
    for (const auto& [widget, name] : names) setAccessibilityIdentifier(widget, name);

    connect(closeBtn_, &KitButton::actionSent, this, &VXDiskAccessAlertWC::onCloseBtnPressed);
    connect(showNotificationsButton_, &KitButton::actionSent, this, &VXDiskAccessAlertWC::showNotificationsButtonPressed);
    connect(grantAccessButton_, &KitButton::actionSent, this, &VXDiskAccessAlertWC::grantAccessButtonPressed);
    layoutWindow();
}

void VXDiskAccessAlertWC::layOutContent(QWidget* content) {
    // The background fills the window under the picture beside its column of rows.
    auto* stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    // The background and the row of content are both put in cell 0, 0, so they overlap and the
    // background grows with the rows. lower() below keeps it behind them.
    stack->addWidget(backgroundView_, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kSide, kTop, kSide, kSide);
    row->setSpacing(kGap);
    alertImageView_->setFixedSize(kImageSide, kImageSide);
    row->addWidget(alertImageView_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(alertTitle_);
    column->addSpacing(7);
    column->addWidget(messageTextView_);
    column->addSpacing(24);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(grantAccessButton_);
    buttons->addWidget(showNotificationsButton_);
    buttons->addStretch(1);
    column->addLayout(buttons);
    row->addLayout(column);
    stack->addLayout(row, 0, 0);
    backgroundView_->lower();
    // Over the rows' margin; moved to the top right corner once the window has its size.
    closeBtn_->setGeometry(14, 14, 14, 14);
}

// Safe to repeat: it recomputes each size from the current texts and styles. With the default text
// width of 461 and both buttons at their minimum (220 + 12 + 180 = 412), the text column decides,
// and the rows ask for a width of 28 + 64 + 20 + 461 + 28 = 601.
void VXDiskAccessAlertWC::layoutWindow() {
    if (!window_ || !window_->contentView()) return;
    // Fixed sizes from the texts; the layout places them and its hint is the window's size.
    const int textWidth = int(textContainerWidth_ > 0 ? textContainerWidth_ : kTextContainerWidth);
    // A fixed width has to be chosen first, because the height of wrapped text depends on it. The
    // minimum heights keep a row for an empty title or message.
    alertTitle_->setFixedSize(textWidth, std::max(24, alertTitle_->heightForWidth(textWidth)));
    messageTextView_->setFixedSize(textWidth, std::max(20, messageTextView_->heightForWidth(textWidth)));
    // The width follows the title but has a floor: a hint of 180 gives 212 and is raised to 220,
    // while a hint of 200 gives 232.
    grantAccessButton_->setFixedSize(std::max(220, grantAccessButton_->sizeHint().width() + 32),
                                     plateHeight(*grantAccessButton_, kButtonHeight));
    showNotificationsButton_->setFixedSize(std::max(180, showNotificationsButton_->sizeHint().width() + 24),
                                           plateHeight(*showNotificationsButton_, kButtonHeight));
    // The nested rows keep their old hints until the layout is activated again.
    content_->layout()->invalidate();
    content_->layout()->activate();
    const QSize size = content_->layout()->totalSizeHint();
    // The size is fixed, so the user cannot resize the sheet; it changes only when the content
    // asks for another size.
    if (window_->size() != size) window_->setFixedSize(size);
    // Where a Linux desktop puts a window's close button: the top right corner.
    closeBtn_->setGeometry(size.width() - 14 - 14, 14, 14, 14);
    // The button belongs to no layout and overlaps the rows' margin, so it must be kept on top to
    // be seen and to receive clicks.
    closeBtn_->raise();
}

// An empty value clears what is stored, including the open-settings action, but leaves the window
// showing its earlier content.
void VXDiskAccessAlertWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator();
}

void VXDiskAccessAlertWC::applyConfigurator() {
    // The widget pointers are plain and are good only while the window lives. window_ is a
    // QPointer that turns null when the window is deleted, so it is tested before they are used.
    if (!configurator_ || !window_) return;
    const Configurator& c = *configurator_;
    showNotificationsButton_->setTitle(L::proceedWithNotificationsButtonTitle());
    // macOS 13 renamed System Preferences to System Settings, and the button's title follows the
    // name in use.
    grantAccessButton_->setTitle(platform::SystemVersion::isAtLeast(13) ? L::openSettingsToGrantAccessButtonTitle()
                                                                        : L::openPreferencesToGrantAccessButtonTitle());
    if (c.grantAccessButtonStyle) grantAccessButton_->applyStyleModifier(c.grantAccessButtonStyle);
    showNotificationsButton_->setStateModifiers(c.normalShowNotificationsButtonStyle,
                                                c.hoverShowNotificationsButtonStyle, nullptr);
    alertTitle_->setAttributedString(attributedStringOrPlain(c.titleLabelStyle, L::fullDiskAccessNotProvidedAlertTitle()));
    messageTextView_->setText(attributedStringOrPlain(c.messageTextStyle, c.message));
    grantAccessButton_->setWith(c.grantAccessButtonImageSet);
    messageTextView_->setLinkTextAttributes(c.linkTextAttributes);
    backgroundView_->setBackgroundColor(c.backgroundColor);
    backgroundView_->setCornerRadius(c.windowCornerRadius);
    backgroundView_->setBorderWidth(c.mainBorderWidth);
    backgroundView_->setBorderColor(c.mainBorderColor);
    alertImageView_->setImage(c.alertImage);
    textContainerWidth_ = kTextContainerWidth;
    // Must stay last: the sizes are measured from the titles, texts and button styles set above.
    layoutWindow();
}

// Without a living delegate the action is dropped. The local shared_ptr holds the delegate for the
// length of the call; when it goes, the delegate and this controller may go with it.
void VXDiskAccessAlertWC::report(const Action& action) {
    if (std::shared_ptr<VXDiskAccessAlertWCDelegate> told = delegate_.lock()) told->diskAccessAlertWCDidPerform(action);
}

// The timer is stopped before reporting, so a grant noticed later cannot add a second close with
// another reason.
void VXDiskAccessAlertWC::onCloseBtnPressed() {
    diskAccessTimer_->stop();
    report(Action {Action::Close {Reason::closeBtnClicked}});
}

// Ends the alert just as the close button does; only the reason differs, which lets the delegate
// tell the two apart.
void VXDiskAccessAlertWC::showNotificationsButtonPressed() {
    diskAccessTimer_->stop();
    report(Action {Action::Close {Reason::closeLabelClicked}});
}

// The owner's action runs first because report() may destroy this controller and the configurator
// holding that action. The timer is not stopped here; the presenter does that, as open settings
// takes the sheet down.
void VXDiskAccessAlertWC::grantAccessButtonPressed() {
    if (configurator_ && configurator_->openDiskAccessAction) configurator_->openDiskAccessAction();
    report(Action {Action::OpenSettings {}});
}

// A click only reports readMore, which leaves the alert up and its timer running. An empty or
// invalid link reports nothing.
bool VXDiskAccessAlertWC::onVXTextViewContainerClickedOnLink(const QUrl& link) {
    if (link.isValid() && !link.isEmpty()) report(Action {Action::ReadMore {}});
    return false;
}

// Stopping the timer first makes this a single report, even if the delegate leaves the alert in
// place.
void VXDiskAccessAlertWC::diskAccessTimerDidDetectAccess() {
    diskAccessTimer_->stop();
    report(Action {Action::Close {Reason::accessReceived}});
}
