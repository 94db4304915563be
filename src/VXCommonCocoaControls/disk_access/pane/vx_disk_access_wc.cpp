/*
 * Runs the window around the disk access pane: its own title, background layers and one content
 * view. setConfigurator styles the window, while setDiskAccessContent builds a pane and setContent
 * takes a ready view; both end in placeContent. present hands the window to presentAction_, and
 * from then on the destructor leaves its deletion to the sheet layer. The window ends its sheet
 * through closeSelf, either from the close button or when the application becomes active and full
 * access has been granted.
 */
#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_wc.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>

#include "VXCocoaPackage/controls/attributed_label.h"
#include "VXCocoaPackage/painted/colored_view.h"
#include "VXCocoaPackage/plumbing/full_disk_access_manager.h"
#include "VXCocoaPackage/sheets/window_sheets.h"
#include "VXCocoaPackage/windows/window_with_custom_controls.h"

namespace {

constexpr int kTitleTop = 18;
constexpr int kTitleHeight = 22;
constexpr int kContentTop = 48;

// A container whose one child fills it; it asks the window for no size of its own.
void fillWithOneChild(QWidget* container) {
    container->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* fill = new QVBoxLayout(container);
    fill->setContentsMargins(0, 0, 0, 0);
}

}  // namespace

VXDiskAccessWC::VXDiskAccessWC() {
    // The frame's own title bar is not drawn: the window shows its own title.
    window_ = new WindowWithCustomControlsImpl(window_style::closable);
    window_->setObjectName(QStringLiteral("diskAccess.window"));
    window_->resize(600, 520);
    auto* content = new QWidget;
    window_->setContentView(content);
    // Creation order is also stacking order, since Qt draws later siblings over earlier ones:
    // colour, corner patch, the caller's background, content, title.
    windowBGColoredView_ = new ColoredView(content);
    cornersFixer_ = new ColoredView(content);
    backgroundViewContainer_ = new QWidget(content);
    contentContainer_ = new QWidget(content);
    title_ = new AttributedLabel(content);
    const std::pair<QWidget*, const char*> names[] = {
        {contentContainer_, "diskAccess.content.container"},
        {backgroundViewContainer_, "diskAccess.backgroundView.container"},
        {windowBGColoredView_, "diskAccess.windowBackground.view"},
        {cornersFixer_, "diskAccess.cornersFixer.view"},
        {title_, "diskAccess.title.field"},
    };
    for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));
    // The backdrops, the squaring patch and the caller's background share the rows' cell, under them.
    auto* stack = new QGridLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(windowBGColoredView_, 0, 0);
    stack->addWidget(cornersFixer_, 0, 0, Qt::AlignBottom);
    stack->addWidget(backgroundViewContainer_, 0, 0);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(0, kTitleTop, 0, 0);
    // Makes the content start at kContentTop: 18 above the title, 22 for the title and 48 - 18 -
    // 22 = 8 between the two.
    rows->setSpacing(kContentTop - kTitleTop - kTitleHeight);
    title_->setFixedHeight(kTitleHeight);
    rows->addWidget(title_);
    rows->addWidget(contentContainer_, 1);
    stack->addLayout(rows, 0, 0);
    fillWithOneChild(backgroundViewContainer_);
    fillWithOneChild(contentContainer_);
    // With this as the context object, Qt drops the connection when the controller is destroyed,
    // so the lambda cannot run on a dead one.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) didBecomeActive();
    });
    layoutWindow();
}

VXDiskAccessWC::~VXDiskAccessWC() {
    // Detached first, so that deleting the window does not delete the content view along with it
    // as a child.
    if (content_) content_->setParent(nullptr);
    diskAccessVC_.reset();
    // A presented window is the sheet layer's to delete.
    if (window_ && !presented_) delete window_.data();
}

void VXDiskAccessWC::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator();
}

void VXDiskAccessWC::applyConfigurator() {
    if (!configurator_ || !window_) return;
    const Configurator& c = *configurator_;
    window_->setControlsLeading(c.controlsLeading);
    window_->setControlsTop(c.controlsTop);
    window_->setTarget(WindowButtonKind::close, this, [this](QObject*) { closeSelf(); });
    setBackgroundView(c.backgroundView);
    windowBGColoredView_->setBackgroundColor(c.bgColor.value_or(Color(0, 0, 0, 0)));
    // Takes the same colour as the background, so the strip blends into it and only the corners
    // look filled.
    cornersFixer_->setBackgroundColor(windowBGColoredView_->backgroundColor());
    windowBGColoredView_->setCornerRadius(c.windowCornerRadius);
    title_->setAttributedString(c.windowTitleStyle ? c.windowTitleStyle->attributedString(c.windowTitle)
                                                   : AttributedString::fromUtf8(c.windowTitle));
    layoutWindow();
}

// The old view is detached, not deleted, so whoever supplied it must still dispose of it. Passing
// the current view again changes nothing, and passing null just empties the container.
void VXDiskAccessWC::setBackgroundView(QWidget* view) {
    if (backgroundView_.data() == view) return;
    if (backgroundView_) backgroundView_->setParent(nullptr);
    backgroundView_ = view;
    if (!view) return;
    view->setParent(backgroundViewContainer_);
    view->lower();
    view->setGeometry(backgroundViewContainer_->rect());
    backgroundViewContainer_->layout()->addWidget(view);
    view->show();
}

void VXDiskAccessWC::setDiskAccessContent(VXDiskAccessVC::Configurator configurator) {
    auto pane = std::make_unique<VXDiskAccessVC>();
    pane->setConfigurator(std::move(configurator));
    QWidget* view = pane->view();
    // Forgets the old pane's view before the assignment below destroys that pane; placeContent
    // would otherwise try to detach a view whose controller is already gone. Content that came
    // through setContent stays recorded, so placeContent detaches it.
    if (content_ && diskAccessVC_ && content_ == diskAccessVC_->view()) content_ = nullptr;
    diskAccessVC_ = std::move(pane);
    placeContent(view);
}

void VXDiskAccessWC::setContent(QWidget* view) { placeContent(view); }

void VXDiskAccessWC::placeContent(QWidget* view) {
    if (content_ && content_ != view) content_->setParent(nullptr);
    content_ = view;
    if (!view) return;
    view->setParent(contentContainer_);
    view->setGeometry(contentContainer_->rect());
    // Placing the same view again must not add a second layout item for it.
    if (contentContainer_->layout()->indexOf(view) < 0) contentContainer_->layout()->addWidget(view);
    view->show();
}

void VXDiskAccessWC::present(QWidget* parent, bool validate, std::function<void()> completion) {
    // Without a presentAction_ nothing is shown and the completion is not called. presented_ stays
    // false, so the destructor still deletes the window.
    if (!presentAction_) return;
    presented_ = true;
    presentAction_(parent, validate, window_, std::move(completion));
}

void VXDiskAccessWC::closeSelf() {
    if (window_) vx_endSheet(window_);
}

void VXDiskAccessWC::didBecomeActive() {
    // Checked at each activation, so a user who grants access in another application finds the
    // sheet closing on return.
    if (VXFullDiskAccessManager::fullAccessGranted()) closeSelf();
}

void VXDiskAccessWC::layoutWindow() {
    if (!window_ || !window_->contentView()) return;
    // Squares the bottom corners that the rounded background leaves open under a sheet's edge.
    const double radius = configurator_ ? configurator_->windowCornerRadius : 0;
    // The strip is as high as the corner radius, with fractions cut off, and has no height before
    // a configurator is set or when the radius is 0.
    cornersFixer_->setFixedHeight(int(radius));
}
