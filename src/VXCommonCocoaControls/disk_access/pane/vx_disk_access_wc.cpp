#include "VXCommonCocoaControls/disk_access/pane/vx_disk_access_wc.h"

#include <QEvent>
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

}  // namespace

VXDiskAccessWC::VXDiskAccessWC() {
    // The frame's own title bar is not drawn: the window shows its own title.
    window_ = new WindowWithCustomControlsImpl(window_style::closable);
    window_->setObjectName(QStringLiteral("diskAccess.window"));
    window_->resize(600, 520);
    auto* content = new QWidget;
    window_->setContentView(content);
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
    content->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) didBecomeActive();
    });
    layoutWindow();
}

VXDiskAccessWC::~VXDiskAccessWC() {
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
    cornersFixer_->setBackgroundColor(windowBGColoredView_->backgroundColor());
    windowBGColoredView_->setCornerRadius(c.windowCornerRadius);
    title_->setAttributedString(c.windowTitleStyle ? c.windowTitleStyle->attributedString(c.windowTitle)
                                                   : AttributedString::fromUtf8(c.windowTitle));
    layoutWindow();
}

void VXDiskAccessWC::setBackgroundView(QWidget* view) {
    if (backgroundView_.data() == view) return;
    if (backgroundView_) backgroundView_->setParent(nullptr);
    backgroundView_ = view;
    if (!view) return;
    view->setParent(backgroundViewContainer_);
    view->lower();
    view->setGeometry(backgroundViewContainer_->rect());
    view->show();
}

void VXDiskAccessWC::setDiskAccessContent(VXDiskAccessVC::Configurator configurator) {
    auto pane = std::make_unique<VXDiskAccessVC>();
    pane->setConfigurator(std::move(configurator));
    QWidget* view = pane->view();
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
    view->show();
}

void VXDiskAccessWC::present(QWidget* parent, bool validate, std::function<void()> completion) {
    if (!presentAction_) return;
    presented_ = true;
    presentAction_(parent, validate, window_, std::move(completion));
}

void VXDiskAccessWC::closeSelf() {
    if (window_) vx_endSheet(window_);
}

void VXDiskAccessWC::didBecomeActive() {
    if (VXFullDiskAccessManager::fullAccessGranted()) closeSelf();
}

bool VXDiskAccessWC::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) layoutWindow();
    return QObject::eventFilter(watched, event);
}

void VXDiskAccessWC::layoutWindow() {
    if (!window_ || !window_->contentView()) return;
    const QRect all = window_->contentView()->rect();
    windowBGColoredView_->setGeometry(all);
    windowBGColoredView_->lower();
    // Squares the bottom corners that the rounded background leaves open under a sheet's edge.
    const double radius = configurator_ ? configurator_->windowCornerRadius : 0;
    cornersFixer_->setGeometry(0, all.height() - int(radius), all.width(), int(radius));
    cornersFixer_->stackUnder(backgroundViewContainer_);
    backgroundViewContainer_->setGeometry(all);
    title_->setGeometry(0, kTitleTop, all.width(), kTitleHeight);
    contentContainer_->setGeometry(0, kContentTop, all.width(), all.height() - kContentTop);
    if (backgroundView_) backgroundView_->setGeometry(backgroundViewContainer_->rect());
    if (content_) content_->setGeometry(contentContainer_->rect());
}
