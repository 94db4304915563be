/*
 * Assembles the preferences window's content: title, toolbar and one pane at a time. A selection
 * travels from selectTab or a click to the toolbar, from there through toolBarDelegate_ to
 * toolBarDidSelectItem, and on to showTab, which refreshes the pane and puts it into
 * tabContainerView_. This view owns both panes for its whole life, so the one not shown has no
 * parent but still exists.
 */
#include "app/preferences/preferences_main_view.h"

#include <QGuiApplication>

#include "VXCocoaPackage/drawing/ui_constants.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCocoaPackage/plumbing/view_extension.h"
#include "VXCommonCocoaControls/preferences/tool_bar_selection_forwarder.h"
#include "app/preferences/preferences_toolbar_generator.h"
#include "design_tokens/figma_color.h"
#include "localization/preferences_localizable.h"
#include "platform/system_version.h"
#include "widgets/text_style_applier_generator.h"

namespace {

constexpr int kTitleLeading = 52;  // right of the window's close button
constexpr int kToolBarHeight = 73;
constexpr int kToolBarMinWidth = 224;

}  // namespace

std::optional<PreferencesMainViewTab> preferencesMainViewTab(int rawValue) {
    if (rawValue == 0) return PreferencesMainViewTab::general;
    if (rawValue == 1) return PreferencesMainViewTab::grantAccess;
    return std::nullopt;
}


PreferencesMainView::PreferencesMainView(QWidget* parent)
    : PopupWindowMainView(parent),
      generalView_(std::make_unique<PreferencesGeneralView>()),
      grantAccessView_(std::make_unique<PreferencesGrantAccessView>()),
      toolBar_(PreferencesToolBarGenerator::makeToolBar()),
      contentVC_(GrantAccessFactory::generateGrantAccessVC()),
      toolBarDelegate_(std::make_shared<ToolBarSelectionForwarder>(
          this, [this](std::optional<int> index) { toolBarDidSelectItem(index); })) {
    titlebarBackgroundView_ = new ColoredView(this);
    windowTitle_ = new AttributedLabel(this);
    toolBarContainerView_ = new QWidget(this);
    tabContainerView_ = new QWidget(this);
    // The header band paints the title bar's rounded top; the title bar's own background takes
    // the rest of it. The title sits on the row of the window's buttons, the toolbar in the
    // middle of the bar (placed on resize), the panes below.
    const double radius = ORXUIConstants::popupCornerRadius;
    // The band starts at the corner radius and is that much shorter than the bar, so it ends at
    // 89, where the tab container begins. With a radius of 10 it would start at 10 and be 79 high.
    activateConstraints({equalConstraint(titlebarBackgroundView_, LayoutAttribute::left, this),
                         equalConstraint(titlebarBackgroundView_, LayoutAttribute::width, this),
                         equalConstraint(titlebarBackgroundView_, LayoutAttribute::top, this, radius),
                         fixedConstraint(titlebarBackgroundView_, LayoutAttribute::height, kTitleBarHeight - radius),
                         equalConstraint(windowTitle_, LayoutAttribute::left, this, kTitleLeading),
                         equalConstraint(windowTitle_, LayoutAttribute::top, this, 13),
                         fixedConstraint(windowTitle_, LayoutAttribute::height, 24),
                         fixedConstraint(windowTitle_, LayoutAttribute::width, 120),
                         equalConstraint(tabContainerView_, LayoutAttribute::left, this),
                         equalConstraint(tabContainerView_, LayoutAttribute::width, this),
                         equalConstraint(tabContainerView_, LayoutAttribute::top, this, kTitleBarHeight),
                         equalConstraint(tabContainerView_, LayoutAttribute::bottom, this)});
    awakeFromNib();
}

PreferencesMainView::~PreferencesMainView() {
    // The panes and the toolbar are this view's to delete, not the containers'.
    if (generalView_) generalView_->setParent(nullptr);
    if (grantAccessView_) grantAccessView_->setParent(nullptr);
    if (toolBar_ && toolBar_->isViewLoaded()) toolBar_->view()->setParent(nullptr);
}

void PreferencesMainView::awakeFromNib() {
    const std::string title = platform::SystemVersion::isAtLeast(13) ? PreferencesLocalizable::preferencesWindowTitleWithSettings()
                                                                     : PreferencesLocalizable::preferencesWindowTitle();
    const auto style = TextStyleApplierGenerator::makeStyledTextBridge(FigmaTextStyle::title3, FigmaColor::color(1004));
    windowTitle_->setAttributedString(style->convertString(style->prepareString(title)));

    // Attached after tabContainerView_ exists, because a reported selection ends in showTab, which
    // fills that container.
    toolBar_->setDelegate(toolBarDelegate_);
    addSubviewWithInsets(toolBarContainerView_, toolBar_->view());

    QPointer<PreferencesMainView> self(this);
    // Only the change to the active state passes; with this view as the context, Qt drops the
    // connection when the view is destroyed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [self](Qt::ApplicationState state) {
        if (self && state == Qt::ApplicationActive) self->didBecomeActive();
    });

    setCornerRadius(ORXUIConstants::popupCornerRadius);
    setDrawHeader(true);
    setHeaderHeight(kTitleBarHeight);
    setHeaderColor(FigmaColor::color(953));
    setBackgroundColor(FigmaColor::color(933));
    // The same colour as the header set above, so that the two surfaces read as one bar; change
    // both together.
    titlebarBackgroundView_->setBackgroundColor(FigmaColor::color(953));
    setSolidBorderWidth(0.5);
    setSolidBorder(FigmaColor::color(996));

    setAccessibilityIdentifier(windowTitle_, "preferencesMain.title.label");
    const std::pair<int, const char*> items[] = {{0, "preferences.generalTab.button"},
                                                 {1, "preferences.diskAccessTab.button"}};
    for (const auto& [index, identifier] : items) {
        if (QWidget* item = toolBar_->itemView(index)) setAccessibilityIdentifier(item, identifier);
    }
}

void PreferencesMainView::resizeEvent(QResizeEvent* event) {
    PopupWindowMainView::resizeEvent(event);
    // A toolbar hint of 200 is raised to 224, which in a view 700 wide puts the container at x =
    // 238; top is (89 - 73) / 2 = 8.
    const int width = std::max(toolBar_->view()->sizeHint().width(), kToolBarMinWidth);
    const int top = (int(kTitleBarHeight) - kToolBarHeight) / 2;
    toolBarContainerView_->setGeometry((this->width() - width) / 2, top, width, kToolBarHeight);
}

void PreferencesMainView::selectTab(PreferencesMainViewTab tab) {
    selectedTab_ = tab;
    // No pane is shown here directly: the toolbar reports the change, and showTab follows from
    // that.
    toolBar_->setSelectedIndex(int(tab));
}

void PreferencesMainView::loadPanesDefaultInformation() {
    generalView_->loadDefaultInformation();
    grantAccessView_->loadDefaultInformation();
}

void PreferencesMainView::didBecomeActive() { grantAccessView_->applicationDidBecomeActive(); }

void PreferencesMainView::toolBarDidSelectItem(std::optional<int> index) {
    if (index && preferencesMainViewTab(*index)) showTab(*index);
}

void PreferencesMainView::showTab(int index) {
    // Direct children only: a recursive search would also tear the controls out of the panes. The
    // children are detached, not deleted, because the unique_ptr members own them. The list is a
    // copy, so reparenting does not disturb the loop.
    for (QWidget* child : tabContainerView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
    }
    QWidget* pane = nullptr;
    // Every index other than 1 means General. The pane is refreshed before it is attached, so it
    // appears with current content.
    if (index == 1) {
        grantAccessView_->updateData();
        pane = grantAccessView_.get();
    } else {
        generalView_->updateData();
        pane = generalView_.get();
    }
    addToContainer(pane, tabContainerView_);
    // The pane was hidden when it was last taken out, and attaching a hidden widget does not by
    // itself show it.
    pane->show();
}

void PreferencesMainView::onPressCloseButton() {
    // window() is the top-level widget above this view, or the view itself when it has no parent.
    if (QWidget* w = window()) w->close();
}
