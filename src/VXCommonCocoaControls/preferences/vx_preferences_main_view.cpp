/*
 * Builds a title, a toolbar container and a tab container in one column, and swaps the tab
 * container's content as the toolbar's selection changes. A selection comes through the forwarder
 * to toolBarDidSelectItem(), which sends the content its message, lets showTabContent() put it in
 * place of the old one and then runs the callback. Tab contents and the toolbar's view are only
 * borrowed, so they are unparented, not deleted. A selection shows nothing until setToolBar() has
 * been called.
 */
#include "VXCommonCocoaControls/preferences/vx_preferences_main_view.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "VXCocoaPackage/buttons/kit_button.h"
#include "VXCocoaPackage/plumbing/pin_layout.h"
#include "VXCommonCocoaControls/preferences/common_preferences_localizable.h"
#include "VXCommonCocoaControls/preferences/tool_bar_selection_forwarder.h"

namespace {

// Marks the empty content the container made itself (and so deletes when it leaves).
constexpr const char* kOwnEmptyContent = "vxPreferencesOwnEmptyContent";

}  // namespace


VXPreferencesMainView::VXPreferencesMainView(QWidget* parent)
    : NSViewWindowDraggable(parent), toolBarDelegate_(std::make_shared<ToolBarSelectionForwarder>(
          this, [this](std::optional<int> index) { toolBarDidSelectItem(index); })) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleBar = new QWidget;
    titleBar->setFixedHeight(52);
    auto* titleRow = new QVBoxLayout(titleBar);
    titleRow->setContentsMargins(84, 0, 24, 0);
    windowTitle_ = new AttributedLabel;
    titleRow->addWidget(windowTitle_, 0, Qt::AlignVCenter);
    column->addWidget(titleBar);
    toolBarContainerView_ = new QWidget;
    column->addWidget(toolBarContainerView_);
    tabContainerView_ = new QWidget;
    column->addWidget(tabContainerView_, 1);

    // Carriers of the window's key equivalents; never shown, so never announced.
    hiddenCloseButton_ = new KitButton(this);
    hiddenTabSwitchButton_ = new KitButton(this);
    hiddenCloseButton_->hide();
    hiddenTabSwitchButton_->hide();
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &VXPreferencesMainView::onCmdWKeyPressed);
    // Comes last because it writes to the title label and the tab container made above.
    awakeFromNib();
}

// QWidget's destructor deletes the children it still has, so borrowed views must leave first. The
// toolbar's view is released only if it still sits in this view's container.
VXPreferencesMainView::~VXPreferencesMainView() {
    removeTabContents();
    if (toolBar_ && toolBar_->isViewLoaded() && toolBar_->view()->parentWidget() == toolBarContainerView_) {
        toolBar_->view()->setParent(nullptr);
    }
}

void VXPreferencesMainView::awakeFromNib() {
    windowTitle_->setAttributedString(AttributedString(QString::fromStdString(CommonPreferencesLocalizable::windowTitle())));
    tabContainerView_->setAccessibleName(QString::fromStdString(CommonPreferencesLocalizable::prefTabContentAccessibilityLabel()));
}

void VXPreferencesMainView::setToolBar(SignedIconsToolBarViewController* toolBar) {
    if (toolBar_ && toolBar_->isViewLoaded()) toolBar_->view()->setParent(nullptr);
    toolBar_ = toolBar;
    if (!toolBar) return;
    toolBar->setDelegate(toolBarDelegate_);
    addSubviewWithInsets(toolBarContainerView_, toolBar->view());
}

void VXPreferencesMainView::setConfigurator(std::optional<Configurator> configurator) {
    configurator_ = std::move(configurator);
    applyConfigurator();
}

void VXPreferencesMainView::applyConfigurator() {
    // Clearing the configurator leaves the title style and widths applied last in place.
    if (!configurator_) return;
    const std::string title = CommonPreferencesLocalizable::windowTitle();
    if (const auto& style = configurator_->windowTitleStyle) {
        // The title is plain text, so it is prepared before the generator reads it as tagged text.
        windowTitle_->setAttributedString(style->attributedString(style->preparedString(title)));
    }
    if (const auto width = configurator_->expectedWidth) {
        widthConstraintOptional_.constant = *width;
        widthConstraintGreaterThan_.constant = *width;
        setMinimumWidth(int(*width));
    }
}

void VXPreferencesMainView::removeTabContents() {
    if (!tabContainerView_) return;
    // The loop runs over a list of its own, so deleting or unparenting a child does not disturb
    // it.
    for (QWidget* child : tabContainerView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->property(kOwnEmptyContent).toBool()) {
            delete child;
        } else {
            child->hide();
            child->setParent(nullptr);
        }
    }
}

void VXPreferencesMainView::showTabContent(QWidget* view) {
    removeTabContents();
    addSubviewWithInsets(tabContainerView_, view);
    // Content taken out earlier was hidden explicitly, and would stay hidden in its parent without
    // this call.
    view->show();
}

void VXPreferencesMainView::toolBarDidSelectItem(std::optional<int> index) {
    // An index outside the items is treated like no selection: the area is cleared and the
    // callback does not run.
    if (!index || !toolBar_ || *index < 0 || std::size_t(*index) >= toolBar_->items().size()) {
        removeTabContents();
        return;
    }
    const SignedIconsToolBarItem& item = toolBar_->items()[std::size_t(*index)];
    // What is remembered is the index, not the content: the insertion succeeds once per index, so
    // opening 1, 0, 1 gives load, load, update.
    const bool firstOpening = openedTabs_.insert(*index).second;
    const auto send = [firstOpening](PreferencesViewProtocol& tab) {
        if (firstOpening) {
            tab.loadDefaultInformation();
        } else {
            tab.updateData();
        }
    };
    QWidget* content = nullptr;
    if (auto* controller = dynamic_cast<VXPreferencesTabViewController*>(item.tabVC.get())) {
        content = controller->view();
        send(*controller);
    } else if (auto* view = dynamic_cast<QWidget*>(item.tabView.get())) {
        // A tab view counts only if it is also a QWidget; otherwise it gets no message and the
        // empty content is shown.
        content = view;
        send(*item.tabView);
    }
    if (!content) {
        content = new QWidget;
        content->setProperty(kOwnEmptyContent, true);
    }
    showTabContent(content);
    if (onTabSelectionChanged_) onTabSelectionChanged_(*index);
}

void VXPreferencesMainView::onPressCloseButton() {
    // Closes the top-level window around this view, which is the view itself while it has no
    // parent.
    if (QWidget* w = window()) w->close();
}

void VXPreferencesMainView::onCmdWKeyPressed() { onPressCloseButton(); }
