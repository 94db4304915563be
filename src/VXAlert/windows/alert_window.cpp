/*
 * Builds the older alert window's controls once and then shows, hides, styles and places them from
 * the current configuration. applyConfig() pushes texts, icon, background and buttons into the
 * controls and ends in applyLayoutSize(), which picks one of four sizes, writes its numbers into
 * the constraint members and has placeControls() turn them into geometry. Setting the check-box
 * closure or the read-more link also ends in applyLayoutSize(), since either can change the size.
 * Presses of the first two buttons and Escape meet in finishAction(); the third button and the
 * link have shorter paths of their own.
 */
#include "VXAlert/windows/alert_window.h"

#include <QAccessible>
#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

// iconLeft, iconTop and titleTop are measured from the window's edges. textTop is the gap between
// title and subtitle, checkboxTop the gap below the texts, and checkboxBottom the gap kept above
// the button row. iconSize serves as both width and height.
struct LayoutRow {
    double iconLeft, iconTop, iconSize, titleTop, textTop, checkboxTop, checkboxBottom, mostRightButtonWidth;
    int width, height;
};

LayoutRow layoutRow(VXAlertWindowImpl::AlertWindowLayoutSize size) {
    using S = VXAlertWindowImpl::AlertWindowLayoutSize;
    switch (size) {
        case S::withOneActionButton: return {24, 24, 88, 30, 12, 9, 7, 112, 622, 172};
        case S::withCheckbox: return {22, 24, 68, 34, 8, 20, 21, 112, 468, 186};
        case S::withReadMoreLink: return {24, 28, 68, 24, 12, 8, 6, 210, 753, 170};
        case S::standard: break;
    }
    return {24, 24, 88, 45, 8, 9, 7, 112, 552, 172};
}

constexpr double kMargin = 20;
constexpr double kTextRightMargin = 24;
constexpr double kButtonGap = 12;
constexpr double kMinButtonWidth = 88;
constexpr double kMinButtonHeight = 28;
// The icon is drawn at its largest layout size and scaled down for the others.
constexpr int kIconPixmapSize = 88;

// Each value is rounded on its own, halves away from zero: a 17 high link centred in a 28 high row
// at 124 has its top at 129.5 and lands on 130.
QRect rounded(double x, double y, double width, double height) {
    return QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                 static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

// Asks isHidden() and not isVisible(): the layout is also worked out before the window is on
// screen, when no child is visible yet, though those not hidden explicitly must get their place.
bool shown(const QWidget* widget) { return widget && !widget->isHidden(); }

}  // namespace

VXAlertWindowImpl::VXAlertWindowImpl() {
    window_ = new QWidget(nullptr, Qt::Dialog);
    backgroundContainerView = new QWidget(window_);
    alertIcon = new QLabel(window_);
    alertIcon->setScaledContents(true);
    m_alertTitleField = new AttributedLabel(window_);
    m_alertSubtitleField = new AttributedLabel(window_);
    firstButton = CustomButton::create<HoverCustomButton>(window_);
    secondButton = CustomButton::create<HoverCustomButton>(window_);
    thirdButton = CustomButton::create<HoverCustomButton>(window_);
    // Image-drawn buttons: the picture is the button's plate, the title lies over it.
    for (HoverCustomButton* button : {firstButton.data(), secondButton.data(), thirdButton.data()})
        button->setImagePosition(ImagePosition::imageOverlaps);
    readMoreButton = CustomButton::create<CustomButton>(window_);
    m_checkboxButton = new VXCustomAlertVXCheckboxWithCalculatedIntrinsicContentWidth(window_);
    m_checkboxButton->setButtonType(KitButton::ButtonType::switchButton);
    // A button's shortcut works only while the button counts as visible, so this one is given no
    // size instead of being hidden. Without a focus policy it also stays out of the Tab order.
    escButton = new QPushButton(window_);
    escButton->setShortcut(QKeySequence(Qt::Key_Escape));
    escButton->setFlat(true);
    escButton->setFocusPolicy(Qt::NoFocus);
    escButton->setGeometry(0, 0, 0, 0);

    connect(firstButton, &KitButton::actionSent, this, &VXAlertWindowImpl::okButtonPressed);
    connect(secondButton, &KitButton::actionSent, this, &VXAlertWindowImpl::cancelButtonPressed);
    connect(thirdButton, &KitButton::actionSent, this, &VXAlertWindowImpl::thirdButtonAction);
    connect(readMoreButton, &KitButton::actionSent, this, &VXAlertWindowImpl::readMoreButtonSelector);
    connect(escButton, &QPushButton::clicked, this, &VXAlertWindowImpl::escPressed);

    // Not announced to an assistive technology, which reaches the visible buttons itself.
    escButton->setVisible(!QAccessible::isActive());
    // Comes last because it touches every control made above. It applies the default
    // configuration; an owner that changes config afterwards has to call applyConfig() again for
    // the change to show.
    applyConfig();
}

VXAlertWindowImpl::~VXAlertWindowImpl() = default;

// The closure is also a switch: the box is shown only while one is set and the configuration
// describes a check box. An empty function takes the box away again and may change the window's
// size.
void VXAlertWindowImpl::setCheckboxActionWithUserDesision(std::function<void(bool)> action) {
    checkboxActionWithUserDesision_ = std::move(action);
    updateCheckboxVisibility();
}

void VXAlertWindowImpl::applyConfig() {
    if (alertIcon) {
        const QIcon icon = config.icon && !config.icon->isNull() ? config.icon->icon() : QApplication::windowIcon();
        // The size is in logical pixels; at a device pixel ratio of 2 the icon is asked for up to
        // 176 by 176 real pixels, which keeps it sharp.
        alertIcon->setPixmap(icon.pixmap(QSize(kIconPixmapSize, kIconPixmapSize), alertIcon->devicePixelRatioF()));
    }
    if (m_alertTitleField) m_alertTitleField->setAttributedString(config.title);
    if (m_alertSubtitleField) m_alertSubtitleField->setAttributedString(config.text);
    if (window_ && config.styleConfig.backgroundConfigBlock) config.styleConfig.backgroundConfigBlock(window_);
    setBackgroundView(config.styleConfig.backgroundView);
    applyButtonsConfig(config.styleConfig.buttonsConfig);
    // Must follow the button step, since placing the row depends on which buttons are shown and on
    // the size hints their titles and images give them.
    applyLayoutSize();
}

void VXAlertWindowImpl::setBackgroundView(QWidget* view) {
    // Applying the configuration again with the same view stops here, so the view in use is not
    // replaced by itself. A null view removes the current one and leaves the container empty.
    if (view == backgroundView_) return;
    backgroundView_ = view;  // the previous one goes
    if (view && backgroundContainerView) {
        view->setParent(backgroundContainerView);
        view->lower();
        view->setGeometry(backgroundContainerView->rect());
        view->show();
    }
}

// Starts by hiding every control the map can name, so a button without an entry disappears even if
// an earlier configuration showed it.
void VXAlertWindowImpl::applyButtonsConfig(const std::map<AlertWindowButtonType, AlertWindowButtonConfig>& buttonsConfig) {
    for (QWidget* control : std::initializer_list<QWidget*>{firstButton, secondButton, thirdButton, m_checkboxButton,
                                                            readMoreButton})
        if (control) control->hide();
    for (const auto& [type, entry] : buttonsConfig) {
        HoverCustomButton* answer = nullptr;
        switch (type) {
            case AlertWindowButtonType::m_okButton: answer = firstButton; break;
            case AlertWindowButtonType::m_cancelButton: answer = secondButton; break;
            case AlertWindowButtonType::thirdButton: answer = thirdButton; break;
            case AlertWindowButtonType::m_checkboxButton:
                if (m_checkboxButton) m_checkboxButton->show();
                continue;
            case AlertWindowButtonType::readMoreButton:
                if (!readMoreButton) continue;
                readMoreButton->show();
                if (entry.style) {
                    readMoreButton->applyStyleModifier(entry.style);
                    readMoreButton->setUseCursor(QCursor(Qt::PointingHandCursor));
                }
                // An entry in the map only styles the link. It stays hidden until
                // setReadMoreButton() has supplied both a title and an action.
                if (!isReadMoreButtonPresent_) readMoreButton->hide();
                continue;
        }
        if (!answer) continue;
        answer->show();
        // Images and style are applied only as a pair; with one of them missing the button keeps
        // its present look. The title is set either way, and an absent one clears the old text.
        if (entry.imagesSet && entry.style) {
            answer->setWith(*entry.imagesSet);
            answer->applyStyleModifier(entry.style);
        }
        answer->setTitle(entry.title.value_or(""));
    }
    const auto& box = config.styleConfig.checkboxConfig;
    if (box && box->image && box->alternateImage && m_checkboxButton) {
        // Runs after the loop, so with both images present the closure decides the box's
        // visibility, whatever the map's entry did.
        m_checkboxButton->setVisible(static_cast<bool>(checkboxActionWithUserDesision_));
        m_checkboxButton->setImage(*box->image);
        m_checkboxButton->setAlternateImage(*box->alternateImage);
        m_checkboxButton->setAttributedTitle(box->titleWithAttr);
    }
}

void VXAlertWindowImpl::updateCheckboxVisibility() {
    if (m_checkboxButton)
        m_checkboxButton->setVisible(checkboxActionWithUserDesision_ && config.styleConfig.checkboxConfig);
    applyLayoutSize();
}

void VXAlertWindowImpl::setReadMoreButton(std::optional<std::string> title, std::function<void()> action) {
    // Worked out before the move on the next line, which may leave action empty.
    isReadMoreButtonPresent_ = action && title;
    infoButtonAction = std::move(action);
    if (readMoreButton) {
        if (title) readMoreButton->setTitle(*title);
        readMoreButton->setVisible(title.has_value());
    }
    applyLayoutSize();
}

// The order of the tests is the order of precedence: check box, then a lone first button, then the
// link. With a link and only m_okButton configured the window is 622 by 172; adding m_cancelButton
// lets the link count and gives 753 by 170. The buttons are looked up in the configuration, not by
// what is visible.
VXAlertWindowImpl::AlertWindowLayoutSize VXAlertWindowImpl::currentLayoutSize() const {
    const auto& buttons = config.styleConfig.buttonsConfig;
    if (checkboxActionWithUserDesision_ && config.styleConfig.checkboxConfig) return AlertWindowLayoutSize::withCheckbox;
    if (buttons.contains(AlertWindowButtonType::m_okButton) && !buttons.contains(AlertWindowButtonType::m_cancelButton))
        return AlertWindowLayoutSize::withOneActionButton;
    if (isReadMoreButtonPresent_) return AlertWindowLayoutSize::withReadMoreLink;
    return AlertWindowLayoutSize::standard;
}

void VXAlertWindowImpl::applyLayoutSize() {
    mostRightButtonWidthConstraint.constant = 112;
    checkboxTopConstraint.constant = 20;
    checkboxBottomConstraint.constant = 20;
    // Off for every size and switched on again below for the check-box size alone, so a box that
    // plays no part in the layout cannot be toggled.
    if (m_checkboxButton) m_checkboxButton->setEnabled(false);

    const AlertWindowLayoutSize size = currentLayoutSize();
    const LayoutRow row = layoutRow(size);
    iconLeftConstraint.constant = row.iconLeft;
    iconTopConstraint.constant = row.iconTop;
    iconWidthConstraint.constant = row.iconSize;
    iconHeightConstraint.constant = row.iconSize;
    titleTopConstraint.constant = row.titleTop;
    textTopConstraint.constant = row.textTop;
    // The same for all four sizes, which is why the table has no column for it.
    textLeftConstraint.constant = 18;
    checkboxTopConstraint.constant = row.checkboxTop;
    checkboxBottomConstraint.constant = row.checkboxBottom;
    mostRightButtonWidthConstraint.constant = row.mostRightButtonWidth;
    if (size == AlertWindowLayoutSize::withCheckbox && m_checkboxButton) m_checkboxButton->setEnabled(true);

    if (!window_) return;
    window_->setFixedSize(row.width, row.height);
    window_->resize(row.width, row.height);
    placeControls();
}

// The icon at the left, title above subtitle right of it, the check box under the texts (but
// clear of the button row), the row at the bottom right with the first button rightmost, and
// the read-more link at the row's left, under the texts.
void VXAlertWindowImpl::placeControls() {
    // Reads the constraint members and the window's size, so both must be up to date;
    // applyLayoutSize() sets them just before the call.
    const double width = window_->width();
    const double height = window_->height();
    if (backgroundContainerView) {
        backgroundContainerView->setGeometry(0, 0, window_->width(), window_->height());
        backgroundContainerView->lower();
        if (backgroundView_) backgroundView_->setGeometry(backgroundContainerView->rect());
    }
    if (alertIcon)
        alertIcon->setGeometry(rounded(iconLeftConstraint.constant, iconTopConstraint.constant,
                                       iconWidthConstraint.constant, iconHeightConstraint.constant));
    // In the standard size the texts start at 24 + 88 + 18 = 130 and are 552 - 130 - 24 = 398
    // wide.
    const double textX = iconLeftConstraint.constant + iconWidthConstraint.constant + textLeftConstraint.constant;
    const double textWidth = width - textX - kTextRightMargin;
    double y = titleTopConstraint.constant;
    for (AttributedLabel* label : {m_alertTitleField.data(), m_alertSubtitleField.data()}) {
        if (!label) continue;
        if (label == m_alertSubtitleField) y += textTopConstraint.constant;
        // heightForWidth() answers -1 for a widget without such a height; the lower bound of 0
        // keeps that from pulling the next text upwards.
        const double h = std::max(0, label->heightForWidth(static_cast<int>(textWidth)));
        label->setGeometry(rounded(textX, y, textWidth, h));
        y += h;
    }

    HoverCustomButton* const row[] = {firstButton, secondButton, thirdButton};
    // All shown buttons share the height of the tallest, and never less than kMinButtonHeight. The
    // row grows upwards, as its bottom edge stays kMargin above the window's.
    double rowHeight = kMinButtonHeight;
    for (HoverCustomButton* button : row)
        if (shown(button)) rowHeight = std::max<double>(rowHeight, button->sizeHint().height());
    const double rowTop = height - kMargin - rowHeight;
    // Places from right to left. In the standard size right starts at 532: the first button, 112
    // wide, sits at 420, right becomes 408, and a second button of minimum width sits at 320. A
    // hidden button takes neither width nor gap, so the next one moves into its place.
    double right = width - kMargin;
    for (HoverCustomButton* button : row) {
        if (!shown(button)) continue;
        const double w = button == firstButton ? mostRightButtonWidthConstraint.constant
                                               : std::max<double>(button->sizeHint().width(), kMinButtonWidth);
        button->setGeometry(rounded(right - w, rowTop, w, rowHeight));
        right -= w + kButtonGap;
    }
    if (shown(readMoreButton)) {
        const QSize hint = readMoreButton->sizeHint();
        // After the loop, right is the left edge of the last placed button less one gap, and the
        // link may reach no further. With two buttons in the read-more size, the second at minimum
        // width, that is 411 - 110 = 301. The inner bound keeps the width from going negative when
        // the buttons reach past textX.
        readMoreButton->setGeometry(rounded(textX, rowTop + (rowHeight - hint.height()) / 2,
                                            std::min<double>(hint.width(), std::max(0.0, right - textX)), hint.height()));
    }
    if (shown(m_checkboxButton)) {
        const QSize hint = m_checkboxButton->sizeHint();
        // The box follows the texts until it would come too close to the row. In the check-box
        // size with a 28 high row, rowTop is 138, so an 18 high box may start at 99 at most; texts
        // ending at 90 would ask for 110, and 99 wins.
        const double top = std::min(y + checkboxTopConstraint.constant, rowTop - checkboxBottomConstraint.constant - hint.height());
        m_checkboxButton->setGeometry(rounded(textX, top, std::min<double>(hint.width(), textWidth), hint.height()));
    }
}

// Only this press reports true. The second button and Escape both report false but run separate
// closures, so setting one does not cover the other.
void VXAlertWindowImpl::okButtonPressed() { finishAction(true, firstButtonAction_); }
void VXAlertWindowImpl::cancelButtonPressed() { finishAction(false, secondButtonAction_); }
void VXAlertWindowImpl::escPressed() { finishAction(false, escAction_); }

void VXAlertWindowImpl::finishAction(bool userDecision, const std::function<void()>& action) {
    // Copies: the controller may end and delete this window before the action runs.
    const auto boxAction = checkboxActionWithUserDesision_;
    const auto pressed = action;
    // Read before any closure runs, because the check box may be gone afterwards.
    const bool ticked = m_checkboxButton && m_checkboxButton->state() == control_state::on;
    const QPointer<VXAlertWindowImpl> self(this);
    if (ticked && boxAction) boxAction(userDecision);
    // The check-box closure may have deleted this object, and controller is one of its members. In
    // that case the controller is not told, but the copied button closure below still runs.
    if (self)
        if (auto delegate = controller.lock()) delegate->alertWindowDidFinish(*this);
    if (pressed) pressed();
}

// Runs no closure and ignores the check box, even a ticked one; the controller's call is the whole
// effect.
void VXAlertWindowImpl::thirdButtonAction() {
    if (auto delegate = controller.lock()) delegate->alertWindowDidFinish(*this);
}

void VXAlertWindowImpl::readMoreButtonSelector() {
    // Works on a copy, so the action may replace infoButtonAction or delete this window while it
    // is running. The controller is not told, and the alert stays open.
    if (const auto action = infoButtonAction) action();
}
