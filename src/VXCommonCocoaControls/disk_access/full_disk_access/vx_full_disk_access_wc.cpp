/*
 * Builds one fixed-width window at construction and restyles it from each configurator: texts,
 * background, link button and icon frame first, then the height that follows from them. The same
 * window is shown as a sheet or as a free window centred on the parent, and the two end
 * differently, since a sheet's window belongs to the sheet layer. The window pointer is therefore
 * weak and tested before the steps that need it. Activation with access, the close button, Escape
 * and a drag that ends with access all lead to closeSelf().
 */
#include "VXCommonCocoaControls/disk_access/full_disk_access/vx_full_disk_access_wc.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCocoaPackage/plumbing/window_drag_views.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCommonCocoaControls/disk_access/full_disk_access/full_disk_access_window_localizable.h"
#include "VXCommonCocoaControls/text_views/vx_text_view_container.h"
#include "foundation/display_name_cacher.h"
#include "foundation/workspace_helpers.h"
#include "platform/system_version.h"

namespace {

using L = FullDiskAccessWindowLocalizable;

constexpr int kWidth = 600;
constexpr int kSide = 32;
constexpr int kTop = 52;
constexpr int kLogoFrame = 136;
constexpr int kLogoWidth = 88;
// Room above and below the icon for its bounce.
constexpr int kLogoHeight = 136;
// The text column starts at 32 + 136 + 28 = 196, which leaves 600 - 196 - 32 = 372 for the texts.
constexpr int kTextLeft = kSide + kLogoFrame + 28;

}  // namespace

VXFullDiskAccessWC::VXFullDiskAccessWC(bool showAsSheet, bool isMovable)
    : showAsSheet_(showAsSheet), isMovable_(isMovable) {
    // With this object as the context, Qt drops the connection when the controller is destroyed,
    // so the lambda is not called on a dead object.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) didBecomeActive();
    });
    buildWindow();
}

VXFullDiskAccessWC::~VXFullDiskAccessWC() {
    if (!window_) return;
    // The icon view lives until its window is deleted, which can be after this destructor; a
    // listener left in place would point to a destroyed controller.
    logoImageView_->setListener(nullptr);
    // A window up as a sheet is the sheet layer's; it goes when the sheet ends.
    if (inSheet_) {
        vx_endSheet(window_);
        return;
    }
    window_->hide();
    // Deletion waits for the event loop, so a controller destroyed from inside one of the window's
    // own handlers does not take away a widget whose code is still running.
    window_->deleteLater();
}

void VXFullDiskAccessWC::buildWindow() {
    // The window draws its own close button: the frame shows none of its own.
    auto* window = new WindowWithCustomControlsImpl(window_style::titled | window_style::closable);
    // Held weakly: when the sheet layer deletes the window this turns null, and the raw child
    // pointers must not be used from then on.
    window_ = window;
    window->setAttribute(Qt::WA_TranslucentBackground);
    auto* content = new ColoredView;
    content->setBackgroundColor(std::nullopt);
    window->setContentView(content);
    content_ = content;
    mainViewContainer_ = new QWidget(content);
    logoContainer_ = new ColoredView(mainViewContainer_);
    logoImageView_ = new VXJumpingDraggableLogoView(logoContainer_);
    titleLabel_ = new AttributedLabel(mainViewContainer_);
    subtitleLabel_ = new AttributedLabel(mainViewContainer_);
    textView_ = new VXTextViewContainer(mainViewContainer_);
    readMoreButton_ = new VXFullDiskAccessWCLinkButton(mainViewContainer_);
    // What the interface file holds before any configurator.
    titleLabel_->setAttributedString(AttributedString::fromUtf8(L::windowTitle()));
    subtitleLabel_->setAttributedString(AttributedString::fromUtf8(L::windowSubtitle()));
    readMoreButton_->setTitle(L::readMoreBtnTitle());
    textView_->disableTextSelection();
    // Every child and its first text must exist by now: the layouts take the widgets, and
    // layoutWindow() below measures the texts.
    layOutContent(content);
    connect(readMoreButton_, &KitButton::actionSent, this, &VXFullDiskAccessWC::readMorePressed);
    windowDidLoad();
    window->resize(kWidth, 320);
    layoutWindow();
}

void VXFullDiskAccessWC::windowDidLoad() {
    const std::pair<QWidget*, const char*> names[] = {
        {titleLabel_, "fullDiskAccess.title.field"},
        {subtitleLabel_, "fullDiskAccess.subtitle.field"},
        {readMoreButton_, "fullDiskAccess.readMore.button"},
        {logoImageView_, "fullDiskAccess.logo.image"},
        {textView_, "fullDiskAccess.description.textView"},
        {logoContainer_, "fullDiskAccess.logo.container"},
        {mainViewContainer_, "fullDiskAccess.mainView.container"},
    };
    for (const auto& [widget, name] : names) setAccessibilityIdentifier(widget, name);
}

void VXFullDiskAccessWC::setConfigurator(std::optional<Configurator> configurator) {
    // Kept because openLink() reads the link from here at each press; apply() on its own changes
    // the looks but not the link. With no configurator the window stays as it was, yet the button
    // then opens nothing.
    configurator_ = std::move(configurator);
    apply(configurator_);
}

void VXFullDiskAccessWC::apply(const std::optional<Configurator>& given) {
    if (!given || !window_) return;
    const Configurator& c = *given;
    logoImageView_->setListener(this);
    logoImageView_->setBundle(c.bundle);
    setupWindow(c);
    installBackgroundView(c.backgroundView);
    titleLabel_->setAttributedString(attributedStringOrPlain(c.titleStyle, L::windowTitle()));
    updateSubtitle(c);
    updateDescription(c);
    updateReadMoreButton(c);
    updateLogoContainer(c);
    // Last, since the texts and the visibility set above decide the sizes.
    layoutWindow();
}

void VXFullDiskAccessWC::setupWindow(const Configurator& c) {
    // Moved by a press on its background only when movable.
    window_->setProperty(kMouseDownCanMoveWindowProperty, isMovable_);
    static_cast<ColoredView*>(window_->contentView())->setCornerRadius(c.windowCornerRadius);
    // Level 0 is ordinary, level 3 floats. Qt hides a visible widget when its window flags change,
    // so the flag is touched only when it differs.
    const bool floating = c.windowLevel > kNormalWindowLevel;
    if (window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != floating)
        window_->setWindowFlag(Qt::WindowStaysOnTopHint, floating);
    window_->setTarget(WindowButtonKind::close, this, [this](QObject*) { closeSelf(); });
    window_->setKeyEquivalent(WindowButtonKind::close, "Esc");
    window_->setControlsTop(c.windowControlsTop);
    window_->setControlsLeading(c.windowControlsLeading);
}

void VXFullDiskAccessWC::installBackgroundView(QWidget* view) {
    replaceSlotView(backgroundView_, view, mainViewContainer_, [](QWidget* added, QWidget* container) {
        placeAtContainerBounds(added, container);
        // In the rows' cell, so that it follows the container's size and never sets it.
        added->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        static_cast<QGridLayout*>(container->layout())->addWidget(added, 0, 0);
    });
}

void VXFullDiskAccessWC::updateSubtitle(const Configurator& c) {
    subtitleLabel_->setVisible(c.showSubtitle);
    // Without a style the label keeps the text it has: the plain one from buildWindow(), or what
    // an earlier configurator styled.
    if (c.subtitleStyle) subtitleLabel_->setAttributedString(c.subtitleStyle->attributedString(L::windowSubtitle()));
}

std::string VXFullDiskAccessWC::appName(const platform::Bundle& bundle) {
    if (std::optional<std::string> name = bundle.stringForInfoKey("CFBundleName")) return *name;
    return DisplayNameCacher::vx_displayNameAtPath(bundle.bundlePath());
}

void VXFullDiskAccessWC::updateDescription(const Configurator& c) {
    if (c.linkTextAttributes) textView_->setLinkTextAttributes(*c.linkTextAttributes);
    // The name enters tagged text: "<b>" in it must stay text.
    const std::string name = appName(c.bundle);
    const std::string escaped = c.generalTextStyle ? c.generalTextStyle->escapedText(name) : name;
    const std::string text = platform::SystemVersion::isAtLeast(13) ? L::windowDescriptionNewWithAppName(escaped)
                                                                    : L::windowDescriptionOldWithAppName(escaped);
    textView_->setText(attributedStringOrPlain(c.generalTextStyle, text));
}

void VXFullDiskAccessWC::updateReadMoreButton(const Configurator& c) {
    readMoreButton_->setVisible(c.showLinkButton);
    if (c.linkStyle) readMoreButton_->setAttributedTitle(c.linkStyle->attributedString(L::readMoreBtnTitle()));
}

void VXFullDiskAccessWC::updateLogoContainer(const Configurator& c) {
    const LogoContainerConfigurator& logo = c.logoContainerConfig;
    logoContainer_->setBackgroundColor(logo.backgroundColor);
    logoContainer_->setCornerRadius(logo.cornerRadius);
    logoContainer_->setBorderColor(logo.borderColor);
    logoContainer_->setBorderWidth(logo.borderWidth);
    // The shadow is made once and found again by later configurators, while the colours and
    // borders above are set each time.
    if (!qobject_cast<QGraphicsDropShadowEffect*>(logoImageView_->graphicsEffect())) {
        auto* shadow = new QGraphicsDropShadowEffect(logoImageView_);
        shadow->setBlurRadius(9);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(0, 0, 0, qRound(0.12 * 255)));
        logoImageView_->setGraphicsEffect(shadow);
    }
}

void VXFullDiskAccessWC::startLogoAnimation() { logoImageView_->startJumping(); }

void VXFullDiskAccessWC::openLink() {
    if (configurator_ && configurator_->linkToOpen) VXWorkspace::openURL(*configurator_->linkToOpen);
}

void VXFullDiskAccessWC::show(QWidget* parent, std::function<void()> completion) {
    if (!window_ || !parent) {
        if (completion) completion();
        return;
    }
    // The flag is set once and never cleared, so showing the window again does not restart the
    // bounce.
    if (!isAnimating_) {
        startLogoAnimation();
        isAnimating_ = true;
    }
    if (showAsSheet_) {
        // Shown again while up: one sheet, which ends with the latest completion.
        *sheetCompletion_ = std::move(completion);
        // For example, show(p, A) and then show(p, B) while the sheet is up: B has replaced A in
        // the shared slot, so A never runs and B runs once at the end.
        if (inSheet_) return;
        inSheet_ = true;
        // The window is the sheet layer's from here; it deletes it when the sheet ends.
        QPointer<VXFullDiskAccessWC> self(this);
        // The closure shares the slot and only watches the controller, so the completion still
        // runs when the controller was destroyed before the sheet ended.
        vx_beginSheet(parent, window_, [self, pending = sheetCompletion_] {
            if (self) self->inSheet_ = false;
            // The slot is emptied before the call, so one completion cannot run twice.
            if (std::function<void()> completion = std::exchange(*pending, nullptr)) completion();
        });
        return;
    }
    if (window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
        if (completion) completion();
        return;
    }
    // Centred on the parent, in the parent's screen coordinates (the same either way up).
    const QRect frame = parent->window()->frameGeometry();
    // A parent at x = 100 and 1000 wide puts the 600 wide window at 100 + 400 / 2 = 300; over a
    // narrower parent it overhangs evenly.
    window_->move(frame.x() + (frame.width() - window_->width()) / 2, frame.y() + (frame.height() - window_->height()) / 2);
    window_->show();
    if (completion) completion();
}

void VXFullDiskAccessWC::closeSelf() {
    // After a sheet has ended its window may be gone, and activation can still call this.
    if (!window_) return;
    if (showAsSheet_) {
        vx_endSheet(window_);
        return;
    }
    window_->close();
}

void VXFullDiskAccessWC::didBecomeActive() {
    if (VXFullDiskAccessManager::fullAccessGranted()) closeSelf();
}

namespace {

// `view` under a gap of `top` that goes with it when it hides.
QLayout* withGapAbove(QWidget* view, int top) {
    auto* box = new QVBoxLayout;
    // The gap is a margin of the nested layout, which counts as empty when its only widget is
    // hidden and then takes no room. Spacing added to the outer column would stay.
    box->setContentsMargins(0, top, 0, 0);
    box->addWidget(view, 0, Qt::AlignLeft);
    return box;
}

void relayOut(QWidget* view) {
    // activate() does nothing on a layout that still counts as activated, so it is invalidated
    // first. The view must have a layout.
    view->layout()->invalidate();
    view->layout()->activate();
}

}  // namespace

void VXFullDiskAccessWC::layOutContent(QWidget* content) {
    auto* fill = new QVBoxLayout(content);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(mainViewContainer_);
    // The caller's background takes the same cell as the rows, under them.
    auto* stack = new QGridLayout(mainViewContainer_);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kSide, kTop, kSide, kSide);
    row->setSpacing(kTextLeft - kSide - kLogoFrame);
    logoContainer_->setFixedSize(kLogoFrame, kLogoFrame);
    // Placed by hand, with no layout: x = (136 - 88) / 2 = 24 and y = 0, so the view spans the
    // whole height of the frame.
    logoImageView_->setGeometry((kLogoFrame - kLogoWidth) / 2, (kLogoFrame - kLogoHeight) / 2, kLogoWidth, kLogoHeight);
    row->addWidget(logoContainer_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(titleLabel_);
    column->addLayout(withGapAbove(subtitleLabel_, 4));
    column->addSpacing(14);
    column->addWidget(textView_);
    column->addLayout(withGapAbove(readMoreButton_, 10));
    // Takes up the rest when the texts are shorter than the 136 of the icon frame, keeping them at
    // the top.
    column->addStretch(1);
    row->addLayout(column);
    stack->addLayout(row, 0, 0);
}

void VXFullDiskAccessWC::layoutWindow() {
    if (!window_ || !content_) return;
    // Fixed sizes from the texts; the layout places them and its hint is the window's height.
    const int textWidth = kWidth - kTextLeft - kSide;
    titleLabel_->setFixedSize(textWidth, std::max(26, titleLabel_->heightForWidth(textWidth)));
    subtitleLabel_->setFixedSize(textWidth, std::max(18, subtitleLabel_->heightForWidth(textWidth)));
    textView_->setFixedSize(textWidth, std::max(20, textView_->heightForWidth(textWidth)));
    readMoreButton_->setFixedSize(std::min(textWidth, readMoreButton_->sizeHint().width() + 4), 22);
    // The nested rows keep their old hints until their layouts are activated again, inner first.
    relayOut(mainViewContainer_);
    relayOut(content_);
    // Margins included: with texts shorter than the icon frame this is 52 + 136 + 32 = 220, the
    // least it can be.
    const int height = content_->layout()->totalSizeHint().height();
    if (window_->size() != QSize(kWidth, height)) window_->setFixedSize(kWidth, height);
    // A hidden window lays out only when shown; the caller's background is asked for its size before.
    for (QWidget* level : {static_cast<QWidget*>(window_.data()), content_.data(), mainViewContainer_}) relayOut(level);
}
