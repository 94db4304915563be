/*
 * Builds an alert window from code-made controls and turns clicks and keys into one answer for the
 * owner. Configuration comes first: apply() stores the look and hides the controls, then setup()
 * fills in texts and buttons using the styles kept in config_. Changes to content or width end in
 * updateLayout(), which writes the layout constants; setWindowSize() then measures with
 * neededHeight() and placeControls() sets the geometry. On the way back, a click or key carrier is
 * mapped by buttonType() to a type, and perform() passes it to completion, linkButtonAction or the
 * Return and Escape handlers.
 */
#include "VXAlert/vx_custom_alert_window.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "VXCocoaPackage/buttons/button_plates.h"
#include "VXCocoaPackage/painted/graphics_context.h"

namespace {

// Position i is the response of answerButton(i). Styling, Escape and closing all go from index to
// response through this table, so its order must match that switch.
constexpr std::array kResponses{VXAlertButtonType::Response::first, VXAlertButtonType::Response::second,
                                VXAlertButtonType::Response::third};
// The least height: updateLayout() asks for it, and setWindowSize() goes above it when
// neededHeight() is larger.
constexpr double kWindowHeight = 182;

// Clears the title as well as hiding, because handleEscape() searches the titles of all three
// answer buttons and must not match one left from an earlier setup.
void hideAndClear(KitButton* button) {
    if (!button) return;
    button->hide();
    button->setTitle("");
}

// Each number is rounded by itself, halves away from zero: 20.5 becomes 21, where a plain cast
// would give 20.
QRect rounded(double x, double y, double width, double height) {
    return QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                 static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

}  // namespace

// Returns the one function shared by all alert windows, by reference, so assigning to it replaces
// the source for the whole process. The default asks the window system for the keys held now and
// does not depend on which key events have been handled.
std::function<Qt::KeyboardModifiers()>& VXCustomAlertWindowImpl::currentModifiers() {
    static std::function<Qt::KeyboardModifiers()> source = [] { return QGuiApplication::queryKeyboardModifiers(); };
    return source;
}

Qt::KeyboardModifiers VXCustomAlertWindowImpl::qtModifiers(std::uint64_t mask) {
    Qt::KeyboardModifiers result;
    if (mask & VXModifierFlags::shift) result |= Qt::ShiftModifier;
    if (mask & VXModifierFlags::option) result |= Qt::AltModifier;
    // Follows Qt's macOS convention, where ControlModifier stands for the Command key and
    // MetaModifier for the Control key.
    if (mask & VXModifierFlags::command) result |= Qt::ControlModifier;
    if (mask & VXModifierFlags::control) result |= Qt::MetaModifier;
    return result;
}

// Every control is a child of window_ and goes with it; the QPointer members then read as null,
// which is why later code checks them.
VXCustomAlertWindowImpl::VXCustomAlertWindowImpl()
    : iconLayoutConfig_(std::make_shared<VXCustomAlertIconLayoutConfig>(
          VXCustomAlertIconTypeLayoutConfig{VXCustomAlertIconTypeLayoutConfig::AppIcon{}}, 14, 14, 8, 108, 108)) {
    window_ = new QWidget(nullptr, Qt::Dialog);
    // Lets eventFilter() see Shift, Control, Alt and Meta while the alert is open, so the titles
    // can switch.
    window_->installEventFilter(this);
    backgroundContainerView = new QWidget(window_);
    iconImageView = new QLabel(window_);
    // QIcon may hand back a smaller pixmap than asked for; scaling makes it fill the box that
    // placeControls() gives the label.
    iconImageView->setScaledContents(true);
    messageTextLabel = new AttributedLabel(window_);
    informativeTextLabel = new AttributedLabel(window_);
    firstButton = CustomButton::create<HoverCustomButton>(window_);
    secondButton = CustomButton::create<HoverCustomButton>(window_);
    thirdButton = CustomButton::create<HoverCustomButton>(window_);
    fourthButton = CustomButton::create<CustomButton>(window_);
    fivethButton = CustomButton::create<CustomButton>(window_);
    suppressionButton = new VXCustomAlertSuppressionButton(window_);
    suppressionButton->setButtonType(KitButton::ButtonType::switchButton);
    escButton = new QPushButton(window_);
    escButton->setShortcut(QKeySequence(Qt::Key_Escape));
    returnButton = new QPushButton(window_);
    returnButton->setShortcut(QKeySequence(Qt::Key_Return));
    for (QPushButton* carrier : {escButton.data(), returnButton.data()}) {
        // The carriers get no size instead of simply being hidden, because Qt fires a button's
        // shortcut only while that button is visible. Without focus they also stay out of the tab
        // order.
        carrier->setFlat(true);
        carrier->setFocusPolicy(Qt::NoFocus);
        carrier->setGeometry(0, 0, 0, 0);
        // Not announced to an assistive technology, which reaches the visible buttons itself.
        carrier->setVisible(!QAccessible::isActive());
        // With this as the context object, Qt drops the connection when the alert is destroyed, so
        // the captured pointers are not used after that.
        connect(carrier, &QPushButton::clicked, this, [this, carrier] {
            if (auto type = buttonType(carrier)) perform(*type);
        });
    }
    // The check box is left out: ticking it is not an answer, and buttonType() has no type for it.
    for (KitButton* button : std::initializer_list<KitButton*>{firstButton, secondButton, thirdButton, fourthButton,
                                                               fivethButton}) {
        connect(button, &KitButton::actionSent, this, [this, button] {
            if (auto type = buttonType(button)) perform(*type);
        });
    }

    const std::pair<QWidget*, const char*> identifiers[] = {
        {messageTextLabel, "vxAlert.message.label"}, {informativeTextLabel, "vxAlert.informative.label"},
        {iconImageView, "vxAlert.icon.image"},        {firstButton, "vxAlert.first.button"},
        {secondButton, "vxAlert.second.button"},      {thirdButton, "vxAlert.third.button"},
        {fourthButton, "vxAlert.fourth.button"},      {fivethButton, "vxAlert.fifth.button"},
        {suppressionButton, "vxAlert.suppressionButton"}};
    for (const auto& [widget, identifier] : identifiers) widget->setObjectName(identifier);

    // Before any setup: the icon and the empty controls as the default look leaves them.
    updateIcon();
    applyControlStyles();
}

VXCustomAlertWindowImpl::~VXCustomAlertWindowImpl() = default;

void VXCustomAlertWindowImpl::apply(const VXCustomAlertWindowConfig& config) {
    // Stored before anything else, since every step below reads config_ and not the parameter.
    config_ = config;
    if (suppressionButton) {
        // The check box keeps this block, so the block holds the alert weakly and does nothing
        // once the alert is gone.
        QPointer<VXCustomAlertWindowImpl> weak(this);
        suppressionButton->setApplyStylesOnTitleBlock([weak](const std::string& title) {
            if (weak) weak->setSuppressionButtonTitle(title);
        });
    }
    applyStyles();
}

void VXCustomAlertWindowImpl::applyStyles() {
    updateIcon();
    if (window_ && config_.backgroundConfigBlock) config_.backgroundConfigBlock(window_);
    QWidget* view = config_.backgroundViewCreater ? config_.backgroundViewCreater() : nullptr;
    // A creator that returns the same view again leaves it in place. With no creator, view is null
    // and an earlier background is dropped.
    if (view != backgroundView_) {
        backgroundView_ = view;  // the one before goes
        if (view && backgroundContainerView) {
            // setParent() hides a widget, hence the show() after it.
            view->setParent(backgroundContainerView);
            view->setGeometry(backgroundContainerView->rect());
            view->show();
        }
    }
    updateLayout();
    applyControlStyles();
}

// Draws the custom image if there is one with content, otherwise the application's window icon.
// setIconLayoutConfig() only stores its value, so a new icon appears after this call and a new
// position after updateLayout().
void VXCustomAlertWindowImpl::updateIcon() {
    if (!iconImageView) return;
    std::optional<Image> image;
    if (const auto* custom = std::get_if<VXCustomAlertIconTypeLayoutConfig::Custom>(&iconLayoutConfig_->iconImageType.value))
        image = custom->image;
    const QIcon icon = image && !image->isNull() ? image->icon() : QApplication::windowIcon();
    const QSize size(static_cast<int>(iconLayoutConfig_->iconWidthConstraintConstant),
                     static_cast<int>(iconLayoutConfig_->iconHeightConstraintConstant));
    // The size is in logical units and the ratio adds the pixels: 108 by 108 at a ratio of 2 asks
    // for 216 by 216.
    iconImageView->setPixmap(icon.pixmap(size, iconImageView->devicePixelRatioF()));
}

// Restyles the link buttons and the check box and leaves the controls hidden and untitled. They
// come back through setup() and the setters, so restyling an alert that is already filled needs
// those calls again.
void VXCustomAlertWindowImpl::applyControlStyles() {
    for (const auto& type : VXAlertButtonType::allCases()) {
        // The key carriers must not be hidden here, or their Escape and Return shortcuts would
        // stop working.
        if (std::holds_alternative<VXAlertButtonType::Hidden>(type.value)) continue;
        if (QWidget* view = buttonView(type)) view->hide();
    }
    if (config_.linkButtonConfig && fourthButton && fivethButton) {
        for (CustomButton* link : {fourthButton.data(), fivethButton.data()}) {
            link->applyStyleModifier(config_.linkButtonConfig->style);
            link->setUseCursor(QCursor(Qt::PointingHandCursor));
            link->setTitle("");
        }
        // Applied after the shared link style so that these margins win. With none, the fifth
        // button's title starts at the same left edge as the texts above it.
        fivethButton->applyStyleModifier(compoundModifier({CustomButtonStyleDefaultModifier::textMargin(0, 0)}));
    }
    if (config_.suppressionButtonConfig && suppressionButton) {
        // A missing image is replaced by an empty one, so a picture from an earlier config does
        // not stay.
        suppressionButton->setImage(config_.suppressionButtonConfig->image.value_or(Image()));
        suppressionButton->setAlternateImage(config_.suppressionButtonConfig->alternateImage.value_or(Image()));
        suppressionButton->setTitle("");
    }
    // Made again, from the restyled buttons, on the next ask.
    touchBar_.reset();
}

// The reference is good only until applyControlStyles() next resets the model; don't keep it
// across a restyle.
const VXAlertTouchBar& VXCustomAlertWindowImpl::touchBar() {
    if (!touchBar_) touchBar_ = VXAlertTouchBarModel::makeTouchBar();
    return *touchBar_;
}

// Makes an item on the first request and keeps it in the model, so later requests get the same
// one. A failed attempt is not stored: it returns null and is tried again next time. The pointer
// ends with the model.
const VXAlertTouchBarItem* VXCustomAlertWindowImpl::touchBarItem(std::string_view identifier) {
    // Called for its effect: touchBar_ must hold a value before it is dereferenced below.
    touchBar();
    auto found = touchBar_->items.find(identifier);
    if (found == touchBar_->items.end()) {
        auto made = VXAlertTouchBarModel::makeItem(*this, identifier);
        if (!made) return nullptr;
        found = touchBar_->items.emplace(std::string(identifier), std::move(*made)).first;
    }
    return &found->second;
}

void VXCustomAlertWindowImpl::setup(const std::string& messageText, const std::string& informativeText,
                                    std::vector<VXAlertButton> buttons, Response mainButtonTypeIndex) {
    // The plain text takes its look from the config, so informativeTextStyle must be set by now.
    setup(messageText, config_.informativeTextStyle->attributedString(informativeText), std::move(buttons),
          mainButtonTypeIndex);
}

void VXCustomAlertWindowImpl::setup(const std::string& messageText, const AttributedString& attributedInformativeText,
                                    std::vector<VXAlertButton> buttons, Response mainButtonTypeIndex) {
    if (messageTextLabel) messageTextLabel->setAttributedString(config_.messageTextStyle->attributedString(messageText));
    if (informativeTextLabel) informativeTextLabel->setAttributedString(attributedInformativeText);
    // Stored before updateButtons(), which reads both the list and the main response, as does the
    // choice of the link's place.
    buttons_ = std::move(buttons);
    mainButtonTypeIndex_ = mainButtonTypeIndex;
    // The first setup fixes the standard arrangement if none was chosen. Since setLayout() ignores
    // later calls, another arrangement has to be set before this point.
    if (!currentLayout_) setLayout(VXCustomAlertWindowLayoutType::standard);
    updateButtons();
    updateLayout();
}

void VXCustomAlertWindowImpl::setShowsSuppressionButton(bool shows) {
    showsSuppressionButton_ = shows;
    updateSuppressionButton();
    updateLayout();
}

void VXCustomAlertWindowImpl::setSuppressionButtonTitle(std::optional<std::string> title) {
    // An unchanged title ends here, which also stops a loop should the title block from apply()
    // report back the title just stored.
    if (title == suppressionButtonTitle_) return;
    suppressionButtonTitle_ = std::move(title);
    updateSuppressionButton();
}

// Only nullopt removes the link; an empty string still counts as one and takes its place in the
// layout.
void VXCustomAlertWindowImpl::setLinkButtonTitle(std::optional<std::string> title) {
    linkButtonTitle_ = std::move(title);
    updateLinkButton();
}

void VXCustomAlertWindowImpl::setWidth(double width) {
    width_ = width;
    updateLayout();
}

void VXCustomAlertWindowImpl::updateSuppressionButton() {
    const auto& boxConfig = config_.suppressionButtonConfig;
    if (suppressionButton) suppressionButton->setVisible(showsSuppressionButton_ && boxConfig);
    // The check box needs both the flag and a config for it; with either missing it is hidden and
    // its title cleared.
    if (showsSuppressionButton_ && boxConfig) {
        if (suppressionButton) {
            // A title of the alert's own is used only when the config has a style to dress it in;
            // otherwise the config's ready-made title is shown.
            suppressionButton->setAttributedTitle(
                suppressionButtonTitle_ && boxConfig->titleStyle
                    ? boxConfig->titleStyle->attributedString(boxConfig->titleStyle->preparedString(*suppressionButtonTitle_))
                    : boxConfig->titleWithAttr);
        }
        return;
    }
    // The qualified call runs KitButton's own setTitle() and skips any override in the check box's
    // class.
    if (suppressionButton) suppressionButton->KitButton::setTitle("");
}

HoverCustomButton* VXCustomAlertWindowImpl::answerButton(std::size_t index) const {
    switch (index) {
        case 0: return firstButton;
        case 1: return secondButton;
        case 2: return thirdButton;
        default: return nullptr;
    }
}

// Any index above 1 yields the third button's constraint, so callers must keep to 0 to 2. The same
// holds for heightConstraint().
VXCustomAlertWindowImpl::Constraint& VXCustomAlertWindowImpl::widthConstraint(std::size_t index) {
    return index == 0 ? firstButtonWidthLayoutConstraint
                      : index == 1 ? secondButtonWidthLayoutConstraint : thirdButtonWidthLayoutConstraint;
}

VXCustomAlertWindowImpl::Constraint& VXCustomAlertWindowImpl::heightConstraint(std::size_t index) {
    return index == 0 ? firstButtonHeightLayoutConstraint
                      : index == 1 ? secondButtonHeightLayoutConstraint : thirdButtonHeightLayoutConstraint;
}

// The answer's plate grows with its title (a larger font, a scaled display), never below its
// picture or the configured minimum.
double VXCustomAlertWindowImpl::answerButtonHeight(std::size_t index) const {
    HoverCustomButton* button = answerButton(index);
    if (!button) return 0;
    // The cast only allows heightConstraint() to be reused from a const method; nothing is written
    // through it.
    const double minimum = const_cast<VXCustomAlertWindowImpl*>(this)->heightConstraint(index).constant;
    return plateHeight(*button, std::max<double>(button->sizeHint().height(), minimum));
}

void VXCustomAlertWindowImpl::updateButtons() {
    if (buttons_.empty()) {
        for (std::size_t i = 0; i < 3; ++i) hideAndClear(answerButton(i));
        updateLinkButton();
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        HoverCustomButton* button = answerButton(i);
        if (!button) continue;
        // Buttons without an entry are still styled, but shrunk to a width of 2 and a height of 0
        // and left hidden. With two entries, the third button is spare.
        const bool spare = i >= buttons_.size();
        // The main look follows the response and not the position in the row: a main response of
        // second gives it to index 1.
        const auto& look = kResponses[i] == mainButtonTypeIndex_ ? config_.mainButtonStyle : config_.standartButtonStyle;
        if (!look.bgPaint) {
            if (look.imagesSet) {
                // The picture is the button's background: the title lies over it.
                button->setImagePosition(ImagePosition::imageOverlaps);
                // The button gets a pointer to a member. window_ is declared after the drawer and
                // so destroyed before it, which keeps the pointer valid for the button's life.
                button->setDrawer(&stretchedImageDrawer_);
                button->setWith(*look.imagesSet);
            }
        } else {
            // Removes the picture drawer that an earlier style may have set, so that the paints
            // take effect.
            button->setDrawer(nullptr);
            button->setPaints(*look.bgPaint, look.borderPaint, look.borderWidth, look.cornerRadius);
        }
        if (look.style) button->applyStyleModifier(look.style);
        // Comes after the look's style so that the small margins override it.
        if (spare) button->applyStyleModifier(compoundModifier({CustomButtonStyleDefaultModifier::textMargin(1.0, 1.0)}));
        widthConstraint(i).constant = spare ? 2 : config_.minBtnWidth;
        heightConstraint(i).constant = spare ? 0 : config_.minBtnHeight;
        hideAndClear(button);
    }
    // The loop above left every button hidden and untitled; this shows the ones that have an
    // entry.
    refreshButtonTitles();
    updateLinkButton();
}

void VXCustomAlertWindowImpl::refreshButtonTitles() {
    // Entries past the third have no button and are not shown.
    for (std::size_t i = 0; i < std::min<std::size_t>(buttons_.size(), 3); ++i) {
        HoverCustomButton* button = answerButton(i);
        if (!button) continue;
        const auto& entry = buttons_[i];
        // The alternate title needs both a text and its keys held. An entry without one keeps its
        // normal title, though its answer is still reported as alternate.
        button->setTitle(entry.alternateTitle && isAlternate(i) ? *entry.alternateTitle : entry.title);
        button->show();
    }
}

void VXCustomAlertWindowImpl::updateLinkButton() {
    // Both places are emptied first, because the number of answers decides which one is used:
    // going from three to two moves the link from the fifth button to the fourth.
    hideAndClear(fourthButton);
    hideAndClear(fivethButton);
    if (auto* link = static_cast<CustomButton*>(buttonView(VXAlertButtonType::support(VXAlertButtonType::Support::readMoreButton)))) {
        link->setVisible(linkButtonTitle_.has_value());
        link->setTitle(linkButtonTitle_.value_or(""));
    }
    updateLayout();
}

void VXCustomAlertWindowImpl::applyIconLayout() {
    const auto& icon = *iconLayoutConfig_;
    iconLeftConstraint.constant = icon.iconLeftConstraintConstant;
    iconTopConstraint.constant = icon.iconTopConstraintConstant;
    iconWidthConstraint.constant = icon.iconWidthConstraintConstant;
    iconHeightConstraint.constant = icon.iconHeightConstraintConstant;
    // The icon's right constant is the gap between the icon and the texts, so it sets where the
    // texts begin.
    textLeftConstraint.constant = icon.iconRightConstraintConstant;
}

// Writes its constants afresh on every call, so a value set on them from outside lasts only until
// the next one.
void VXCustomAlertWindowImpl::updateLayout() {
    applyIconLayout();
    titleTopConstraint.constant = 23;
    textTopConstraint.constant = 5;
    bottomConstraint.constant = 20;
    firstBtnRightConstraint.constant = 20;
    secondBtnRightConstraint.constant = 12;
    thirdBtnRightConstraint.constant = 12;

    struct Row {
        double fiveBtnTop, checkboxTop, checkboxBottom, fourthBtnLeft, informativeMinHeight;
    };
    const bool box = showsSuppressionButton_;
    const bool link = linkButtonTitle_.has_value();
    const bool three = buttons_.size() == 3;
    Row row;
    // With three answers the link has a row of its own, 7 below the check box, and the fourth
    // button's left is unused. With fewer it shares the button row, 20 from the left edge. The
    // check box's bottom constant, here 27, is the space kept above the button row.
    if (box && link) row = three ? Row{7, 8, 27, 0, 0} : Row{0, 0, 27, 20, 0};
    else if (box) row = {-4, 0, 22, 0, 0};
    else if (link) row = three ? Row{9, 7, 0, 0, 0} : Row{-4, -4, 0, 20, 63};
    else row = {-4, -4, 0, 0, 63};
    fiveBtnTopConstraint.constant = row.fiveBtnTop;
    checkboxTopConstraint.constant = row.checkboxTop;
    checkboxBottomConstraint.constant = row.checkboxBottom;
    fourthBtnLeftConstraint.constant = row.fourthBtnLeft;
    informativeTextLabelGreaterOfEqualHeight.constant = row.informativeMinHeight;

    setWindowSize(width_, kWindowHeight);
}

void VXCustomAlertWindowImpl::setWindowSize(double width, double height) {
    if (!window_) return;
    // Must be stored before neededHeight(), which wraps the texts at width_.
    width_ = width;
    // Texts that do not fit make the window taller rather than being cut off.
    height_ = std::max(height, neededHeight());
    const QSize size = rounded(0, 0, width_, height_).size();
    // A fixed size keeps the user from resizing the window, whose controls are placed by hand and
    // would not follow.
    window_->setFixedSize(size);
    window_->resize(size);
    placeControls();
}

void VXCustomAlertWindowImpl::setLayout(VXCustomAlertWindowLayoutType layout) {
    // A second call would leave the constraints switched off by the first one inactive, so it is
    // ignored.
    if (currentLayout_) return;
    currentLayout_ = layout;
    if (layout == VXCustomAlertWindowLayoutType::standard) {
        thirdBtnLeftConstraint.active = false;
        thirdBtnLeftGreaterOrEqualConstraint.constant = 20;
    } else {
        // The inactive right constraint is what placeControls() checks to put the third button at
        // the left end, 20 from the edge.
        thirdBtnRightConstraint.active = false;
        thirdBtnRightGreaterOrEqualConstraint.constant = 20;
        thirdBtnLeftConstraint.constant = 12;
        fourthBtnLeftConstraint.constant = 0;
    }
}

bool VXCustomAlertWindowImpl::isAlternate(std::size_t index) const {
    // A mask of zero means the button has no alternate form. Without this test the comparison
    // below would hold for any keys.
    if (index >= buttons_.size() || buttons_[index].keyEquivalentModifierMask == 0) return false;
    const Qt::KeyboardModifiers mask = qtModifiers(buttons_[index].keyEquivalentModifierMask);
    // Every key of the mask must be held, and further ones do no harm: a Shift mask matches Shift
    // with Alt, but a Shift and Alt mask does not match Shift alone.
    return (currentModifiers()() & mask) == mask;
}

bool VXCustomAlertWindowImpl::isAlternateResponse(long response) const {
    // Responses outside 1000 to 1002 belong to no answer button; 1001 becomes index 1.
    if (response < 1000 || response > 1002) return false;
    return isAlternate(static_cast<std::size_t>(response - 1000));
}

void VXCustomAlertWindowImpl::perform(const VXAlertButtonType& type) {
    using T = VXAlertButtonType;
    if (const auto* support = std::get_if<T::Support>(&type.value)) {
        if (*support == T::Support::readMoreButton && linkButtonAction) linkButtonAction();
    } else if (const auto* response = std::get_if<T::Response>(&type.value)) {
        // The keys are read at the moment of answering, not when the title was last drawn.
        if (completion) completion(*response, isAlternate(index(*response)));
    } else if (std::get<T::Hidden>(type.value) == T::Hidden::returnBtn) {
        handleReturn();
    } else {
        handleEscape();
    }
}

void VXCustomAlertWindowImpl::handleReturn() {
    // Reports the main response without going through its button. Should that response have no
    // entry in the list, isAlternate() gives false.
    if (completion) completion(mainButtonTypeIndex_, isAlternate(index(mainButtonTypeIndex_)));
}

// Tries in turn the owner's block, the button titled as Cancel, and the last button. For "Yes" and
// "No" with no Cancel, the second response is sent.
void VXCustomAlertWindowImpl::handleEscape() {
    if (customEscButtonActionBlock) {
        customEscButtonActionBlock();
        return;
    }
    if (buttons_.empty()) return;
    const std::string cancel = VXCustomAlertWindowLocalizable::cancelButtonTitle();
    for (std::size_t i = 0; i < 3; ++i) {
        HoverCustomButton* button = answerButton(i);
        // Compares the title shown now, so an alternate title on display counts in place of the
        // normal one.
        if (button && button->title() == cancel) {
            if (completion) completion(kResponses[i], isAlternate(i));
            return;
        }
    }
    const std::size_t last = buttons_.size() - 1;
    // With more than three entries the last one has no button, and Escape then gives no answer.
    if (last <= 2) perform(VXAlertButtonType::response(kResponses[last]));
}

void VXCustomAlertWindowImpl::answerClose() {
    if (!completion) return;
    handleEscape();
    // An empty completion is the sign that Escape has answered, so the owner has to clear it when
    // called; otherwise a second answer follows. The empty list is ruled out here because size() -
    // 1 would wrap around.
    if (!completion || buttons_.empty()) return;
    // Limited to the buttons that exist: five entries give index 2, the third response.
    const std::size_t last = std::min<std::size_t>(buttons_.size(), kResponses.size()) - 1;
    completion(kResponses[last], false);
}

QWidget* VXCustomAlertWindowImpl::buttonView(const VXAlertButtonType& type) const {
    using T = VXAlertButtonType;
    if (const auto* support = std::get_if<T::Support>(&type.value)) {
        if (*support == T::Support::suppressionButton) return suppressionButton;
        // The same test on the count as in updateLayout(), so the button that is shown is the one
        // the layout makes room for.
        return buttons_.size() == 3 ? fivethButton.data() : fourthButton.data();
    }
    if (const auto* response = std::get_if<T::Response>(&type.value)) return answerButton(index(*response));
    return std::get<T::Hidden>(type.value) == T::Hidden::returnBtn ? returnButton.data() : escButton.data();
}

// The reverse of buttonView(), except that both link places give the same type and the check box
// gives none.
std::optional<VXAlertButtonType> VXCustomAlertWindowImpl::buttonType(const QObject* control) const {
    using T = VXAlertButtonType;
    if (!control) return std::nullopt;
    if (control == firstButton) return T::response(T::Response::first);
    if (control == secondButton) return T::response(T::Response::second);
    if (control == thirdButton) return T::response(T::Response::third);
    if (control == fourthButton || control == fivethButton) return T::support(T::Support::readMoreButton);
    if (control == escButton) return T::hidden(T::Hidden::escBtn);
    if (control == returnButton) return T::hidden(T::Hidden::returnBtn);
    return std::nullopt;
}

bool VXCustomAlertWindowImpl::eventFilter(QObject* watched, QEvent* event) {
    // Releases count too, so the titles go back when the keys are let go. The event is passed on
    // in either case, since QObject's filter does not consume it.
    if (watched == window_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
            refreshButtonTitles();
    }
    return QObject::eventFilter(watched, event);
}

bool VXCustomAlertWindowImpl::StretchedImageDrawer::drawImage(const Image& image, QWidget* controlView, bool, int,
                                                              const QRectF&) {
    GraphicsContext* context = GraphicsContext::current();
    // Returns true even when there is nothing to draw or draw with.
    if (!context || !context->painter() || image.isNull() || !controlView) return true;
    const QSizeF size = image.size();
    const double ratio = controlView->devicePixelRatioF();
    // Rendered at device pixels so the picture stays sharp: a 21 by 28 image at a ratio of 2
    // becomes 42 by 56.
    const QImage pixels = image.render(QSize(static_cast<int>(std::lround(size.width() * ratio)),
                                             static_cast<int>(std::lround(size.height() * ratio))));
    if (pixels.isNull()) return true;
    const QRectF bounds = controlView->rect();
    // Leaves at least one unit in the middle to stretch: an image 21 wide has ends of 10, one 20
    // wide has ends of 9. The second limit stops the ends from overlapping on a narrow button.
    const double cap = std::min(std::floor((size.width() - 1) / 2), std::floor(bounds.width() / 2));
    // Source rectangles are in pixels, so the end is converted: 10 of 21 units in an image 42
    // pixels wide is 20 pixels.
    const double capPixels = cap * pixels.width() / size.width();
    QPainter& painter = *context->painter();
    // The painter belongs to the current context, so the changed render hint must not outlast this
    // call.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(bounds.left(), bounds.top(), cap, bounds.height()), pixels,
                      QRectF(0, 0, capPixels, pixels.height()));
    painter.drawImage(QRectF(bounds.left() + cap, bounds.top(), bounds.width() - 2 * cap, bounds.height()), pixels,
                      QRectF(capPixels, 0, pixels.width() - 2 * capPixels, pixels.height()));
    painter.drawImage(QRectF(bounds.right() - cap, bounds.top(), cap, bounds.height()), pixels,
                      QRectF(pixels.width() - capPixels, 0, capPixels, pixels.height()));
    painter.restore();
    return true;
}

// The controls from the top: texts right of the icon, the check box, the link's own row when it
// takes the fifth place, then the button row on the bottom margin.
double VXCustomAlertWindowImpl::neededHeight() const {
    // Adds up the same steps as placeControls(), and the two must change together or the window
    // gets the wrong height. With a width of 591, an icon left of 14, an icon width of 108 and a
    // gap of 8, the texts get 591 - 130 - 20 = 441.
    const double textWidth = width_ - (iconLeftConstraint.constant + iconWidthConstraint.constant + textLeftConstraint.constant) - 20;
    const auto textHeight = [textWidth](AttributedLabel* label) {
        return label ? std::max(0, label->heightForWidth(static_cast<int>(textWidth))) : 0;
    };
    // For a message 17 high, informative text of 34 under a minimum of 63 and a button row of 28,
    // the sum is 23 + 17 + 5 + 63 + 28 + 20 = 156, so the window keeps its 182.
    double y = titleTopConstraint.constant + textHeight(messageTextLabel) + textTopConstraint.constant +
               std::max<double>(textHeight(informativeTextLabel), informativeTextLabelGreaterOfEqualHeight.constant);
    // isHidden() tells what was asked of the control itself. isVisible() would be false for every
    // control until the window is shown, and the measurement would leave them out.
    if (suppressionButton && !suppressionButton->isHidden())
        y += checkboxTopConstraint.constant + suppressionButton->sizeHint().height();
    if (fivethButton && !fivethButton->isHidden()) y += fiveBtnTopConstraint.constant + fivethButton->sizeHint().height();
    double rowHeight = 0;
    for (std::size_t i = 0; i < 3; ++i)
        if (auto* button = answerButton(i); button && !button->isHidden())
            rowHeight = std::max<double>(rowHeight, answerButtonHeight(i));
    y += checkboxBottomConstraint.constant + rowHeight + bottomConstraint.constant;
    // With short texts the icon and the margin below it can decide the height.
    return std::max(y, iconTopConstraint.constant + iconHeightConstraint.constant + bottomConstraint.constant);
}

void VXCustomAlertWindowImpl::placeControls() {
    if (backgroundContainerView) {
        backgroundContainerView->setGeometry(0, 0, static_cast<int>(width_), static_cast<int>(height_));
        // Keeps the background beneath its sibling controls.
        backgroundContainerView->lower();
        if (backgroundView_) backgroundView_->setGeometry(backgroundContainerView->rect());
    }
    if (iconImageView)
        iconImageView->setGeometry(rounded(iconLeftConstraint.constant, iconTopConstraint.constant,
                                           iconWidthConstraint.constant, iconHeightConstraint.constant));
    const double textX = iconLeftConstraint.constant + iconWidthConstraint.constant + textLeftConstraint.constant;
    const double textWidth = width_ - textX - 20;
    double y = titleTopConstraint.constant;
    if (messageTextLabel) {
        const double h = std::max(0, messageTextLabel->heightForWidth(static_cast<int>(textWidth)));
        messageTextLabel->setGeometry(rounded(textX, y, textWidth, h));
        y += h;
    }
    y += textTopConstraint.constant;
    if (informativeTextLabel) {
        const double h = std::max<double>(informativeTextLabel->heightForWidth(static_cast<int>(textWidth)),
                                          informativeTextLabelGreaterOfEqualHeight.constant);
        informativeTextLabel->setGeometry(rounded(textX, y, textWidth, h));
        y += h;
    }
    if (suppressionButton && !suppressionButton->isHidden()) {
        y += checkboxTopConstraint.constant;
        const QSize hint = suppressionButton->sizeHint();
        suppressionButton->setGeometry(rounded(textX, y, std::min<double>(hint.width(), textWidth), hint.height()));
        y += hint.height();
    }
    if (fivethButton && !fivethButton->isHidden()) {
        y += fiveBtnTopConstraint.constant;
        const QSize hint = fivethButton->sizeHint();
        // y is not moved on, because the button row below is measured from the bottom edge.
        fivethButton->setGeometry(rounded(textX, y, hint.width(), hint.height()));
    }

    // The button row, from the right edge leftwards; the third at the left end when so arranged.
    double right = width_ - firstBtnRightConstraint.constant;
    const double gaps[3] = {0, secondBtnRightConstraint.constant, thirdBtnRightConstraint.constant};
    for (std::size_t i = 0; i < 3; ++i) {
        HoverCustomButton* button = answerButton(i);
        // A hidden button takes neither width nor gap, so the next visible one moves right.
        if (!button || button->isHidden()) continue;
        const QSize hint = button->sizeHint();
        const double w = std::max<double>(hint.width(), widthConstraint(i).constant);
        const double h = answerButtonHeight(i);
        const double top = height_ - bottomConstraint.constant - h;
        if (i == 2 && !thirdBtnRightConstraint.active) {
            button->setGeometry(rounded(thirdBtnRightGreaterOrEqualConstraint.constant, top, w, h));
            continue;
        }
        // With a width of 591, the row starts at 571. A first button 100 wide sits at 471; the
        // second, 90 wide after a gap of 12, sits at 369.
        right -= gaps[i];
        button->setGeometry(rounded(right - w, top, w, h));
        right -= w;
    }
    if (fourthButton && !fourthButton->isHidden()) {
        const QSize hint = fourthButton->sizeHint();
        // Shares the bottom margin of the answer buttons but is placed from the left edge, on its
        // own hinted size.
        fourthButton->setGeometry(rounded(fourthBtnLeftConstraint.constant, height_ - bottomConstraint.constant - hint.height(), hint.width(), hint.height()));
    }
}
