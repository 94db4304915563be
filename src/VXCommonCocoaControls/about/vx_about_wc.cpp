/*
 * Builds the about window and fits it to one configurator. The constructor creates the views and
 * then sets their texts, accessibility data and event filter; setConfigurator() stores a value and
 * applyConfigurator() spreads it over those views. Distances are first collected in constraints_
 * and reach the layouts in applyConstraints(), after which the window takes its new height.
 * Presses go the other way, from a button's signal through buttonPressed() to pressAboutButton(),
 * with the configurator held at that moment.
 */
#include "VXCommonCocoaControls/about/vx_about_wc.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/tables/accessibility_children.h"
#include "VXCommonCocoaControls/about/about_localizable.h"
#include "VXCommonCocoaControls/about/vx_about_texts.h"
#include "VXCommonCocoaControls/base/pinned_subview.h"
#include "foundation/app_info.h"

namespace {

// A plate's room beyond its title's margins, and its least height.
constexpr int kPlateTitleInset = 12;
constexpr double kPlateMinimumHeight = 32;

// The widget has no parent yet; it gets one when the caller adds it to a layout. The layout comes
// back through the reference because callers still have to fill it, and its margins are zero so
// that it adds no room around its buttons.
QWidget* row(QHBoxLayout*& layout) {
    auto* widget = new QWidget;
    layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

template <class Button>
Button* makeButton() {
    return CustomButton::create<Button>();
}

// With a style, the text first passes through the style's preparedString() and is then given its
// attributes; without one it is shown as plain text. A null label is ignored.
void setLabel(AttributedLabel* label, const std::shared_ptr<const AttributedStringGenerator>& style,
              const std::string& text) {
    if (!label) return;
    AttributedString shown = style ? style->attributedString(style->preparedString(text))
                                   : AttributedString(QString::fromStdString(text));
    setAccessibleAttributedString(*label, std::move(shown));
}

// A set brings its own picture for each state, whereas a single image is applied as a style
// modifier. std::get cannot throw in the second branch, since the variant holds one of just two
// types.
void applyContent(HoverCustomButton* button, const VXAboutWCButtonImageContent& content) {
    if (!button) return;
    if (const auto* set = std::get_if<HoverCustomButton::ImagesSet>(&content)) {
        button->setWith(*set);
    } else {
        button->applyStyleModifier(
            compoundModifier({CustomButtonStyleDefaultModifier::customImage(std::get<Image>(content))}));
    }
}

// indexOf() answers -1 for a widget the layout does not hold. Together with the null tests this
// lets a link be removed once: after its deletion a later configurator finds no view and skips the
// removal.
bool inLayout(QHBoxLayout* layout, QWidget* view) { return view && layout && layout->indexOf(view) >= 0; }

}  // namespace

// The order matters: awakeFromNib() writes to the buttons and labels without testing them, so they
// have to exist first.
VXAboutWC::VXAboutWC() : window_(std::make_unique<WindowWithCustomControlsCanBecomeKeyWindow>()) {
    buildViews();
    awakeFromNib();
}

VXAboutWC::~VXAboutWC() {
    // The window and its label are destroyed along with the members, after this body. Without the
    // removal the dying label could still send events to eventFilter() of an object that is half
    // gone.
    if (versionLabel_) versionLabel_->removeEventFilter(this);
}

// Views are made without a parent and get one on being added to a layout, so the window ends up
// owning them. Content that depends on the application, such as images, colours and styles, is
// left to applyConfigurator().
void VXAboutWC::buildViews() {
    const auto [backgroundContainer, columnLayout] = addBackgroundAndColumn(window_->contentView());
    backgroundContainer_ = backgroundContainer;
    columnLayout->setContentsMargins(0, 0, 0, 22);
    columnLayout->setSpacing(6);

    headerView_ = new ColoredView;
    auto* headerLayout = new QVBoxLayout(headerView_);
    headerLayout->setContentsMargins(0, 0, 0, 10);
    titleNameLabel_ = new AttributedLabel;
    headerLayout->addWidget(titleNameLabel_, 0, Qt::AlignHCenter);
    columnLayout->addWidget(headerView_);

    velmoraIcon_ = makeButton<AboutVelmoraBtn>();
    // The size is fixed here, so the picture the configurator brings later does not move the rows
    // below.
    velmoraIcon_->setFixedSize(72, 72);
    columnLayout->addWidget(velmoraIcon_, 0, Qt::AlignHCenter);
    logoLabel_ = new AttributedLabel;
    versionLabel_ = new AttributedLabel;
    copyrightLabel_ = new AttributedLabel;
    columnLayout->addWidget(logoLabel_, 0, Qt::AlignHCenter);
    columnLayout->addWidget(versionLabel_, 0, Qt::AlignHCenter);

    // Just the height of the line is settled here; its colour and its drawing come from the
    // configurator.
    delimiter_ = new VXCustomDrawView;
    delimiter_->setFixedHeight(1);
    columnLayout->addWidget(delimiter_);

    buttonBlock_ = new QWidget;
    auto* blockLayout = new QVBoxLayout(buttonBlock_);
    // row() fills informativeLayout_, which the loop below needs and applyConfigurator() later
    // uses for spacing and removal.
    informativeStackView_ = row(informativeLayout_);
    productsButton_ = makeButton<HoverCustomButton>();
    creditsButton_ = makeButton<HoverCustomButton>();
    contactButton_ = makeButton<HoverCustomButton>();
    for (HoverCustomButton* button : {productsButton_.data(), creditsButton_.data(), contactButton_.data()}) {
        // The buttons' images (when they have them) are their backgrounds: the title lies over them.
        button->setImagePosition(ImagePosition::imageOverlaps);
        informativeLayout_->addWidget(button);
    }
    // Centring keeps the row at its own width, where it would otherwise be stretched over the
    // block.
    blockLayout->addWidget(informativeStackView_, 0, Qt::AlignHCenter);
    columnLayout->addWidget(buttonBlock_);
    columnLayout->addWidget(copyrightLabel_, 0, Qt::AlignHCenter);

    QHBoxLayout* socialLayout = nullptr;
    QWidget* socials = row(socialLayout);
    socialLayout->setSpacing(14);
    faceBookIcon_ = makeButton<HoverCustomButton>();
    youtubeIcon_ = makeButton<HoverCustomButton>();
    twitterIcon_ = makeButton<HoverCustomButton>();
    for (HoverCustomButton* icon : {faceBookIcon_.data(), youtubeIcon_.data(), twitterIcon_.data()}) {
        icon->setFixedSize(28, 28);
        socialLayout->addWidget(icon);
    }
    columnLayout->addWidget(socials, 0, Qt::AlignHCenter);

    delimiterDown_ = new VXCustomDrawView;
    delimiterDown_->setFixedHeight(1);
    columnLayout->addWidget(delimiterDown_);

    bottomStackView_ = row(bottomLayout_);
    termsButton_ = makeButton<CustomButton>();
    privacyButton_ = makeButton<CustomButton>();
    uninstallButton_ = makeButton<CustomButton>();
    for (CustomButton* button : {termsButton_.data(), privacyButton_.data(), uninstallButton_.data()}) {
        bottomLayout_->addWidget(button);
    }
    columnLayout->addWidget(bottomStackView_, 0, Qt::AlignHCenter);
    // The stretch takes up spare height at the bottom, so the rows stay together at the top.
    columnLayout->addStretch(1);

    // The actions the interface file wires.
    const std::pair<KitButton*, VXAboutButton> actions[] = {
        {productsButton_, VXAboutButton::products},   {creditsButton_, VXAboutButton::credits},
        {contactButton_, VXAboutButton::contactUs},   {velmoraIcon_, VXAboutButton::logo},
        {faceBookIcon_, VXAboutButton::facebook},     {youtubeIcon_, VXAboutButton::youtube},
        {twitterIcon_, VXAboutButton::twitter},       {termsButton_, VXAboutButton::termsConditions},
        {privacyButton_, VXAboutButton::privacyPolicy}, {uninstallButton_, VXAboutButton::howUninstall},
    };
    for (const auto& [button, which] : actions) {
        // `which` is copied into the lambda, because the array is gone by the time a press
        // arrives. With `this` as the context object, the connection ends when this object is
        // destroyed.
        connect(button, &KitButton::actionSent, this, [this, which = which] { buttonPressed(which); });
    }
    // The shortcut is a child of the window and is deleted with it. By default it acts while that
    // window is the active one.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    connect(escape, &QShortcut::activated, this, &VXAboutWC::enEscButtonPressed);

    // A starting size: applyConfigurator() keeps the width and replaces the height.
    window_->resize(420, 470);
}

void VXAboutWC::awakeFromNib() {
    // Returns at once while there is no configurator. The titles below are the ones for a window
    // with all its links; a configurator applied later can rename the contact button or take links
    // away.
    applyConfigurator();

    contactButton_->setTitle(AboutLocalizable::contactUs());
    creditsButton_->setTitle(AboutLocalizable::credits());
    productsButton_->setTitle(AboutLocalizable::moreApps());
    termsButton_->setTitle(AboutLocalizable::termsAndConditions());
    privacyButton_->setTitle(AboutLocalizable::privacyPolicy());
    uninstallButton_->setTitle(AboutLocalizable::howToUninstall());
    // The logo and the social icons get no title here, so the accessible name is what a screen
    // reader has to announce.
    velmoraIcon_->setAccessibleName(QString::fromStdString(AboutLocalizable::logoAccessibilityLabel()));
    faceBookIcon_->setAccessibleName(QString::fromStdString(AboutLocalizable::facebookBtnAccessibilityLabel()));
    youtubeIcon_->setAccessibleName(QString::fromStdString(AboutLocalizable::youtubeBtnAccessibilityLabel()));
    twitterIcon_->setAccessibleName(QString::fromStdString(AboutLocalizable::twitterBtnAccessibilityLabel()));

    // Clicks on the version label are noticed through this filter, which the destructor takes off
    // again.
    versionLabel_->installEventFilter(this);

    // The window's own control buttons come first, then the content in the order listed.
    std::vector<QObject*> children = customControlButtons(window_.get());
    for (QObject* view : std::initializer_list<QObject*>{
             titleNameLabel_, logoLabel_, versionLabel_, productsButton_, creditsButton_, contactButton_,
             copyrightLabel_, velmoraIcon_, faceBookIcon_, youtubeIcon_, twitterIcon_, termsButton_, privacyButton_,
             uninstallButton_}) {
        if (view) children.push_back(view);
    }
    setAccessibilityChildrenIfChanged(window_->contentView(), children);

    // Unlike the accessible names, these identifiers do not depend on the language, so a lookup by
    // identifier works with any translation.
    const std::pair<QWidget*, const char*> identifiers[] = {
        {window_.get(), "about.window"},
        {titleNameLabel_, "about.title.field"},
        {logoLabel_, "about.logo.field"},
        {versionLabel_, "about.version.field"},
        {copyrightLabel_, "about.copyright.field"},
        {productsButton_, "about.velmoraProducts.button"},
        {creditsButton_, "about.credits.button"},
        {contactButton_, "about.contactUs.button"},
        {bottomStackView_, "about.bottomButtons.stack"},
        {termsButton_, "about.termsConditions.button"},
        {privacyButton_, "about.privacyPolicy.button"},
        {uninstallButton_, "about.howUninstall.button"},
        {delimiter_, "about.separator.view"},
        {delimiterDown_, "about.separatorBottom.view"},
        {backgroundContainer_, "about.backgroundContainer.view"},
        {headerView_, "about.header.view"},
        {velmoraIcon_, "about.velmoraIcon.button"},
        {faceBookIcon_, "about.facebook.button"},
        {youtubeIcon_, "about.youtube.button"},
        {twitterIcon_, "about.twitter.button"},
        {informativeStackView_, "about.informativeButtons.stack"},
    };
    for (const auto& [view, identifier] : identifiers) setAccessibilityIdentifier(view, identifier);
}

// Passing none leaves the views as they are, since applyConfigurator() returns early. The buttons
// do change: from then on presses follow pressAboutButton()'s rules for a missing configurator.
void VXAboutWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator();
}

// The text is kept even without a configurator, but the label waits for one because its style
// comes from there. applyConfigurator() calls this with the configurator's own text, which
// replaces one set earlier.
void VXAboutWC::setAppReleaseVersionWithBuildNumber(std::string text) {
    appReleaseVersionWithBuildNumber_ = std::move(text);
    if (configurator_ && versionLabel_) {
        setLabel(versionLabel_, configurator_->aboutVersionLabel,
                 AboutLocalizable::versionDescription(appReleaseVersionWithBuildNumber_));
    }
}

void VXAboutWC::setBackgroundView(QWidget* view) {
    // Applying a configurator again often brings the same view. Without this test the code below
    // would schedule that view for deletion and then put it back into the window.
    if (view == backgroundView_) return;
    // The window owns what it took: a replaced view would otherwise be left without an owner.
    if (backgroundView_) {
        backgroundView_->hide();
        // Deletion waits for the event loop, so the view is hidden first and does not show next to
        // its successor in the meantime.
        backgroundView_->deleteLater();
    }
    backgroundView_ = view;
    // A null view is allowed and leaves the window without a background of its own.
    if (!view || !backgroundContainer_) return;
    addPinnedSubview(backgroundContainer_, view,
                     {LayoutAttribute::width, LayoutAttribute::height, LayoutAttribute::leading, LayoutAttribute::top});
    // Puts the view beneath its siblings in the container.
    view->lower();
}

// The localized line supplies the wording and the main bundle's entry supplies the year, if it
// names another one.
std::string VXAboutWC::copyrightText() const {
    return aboutCopyrightText(AboutLocalizable::copyright(),
                              platform::Bundle::main().objectForInfoDictionaryKey("NSHumanReadableCopyright"));
}

// Steps that store values come before the steps that use them: styles and plates first, then
// removed links and spacings, then applyConstraints(), and the window's height last. Without a
// configurator nothing is touched.
void VXAboutWC::applyConfigurator() {
    if (!configurator_ || !window_) return;
    const Configurator& c = *configurator_;
    window_->setControlsLeading(c.controlsLeading);
    window_->setControlsTop(c.controlsTop);

    // Settled once, so the window title, the logo label and the header show the same name.
    const std::string appName = aboutAppName(c.defaultAppName, BundleExtension::appName());
    window_->setWindowTitle(QString::fromStdString(AboutLocalizable::aboutApp(appName)));

    headerView_->setCornerRadius(c.cornerRadius);
    // Merely stored here; the header's margin changes in applyConstraints().
    constraints_.titleTop = c.titleTopDistance;

    for (VXCustomDrawView* separator : {delimiter_.data(), delimiterDown_.data()}) {
        separator->setBackgroundColor(c.separatorsColor);
        separator->setCustomDrawBody(c.separatorDrawBody);
    }

    setLabel(logoLabel_, c.aboutLogoLabelTitle, appName);
    // Goes through the setter, so the stored text and the label cannot differ.
    setAppReleaseVersionWithBuildNumber(c.getAppReleaseVersionWithBuildNumber);
    setLabel(titleNameLabel_, c.dialogHeaderTitle, AboutLocalizable::aboutApp(appName));
    setLabel(copyrightLabel_, c.aboutCopyrightLabel, copyrightText());

    if (c.companyIconSet) {
        velmoraIcon_->setWith(*c.companyIconSet);
    } else {
        // One picture then serves for normal, hover and pressed, and the logo does not change
        // under the pointer.
        velmoraIcon_->setWith(c.companyIcon, c.companyIcon, c.companyIcon);
    }

    const QCursor hand(Qt::PointingHandCursor);
    for (HoverCustomButton* icon : {faceBookIcon_.data(), youtubeIcon_.data(), twitterIcon_.data()}) {
        if (icon) icon->setUseCursor(hand);
    }
    applyContent(faceBookIcon_, c.faceBookIcon);
    applyContent(youtubeIcon_, c.youtubeIcon);
    applyContent(twitterIcon_, c.twitterIcon);

    for (HoverCustomButton* button : {productsButton_.data(), creditsButton_.data(), contactButton_.data()}) {
        if (!button) continue;
        // A plate and an image set exclude each other: when a plate is given, buttonsImagesSet is
        // not looked at.
        if (c.buttonsPlate) {
            applyPlate(*button, *c.buttonsPlate);
        } else {
            button->setWith(c.buttonsImagesSet);
        }
        if (c.button1Style) button->applyStyleModifier(c.button1Style);
        // Measured after button1Style has been applied, so the size hint is that of the styled
        // button. A hint 80 wide gives a minimum of 80 + 2 * 12 = 104.
        if (c.buttonsPlate) {
            // A painted plate has no picture to lend it a size: it takes room around its title.
            button->setMinimumSize(button->sizeHint().width() + 2 * kPlateTitleInset,
                                   plateHeight(*button, kPlateMinimumHeight));
        }
    }
    for (CustomButton* button : {termsButton_.data(), privacyButton_.data(), uninstallButton_.data()}) {
        // The uninstall link may have been deleted by an earlier configurator, which leaves its
        // pointer null.
        if (!button) continue;
        if (c.button2Style) button->applyStyleModifier(c.button2Style);
        button->setUseCursor(hand);
    }

    // backgroundView is a QPointer, so a view destroyed since the configurator was made arrives
    // here as null.
    setBackgroundView(c.backgroundView);
    constraints_.bottomButtonsStackRightWidth = c.bottomButtonsStackRightWidth;

    if (c.showOnlyTermsAndConditions) {
        contactButton_->setTitle(AboutLocalizable::privacyPolicy());
        privacyButton_->hide();
        uninstallButton_->hide();
    } else if (!c.haveContactUsWindow) {
        // Under the same flag pressAboutButton() opens the privacy page for this button, so title
        // and action agree. The separate privacy link would be a second way to the same page and
        // is hidden.
        contactButton_->setTitle(AboutLocalizable::privacyPolicy());
        privacyButton_->hide();
        linkRowFillsEqually_ = true;
        constraints_.bottomButtonsStackRightWidth = 90;
        constraints_.stackViewCentering = -2;
    }

    if (c.shouldHideCreditsLink && inLayout(informativeLayout_, creditsButton_)) {
        creditsButton_->setTitle("");
        informativeLayout_->removeWidget(creditsButton_);
        // A removal, not an owner's duty: the link leaves the window now, and its outlet empties.
        delete creditsButton_.data();
    }
    if (c.isHidenHowToUninstallLink && inLayout(bottomLayout_, uninstallButton_)) {
        bottomLayout_->removeWidget(uninstallButton_);
        delete uninstallButton_.data();  // a removal as above
        bottomLayout_->setSpacing(50);
    } else {
        bottomLayout_->setSpacing(qRound(c.linksButtonsSpacing));
    }

    constraints_.buttonsStackViewTop = c.buttonsStackViewTopDistance;
    constraints_.buttonsStackViewBottom = c.buttonsStackViewBottomDistance;
    constraints_.buttonsStackViewLeft = c.buttonsStackViewLeftDistance;
    constraints_.buttonsStackViewRight = c.buttonsStackViewRightDistance;
    // Layouts take whole numbers while the configurator holds doubles: 7.6 becomes 8.
    informativeLayout_->setSpacing(qRound(c.informativeButtonsSpacing));
    // Has to run before the resize below, because margins and link widths enter into the content's
    // size hint.
    applyConstraints();
    // The window is as tall as what it now shows.
    window_->resize(window_->width(), window_->contentView()->sizeHint().height());
}

// Carries the collected distances into the layouts. Qt takes margins in the order left, top,
// right, bottom, which is not the order of the configurator's fields.
void VXAboutWC::applyConstraints() {
    headerView_->layout()->setContentsMargins(0, qRound(constraints_.titleTop), 0, 10);
    buttonBlock_->layout()->setContentsMargins(qRound(constraints_.buttonsStackViewLeft),
                                               qRound(constraints_.buttonsStackViewTop),
                                               qRound(constraints_.buttonsStackViewRight),
                                               qRound(constraints_.buttonsStackViewBottom));
    // Filling equally: every link as wide as the widest.
    int widest = 0;
    // Two passes, as the widest link is known only after all have been measured: hints of 90, 140
    // and 110 give each link a minimum of 140. An item that is not a widget, such as a spacer,
    // answers null and is skipped.
    for (int i = 0; i < bottomLayout_->count(); ++i) {
        if (QWidget* link = bottomLayout_->itemAt(i)->widget()) widest = std::max(widest, link->sizeHint().width());
    }
    for (int i = 0; i < bottomLayout_->count(); ++i) {
        // When the row does not fill equally, zero lifts any minimum width a link had.
        if (QWidget* link = bottomLayout_->itemAt(i)->widget()) link->setMinimumWidth(linkRowFillsEqually_ ? widest : 0);
    }
}

int VXAboutWC::linkRowSpacing() const { return bottomLayout_->spacing(); }

int VXAboutWC::informativeRowSpacing() const { return informativeLayout_->spacing(); }

// The configurator and the action are read at the time of the press, so the connections made in
// buildViews() stay right when either is replaced.
void VXAboutWC::buttonPressed(VXAboutButton button) { pressAboutButton(button, configurator_, onContactUs_); }

// Copies the main bundle's full details, which is the default argument, and not the shorter text
// the label shows.
void VXAboutWC::versionLabelClicked() { copyAboutVersionDetails(); }

void VXAboutWC::enEscButtonPressed() { window_->close(); }

bool VXAboutWC::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a label being destroyed still sends events, and is no label any more.
    if (event->type() == QEvent::MouseButtonRelease && watched == versionLabel_ &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        versionLabelClicked();
    }
    // The base answers false, so the label still receives the click and handles it as usual.
    return QObject::eventFilter(watched, event);
}
