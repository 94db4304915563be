/*
 * Builds one fixed set of widgets in the constructor and refills them from each new configurator.
 * applyConfigurator pushes texts, styles, pictures and visibility into the widgets, works out the
 * layout constants and ends in showContentLayout, which calls layoutContents to place everything
 * by hand. The event filter runs the same geometry pass again when the view is shown or resized.
 * Clicks on the thumbnail also arrive through that filter and open a pop-up window with a larger
 * copy. A container may delete the view first, so several methods test view_ before they touch the
 * widgets.
 */
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_vc.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/controls/image_view.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCommonCocoaControls/disk_access/controls/vx_custom_link_button.h"
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_localizable.h"
#include "VXCommonCocoaControls/text_views/vx_decorative_text_view_container.h"
#include "platform/system_version.h"

namespace {

// The view as drawn: margins, the picture area and the gaps of the text block.
constexpr double kSideMargin = 40;
constexpr double kPictureWidth = 400;
constexpr double kTitleHeight = 24;
constexpr double kTitleGap = 6;
constexpr double kLinkGap = 6;
constexpr double kLinkHeight = 20;
constexpr double kActionGap = 14;
constexpr double kActionHeight = 32;
constexpr double kEnlargedPictureScale = 1.5;
constexpr double kBottomMargin = 20;
constexpr QSize kDesignSize(560, 460);
// The centre offsets (17 granted, 29 steps) are measured from a point this far right of the
// pane's centre, so both pictures stay about centred.
constexpr double kCentreOffsetOrigin = 23;

// Selects between the two steps texts and between the two action button titles, and is one of the
// conditions for left alignment in layoutContents.
bool isNewSystem() { return platform::SystemVersion::isAtLeast(13); }

// The name as the style's tagged text must hold it.
std::string escaped(const VXDiskAccessVC::Generator& style, const std::string& name) {
    return style ? style->escapedText(name) : name;
}

}  // namespace

// Depends on the configurator alone, not on the view's size. With steps and a left picture the
// description starts at 277, with steps and no picture at 273, and with access granted at 264 in
// either case. layoutContents treats these tops as wishes and may lift the text block.
VXDiskAccessVC::LayoutState VXDiskAccessVC::LayoutState::of(const Configurator& c) {
    const bool granted = c.isDiskAccessGranted;
    LayoutState state;
    state.descriptionTop = granted ? 264 : (c.leftContainerImageViewContent ? 277 : 273);
    state.screenshotContainerTop = granted ? 38 : 26;
    state.screenshotContainerXCenter = granted ? 17 : 29;
    state.actionButtonTopActive = !granted && !c.hideLinkButton;
    state.actionButtonTopSecondaryActive = c.hideLinkButton;
    return state;
}

VXDiskAccessVC::VXDiskAccessVC() { buildView(); }

VXDiskAccessVC::~VXDiskAccessVC() {
    // The help pane goes before the view that holds its own. The view's own end must not reach
    // this controller's filter, which would read it as a ColoredView no longer whole.
    grantAccessHelpViewController_.reset();
    if (view_) view_->removeEventFilter(this);
}

void VXDiskAccessVC::buildView() {
    auto* view = new ColoredView;
    view_ = view;
    view->setObjectName(QStringLiteral("diskAccess.view"));
    view->setBackgroundColor(std::nullopt);
    view->resize(kDesignSize);
    view->setMinimumSize(480, 300);

    customScreenshotContainerView_ = new QWidget(view);
    leftContainerImageView_ = new ImageView(view);
    parts_.logoBackgroundView = new ColoredView(view);
    parts_.logoViewContainer = new QWidget(parts_.logoBackgroundView);
    titleField_ = new AttributedLabel(view);
    descriptionTextViewContainer_ = new VXDecorativeTextViewContainer(view);
    descriptionTextViewContainer_->disableTextSelection();
    parts_.instructionBtn = new VXCustomLinkButton(view);
    actionBtn_ = new HoverCustomButton(view);
    // The button's pictures are its background, the title over them.
    actionBtn_->setImagePosition(ImagePosition::imageOverlaps);
    noAccessNeededField_ = new AttributedLabel(view);
    noAccessNeededField_->hide();

    // The help view may draw its call-outs past its area.
    customScreenshotContainerView_->setAttribute(Qt::WA_NoSystemBackground);
    const std::pair<QWidget*, const char*> names[] = {
        {titleField_, "diskAccess.title.field"},
        {descriptionTextViewContainer_, "diskAccess.description.textView"},
        {parts_.instructionBtn, "diskAccess.instruction.button"},
        {actionBtn_, "diskAccess.action.button"},
        {parts_.logoViewContainer, "diskAccess.logoView.container"},
        {noAccessNeededField_, "diskAccess.noAccessNeeded.field"},
        {parts_.logoBackgroundView, "diskAccess.logoBackground.view"},
        {customScreenshotContainerView_, "diskAccess.screenshotContainer.view"},
        {leftContainerImageView_, "diskAccess.leftContainer.image"},
    };
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

    connect(parts_.instructionBtn, &KitButton::actionSent, this, &VXDiskAccessVC::linkButtonPressed);
    connect(actionBtn_, &KitButton::actionSent, this, &VXDiskAccessVC::actionButtonPressed);
    // The filters go in after the children exist, because layoutContents uses the labels and
    // buttons without null checks and tests only view_.
    view->installEventFilter(this);
    leftContainerImageView_->installEventFilter(this);
    // Stays hidden until showContentLayout shows it, which first happens when a configurator is
    // applied.
    parts_.logoBackgroundView->hide();
}

// Passing none leaves the widgets with their last content, but the action button then does
// nothing, since actionButtonPressed looks up the action in the stored configurator at the time of
// the click.
void VXDiskAccessVC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    if (configurator_) applyConfigurator();
}

void VXDiskAccessVC::applyConfigurator() {
    if (!configurator_ || !view_) return;
    const Configurator& c = *configurator_;
    const bool granted = c.isDiskAccessGranted;
    const bool newSystem = isNewSystem();
    using L = VXDiskAccessLocalizable;

    parts_.instructionBtn->setStyle(c.linkBtnStyle);
    parts_.instructionBtn->setColor(c.linkBtnColor);
    parts_.instructionBtn->setUrl(c.linkBtnURL);

    // Only the granted title is built here from the escaped name. The steps title is the host's
    // titleString, used as given, so a host that supplies tagged text has to escape its own
    // insertions.
    titleField_->setAttributedString(
        attributedStringOrPlain(c.titleStyle, granted ? L::fullDiskAccessGrantedTitleWithAppName(escaped(c.titleStyle, c.appName))
                                     : c.titleString));

    descriptionTextViewContainer_->setLinkTextAttributes(c.linkTextAttributes);
    const std::string name = escaped(c.descriptionStyle.attrStringStyle, c.appName);
    const std::string description = granted     ? L::fullDiskAccessGrantedDescriptionWithAppName(name)
                                    : newSystem ? L::grantDiskAccessStepsDescriptionStartFromVenturaWithAppName(name)
                                                : L::grantDiskAccessStepsWithAppName(name);
    // Without an inset in the configurator the container keeps the one it already has.
    if (c.descriptionTextInset) descriptionTextViewContainer_->setTextContainerInset(*c.descriptionTextInset);
    setDescription(description, c.descriptionStyle);

    if (c.actionBtnStyle) actionBtn_->applyStyleModifier(c.actionBtnStyle);
    if (c.actionButtonPlate) {
        applyPlate(*actionBtn_, *c.actionButtonPlate);
    } else {
        actionBtn_->setWith(c.actionButtonImgSet);
    }
    // The titles have to be in place before the layout at the end, because layoutContents takes
    // the widths of the link and the action button from their size hints.
    actionBtn_->setTitle(newSystem ? L::btnTitleOpenSettingsToGrantAccess() : L::btnTitleOpenPreferencesToGrantAccess());
    actionBtn_->applyStyleModifier(compoundModifier({CustomButtonStyleDefaultModifier::textMargin(25, 25)}));

    parts_.instructionBtn->setTitle(L::linkTitleReadDetailedInstruction());

    // Clears what an earlier configurator left. With a null image the event filter no longer
    // treats a click as a request to enlarge, and an open pop-up would otherwise go on showing the
    // old picture.
    leftContainerImageView_->setImage(Image());
    leftContainerImageView_->unsetCursor();
    if (enlargedPicture_) enlargedPicture_->close();
    // The picture and the help view are alternatives, and both are put in only when the logo view
    // is hidden. A picture from the host wins over the help view.
    if (c.hideLogoView) {
        if (c.leftContainerImageViewContent) {
            // The help view leaves the container while its controller still exists; the controller
            // is destroyed on the next line.
            setLeftView(nullptr);
            grantAccessHelpViewController_.reset();
            leftContainerImageView_->setImage(*c.leftContainerImageViewContent);
            // In the pane's room the picture is a thumbnail: a click shows it readably.
            leftContainerImageView_->setCursor(Qt::PointingHandCursor);
        } else {
            auto help = GrantFDAccessViewFacade::makeHelpViewController(c.grantAccessHelpViewConfig);
            QWidget* helpView = help->view();
            // The new view goes in before the assignment below destroys the previous controller,
            // so the swap takes place while both controllers exist.
            setLeftView(helpView);
            grantAccessHelpViewController_ = std::move(help);
        }
    }

    // Comes before showContentLayout, because layoutContents reserves room for the action button
    // only when it is not hidden.
    actionBtn_->setVisible(!c.hideActionButton);
    noAccessNeededField_->setAttributedString(attributedStringOrPlain(c.noAccessNeededStyle, L::fullDiskAccessIsNotRequired()));
    applyLogoViewConfigurator();
    // The constants and the logo's size must be set by now, as the next call lays the pane out
    // from them.
    layout_ = LayoutState::of(c);
    showContentLayout();
}

// Reads configurator_ unchecked, so it may run only after the test at the top of
// applyConfigurator. Without a logo configurator the stored logo size and bottom distance stay as
// they were.
void VXDiskAccessVC::applyLogoViewConfigurator() {
    const Configurator& c = *configurator_;
    if (!c.logoViewConfigurator) return;
    const LogoViewConfigurator& logo = *c.logoViewConfigurator;
    parts_.applyLogo(logo);
    logoSize_ = QSizeF(logo.logoContainerWidth, logo.logoContainerHeight);
    logoBottom_ = logo.logoContainerBottomDistance;
}

void VXDiskAccessVC::showContentLayout() {
    noAccessNeededField_->hide();
    for (QWidget* shown : {customScreenshotContainerView_, static_cast<QWidget*>(leftContainerImageView_),
                           static_cast<QWidget*>(titleField_), static_cast<QWidget*>(descriptionTextViewContainer_),
                           static_cast<QWidget*>(parts_.logoBackgroundView)})
        shown->show();
    // With no configurator stored the link button counts as shown. Its visibility is settled
    // before layoutContents, which reads it to decide how much height the block under the
    // description needs.
    parts_.instructionBtn->setVisible(!(configurator_ && configurator_->hideLinkButton));
    layoutContents();
}

// The decorations are refreshed last, once the text and the style of each tag in the map are in
// place. The method does not lay the pane out again, so a caller outside applyConfigurator whose
// text changes the height needs a layout pass as well.
void VXDiskAccessVC::setDescription(const std::string& text, const DescriptionStyle& style) {
    descriptionTextViewContainer_->setText(attributedStringOrPlain(style.attrStringStyle, text));
    for (const auto& [tag, tagStyle] : style.decorativeTextViewStyles) descriptionTextViewContainer_->setStyle(tagStyle, tag);
    descriptionTextViewContainer_->refreshDecorations();
}

void VXDiskAccessVC::setLeftView(QWidget* view) { parts_.setLeftView(view, customScreenshotContainerView_); }

void VXDiskAccessVC::setLogoView(QWidget* view) { parts_.setLogoView(view); }

void VXDiskAccessVC::runLogoAnimation() {
    parts_.runLogoAnimation(configurator_ ? configurator_->logoViewConfigurator : std::nullopt);
}

namespace {

// A borderless window with one picture, closed by a click on it or Escape (and, as a pop-up, by a
// click anywhere else).
class EnlargedPictureWindow final : public QWidget {
public:
    EnlargedPictureWindow(const Image& picture, QSize size, QWidget* parent)
        : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), picture_(new ImageView(this)) {
        // Closing deletes the window, which also empties the controller's QPointer to it, so
        // enlargedPicture_ does not dangle after a click or Escape.
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("diskAccess.enlargedPicture.window"));
        picture_->setImage(picture);
        // Lets clicks pass through the picture to the window, whose mouseReleaseEvent does the
        // closing.
        picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(size);
        // Must follow the resize, since rect() gives the window's current size. No layout keeps
        // the picture fitted afterwards.
        picture_->setGeometry(rect());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) close();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    ImageView* picture_;
};

}  // namespace

// Works from the image now in the left view, so it does nothing after applyConfigurator has
// cleared that image for a help view or a logo. The new window is a child of the pane's window and
// is centred on it, then pushed back inside the screen's free area.
void VXDiskAccessVC::showEnlargedPicture() {
    const Image picture = leftContainerImageView_ ? leftContainerImageView_->image() : Image();
    if (picture.isNull() || !view_) return;
    if (enlargedPicture_) enlargedPicture_->close();
    QWidget* over = view_->window();
    const QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    // Leaves 16 points free on each side of the screen's usable area; the fixed rectangle serves
    // only when Qt reports no screen.
    const QRect room = screen ? screen->availableGeometry().adjusted(16, 16, -16, -16) : QRect(0, 0, 1024, 768);
    // Half again its own size where the screen has room, never beyond the screen.
    const QSizeF natural = picture.size();
    // The smallest of the three factors wins, which keeps the proportions. An 800 by 600 picture
    // in a room of 1408 by 868 gets min(1.5, 1.76, 1.447), so it becomes 1157 by 868.
    const double scale =
        std::min({kEnlargedPictureScale, room.width() / natural.width(), room.height() / natural.height()});
    const QSize size = (natural * scale).toSize();
    auto* window = new EnlargedPictureWindow(picture, size, over);
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(over->frameGeometry().center());
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. QRect::right() is left + width - 1, so with a room from 16 and 1408 wide, a
    // picture of that same width gives 1423 - 1408 = 15, raised to 16.
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - size.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    window->move(placed.topLeft());
    window->show();
    enlargedPicture_ = window;
}

void VXDiskAccessVC::linkButtonPressed() { parts_.openInstructionLink(); }

void VXDiskAccessVC::actionButtonPressed() {
    if (configurator_ && configurator_->actionBtnAction) configurator_->actionBtnAction();
}

bool VXDiskAccessVC::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends the release to the widget that took the press even if the pointer has left it, so
    // the position is tested too: dragging off the picture cancels the click.
    if (watched == leftContainerImageView_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !leftContainerImageView_->image().isNull() &&
        leftContainerImageView_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        showEnlargedPicture();
        return true;
    }
    // The event is not consumed here, so the view still handles its own resize or show after the
    // children are placed.
    if (watched == view_.get() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) layoutContents();
    return QObject::eventFilter(watched, event);
}

// Works from the bottom up first: it adds up the height needed from the description down, fixes
// the description's top from that, and derives the title and picture above it. The link and action
// button are then placed downwards from the description.
void VXDiskAccessVC::layoutContents() {
    if (!view_) return;
    const double width = view_->width();
    const double height = view_->height();
    const double textWidth = std::max(0.0, width - 2 * kSideMargin);
    // isHidden tells whether the button itself was hidden, so the answer is right even before the
    // pane is on screen, when isVisible would be false for both buttons.
    const bool linkShown = !parts_.instructionBtn->isHidden();
    const bool actionShown = !actionBtn_->isHidden();

    const double descriptionHeight = descriptionTextViewContainer_->heightForWidth(int(textWidth));
    double below = descriptionHeight + kBottomMargin;
    if (linkShown) below += kLinkGap + kLinkHeight;
    const double actionHeight = plateHeight(*actionBtn_, kActionHeight);
    if (actionShown) below += kActionGap + actionHeight;
    // A pane shorter than the constants need lifts the text block and shortens the picture.
    const double descriptionTop = std::max(kTitleHeight + kTitleGap, std::min(layout_.descriptionTop, height - below));
    // Steps with a description 150 high, link and a 32-high button need 150 + 20 + 26 + 46 = 242
    // below. In a pane 460 high the description then starts at 218 instead of 273, the title at
    // 188, and the picture keeps 188 - 8 - 26 = 154. The lower bound of 30 on the description's
    // top keeps the title from going above the pane.
    const double titleTop = descriptionTop - kTitleGap - kTitleHeight;

    const double pictureTop = layout_.screenshotContainerTop;
    const double pictureHeight = std::max(0.0, titleTop - 8 - pictureTop);
    const double pictureWidth = std::min(kPictureWidth, width);
    // In a pane 560 wide the centred picture would start at 80; the steps offset moves it to 80 +
    // 29 - 23 = 86 and the granted one to 80 + 17 - 23 = 74.
    const QRectF picture((width - pictureWidth) / 2 + layout_.screenshotContainerXCenter - kCentreOffsetOrigin,
                         pictureTop, pictureWidth,
                         pictureHeight);
    customScreenshotContainerView_->setGeometry(picture.toRect());
    leftContainerImageView_->setGeometry(picture.translated(0, layout_.imageViewTop).toRect());
    // Follows the container's setGeometry, so that the left view is fitted to the new size and not
    // the previous one.
    parts_.fitLeftView(customScreenshotContainerView_);

    // The logo is centred and hangs from the title: its bottom edge lies 8 points plus the
    // configured distance above the title's top.
    parts_.placeLogo(QRectF((width - logoSize_.width()) / 2, titleTop - 8 - logoBottom_ - logoSize_.height(),
                            logoSize_.width(), logoSize_.height())
                         .toRect());

    titleField_->setGeometry(QRectF(kSideMargin, titleTop, textWidth, kTitleHeight).toRect());
    descriptionTextViewContainer_->setGeometry(QRectF(kSideMargin, descriptionTop, textWidth, descriptionHeight).toRect());
    noAccessNeededField_->setGeometry(QRectF(kSideMargin, descriptionTop, textWidth, kTitleHeight).toRect());

    double y = descriptionTop + descriptionHeight;
    const double linkWidth = std::min(textWidth, double(parts_.instructionBtn->sizeHint().width()));
    // Requires a hidden link, so the only visible effect is on the action button, which then lines
    // up with the left edge of the text.
    const bool leftAligned = configurator_ && !configurator_->isDiskAccessGranted && isNewSystem() && configurator_->hideLinkButton;
    const double linkX = leftAligned ? kSideMargin : (width - linkWidth) / 2;
    parts_.instructionBtn->setGeometry(QRectF(linkX, y + kLinkGap, linkWidth, kLinkHeight).toRect());
    // The action button sits under the link, or under the description while the link is hidden.
    if (layout_.actionButtonTopActive && linkShown) y += kLinkGap + kLinkHeight;
    // The button is at least 160 wide, unless the text column itself is narrower.
    const double actionWidth = std::min(textWidth, double(std::max(actionBtn_->sizeHint().width(), 160)));
    const double actionX = leftAligned ? kSideMargin : (width - actionWidth) / 2;
    actionBtn_->setGeometry(QRectF(actionX, y + kActionGap, actionWidth, actionHeight).toRect());
}
